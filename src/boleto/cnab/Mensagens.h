#pragma once
// Messages and checks the bank-file layouts share.
#include "boleto/Titulo.h"
#include "boleto/cnab/Registro.h"
#include "platform/rtl/StringList.h"

#include <string>
#include <string_view>

namespace boleto::cnab {

// "Titulo não pertence ao banco 341 - Banco Itaú S.A."
[[noreturn]] void TituloDeOutroBanco(const BancoDoArquivo& banco);
// An instruction the layout has no code for.
[[noreturn]] void OcorrenciaInvalida(const TboTitulo& t);
[[noreturn]] void RetornoVazio();
// A return header of another bank.
[[noreturn]] void RetornoDeOutroBanco(const BancoDoArquivo& banco);

// Empties the collection's titles and gives the return's first line; an empty
// return stops with RetornoVazio.
const std::string& HeaderDoRetorno(TboCobranca& ACobranca, const rtl::TStringList& Retorno);
// Marks the collection's layout from the header's length: `layout` when it is
// `tamanho` long, else laOutro and "Tamanho de registro diferente de ...".
void ConferirTamanho(TboCobranca& ACobranca, std::string_view header, int tamanho, TLayoutArquivo layout);

// The title's bank code and the layout's, both as three digits, are the same.
bool DoBanco(const TboTitulo& t, const BancoDoArquivo& banco);

}  // namespace boleto::cnab
