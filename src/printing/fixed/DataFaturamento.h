#pragma once
// The billing date the server gives for a company, the date some guides and
// certificates print when the clerk typed no issue date.
#include <string>

#include "platform/rtl/DateTime.h"

namespace printing::fixed {

// VORLA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO of the company whose code is the
// text given. No row, a null date or any error give the workstation's date,
// without a message: the date never stops a print.
rtl::TDateTime DataFaturamento(const std::string& codigoEmpresa);

}  // namespace printing::fixed
