#pragma once
// What the host does with its stand-alone form before a print: the items the
// user typed in its grid go to the host's scratch table and are opened in
// Q_Certificado_Avulsa; Q_Empresa stands on the host's current company.
#include <istream>
#include <string>
#include <vector>

#include "printing/CertificadoInspecao.h"

namespace host {

struct ItemAvulso {
    std::string descricao;
    double peso = 0;
    double volume = 0;
    std::string natureza;
};

// Items typed one a line as "description;weight;volumes;kind", UTF-8. The
// numbers take a decimal comma or point and no thousands separator; blanks
// around a field and empty lines are ignored. A line that is not an item ends
// the reading with an error naming `source` and the line.
std::vector<ItemAvulso> ReadItems(std::istream& in, const std::string& source);
std::vector<ItemAvulso> ReadItemsFile(const std::string& path);

void PrepareStandaloneForm(printing::TF_CertificadoInspecaoAvulsa& form, const std::vector<ItemAvulso>& items);

}  // namespace host
