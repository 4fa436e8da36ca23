#pragma once
// CNAB 240 remittance and return files of Caixa Econômica Federal (bank 104):
// a file header, one batch with its header, segments P and Q per title and the
// batch trailer, and the file trailer.
#include "boleto/cnab/Registro.h"
#include "platform/rtl/StringList.h"

namespace boleto::cnab::caixa240 {

// Raises for an empty collection, a title of another bank, an instruction or
// an issue choice the layout has no code for, and a protest or write-off
// term that does not fit its field; the lines built so far stay.
bool GerarRemessa(const BancoDoArquivo& banco, TboCobranca& ACobranca, rtl::TStringList& Remessa);
// One title per segment T (with the segment U that follows it); assignor and
// account of every title come from the file header.
bool LerRetorno(const BancoDoArquivo& banco, TboCobranca& ACobranca, const rtl::TStringList& Retorno);

}  // namespace boleto::cnab::caixa240
