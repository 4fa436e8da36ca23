#pragma once
// What the host does with its certificate form before a print: the chosen
// orders under key 0 of VORLA.CLAUSULA_IN, the report, company and order
// queries opened, the public fields set.
#include <string>
#include <string_view>
#include <vector>

#include "printing/CertificadoInspecao.h"

namespace host {

// The orders of the list that do not exist.
std::vector<long long> MissingOrders(const std::vector<long long>& orders);
// The refusal of a print whose list names them: "order 999 does not exist: ...".
std::string DescribeMissingOrders(const std::vector<long long>& missing);

// The report's statement is the one the export's layout reads.
void PrepareCertificateForm(printing::TF_CertificadoInspecao& form, const std::vector<long long>& orders,
                            int certificate, bool guide, std::string_view exportName);

}  // namespace host
