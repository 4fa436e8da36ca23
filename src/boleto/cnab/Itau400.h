#pragma once
// CNAB 400 remittance and return files of Itaú (bank 341), which Banco
// Indusval (bank 653) takes over with its own code and name.
#include "boleto/cnab/Registro.h"
#include "platform/rtl/StringList.h"

namespace boleto::cnab::itau400 {

// Header, one detail per title, trailer. Raises for a title of another bank or
// an instruction the layout has no code for; the lines built so far stay.
bool GerarRemessa(const BancoDoArquivo& banco, TboCobranca& ACobranca, rtl::TStringList& Remessa);
// Adds one title per detail line (first character "1") between the header and
// the last line; sets DataArquivo and NumeroArquivo from the header.
bool LerRetorno(const BancoDoArquivo& banco, TboCobranca& ACobranca, const rtl::TStringList& Retorno);

}  // namespace boleto::cnab::itau400
