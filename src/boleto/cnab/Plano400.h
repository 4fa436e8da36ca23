#pragma once
// The plan the CNAB 400 layouts share: a header, one detail per title, a
// trailer; in a return, the details are the lines between the header and the
// last line that begin with "1".
#include "boleto/cnab/Registro.h"
#include "platform/rtl/StringList.h"

#include <span>

namespace boleto::cnab {

struct Registros400 {
    std::span<const Campo> Header, Detalhe, Trailer;
};

// Header from the first title, one detail per title of the layout's bank (a
// title of another bank stops with "Titulo não pertence ao banco ..."), trailer.
bool GerarRemessa400(const BancoDoArquivo& banco, const Registros400& registros, TboCobranca& ACobranca,
                     rtl::TStringList& Remessa);

// Reads each detail line into the work title of `destino` and adds a copy of it.
void LerDetalhes400(const rtl::TStringList& Retorno, std::span<const Leitura> detalhe, Destino& destino);

}  // namespace boleto::cnab
