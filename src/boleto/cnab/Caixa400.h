#pragma once
// CNAB 400 remittance and return files of Caixa Econômica Federal (bank 104).
#include "boleto/cnab/Registro.h"
#include "platform/rtl/StringList.h"

namespace boleto::cnab::caixa400 {

// Header, one detail per title, trailer. Raises for a title of another bank or
// an instruction other than registering; the lines built so far stay.
bool GerarRemessa(const BancoDoArquivo& banco, TboCobranca& ACobranca, rtl::TStringList& Remessa);
// Adds one title per detail line (first character "1") between the header and
// the last line; sets DataArquivo and NumeroArquivo from the header.
bool LerRetorno(const BancoDoArquivo& banco, TboCobranca& ACobranca, const rtl::TStringList& Retorno);

}  // namespace boleto::cnab::caixa400
