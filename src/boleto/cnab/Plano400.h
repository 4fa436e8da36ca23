#pragma once
// The plan the CNAB 400 layouts share: a header, one detail per title, a
// trailer; in a return, the details are the lines between the header and the
// trailer that begin with "1".
#include <span>

#include "boleto/cnab/Registro.h"
#include "platform/rtl/StringList.h"

namespace boleto::cnab {

struct Registros400 {
    std::span<const Campo> Header, Detalhe, Trailer;
};

// Header from the first title, one detail per title of the layout's bank (a
// title of another bank stops with "Titulo não pertence ao banco ..."), trailer.
bool GerarRemessa400(const BancoDoArquivo& banco, const Registros400& registros, TboCobranca& ACobranca,
                     rtl::TStringList& Remessa);

struct Retorno400 {
    std::span<const Leitura> Header, Detalhe;
    const char* NaoRetorno;       // follows the file's name when 1-19 is not "02RETORNO01COBRANCA"
    bool ConfereTamanho = false;  // a header not 400 long marks the layout laOutro and stops
};

// Reads a return after the checks of its header (the length where the layout
// asks for it, 1-19 and the bank at 77-79) and of its records (400 characters
// each, the last one the trailer "9", each numbered at 395-400 from 1): the
// header's fields go into `trabalho`, which every title starts from, then
// each detail line is read into it and a copy added. A refused return leaves
// the collection no title.
bool LerRetorno400(const BancoDoArquivo& banco, const Retorno400& registros, TboCobranca& ACobranca,
                   const rtl::TStringList& Retorno, TboTitulo& trabalho);

}  // namespace boleto::cnab
