#pragma once
// Messages the bank-file layouts share.
#include "boleto/Titulo.h"
#include "boleto/cnab/Registro.h"

#include <string>

namespace boleto::cnab {

// "Titulo não pertence ao banco 341 - Banco Itaú S.A."
[[noreturn]] void TituloDeOutroBanco(const BancoDoArquivo& banco);
// An instruction the layout has no code for.
[[noreturn]] void OcorrenciaInvalida(const TboTitulo& t);
[[noreturn]] void RetornoVazio();
// A return header of another bank.
[[noreturn]] void RetornoDeOutroBanco(const BancoDoArquivo& banco);

// The title's bank code and the layout's, both as three digits, are the same.
bool DoBanco(const TboTitulo& t, const BancoDoArquivo& banco);

}  // namespace boleto::cnab
