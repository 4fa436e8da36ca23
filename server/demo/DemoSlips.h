#pragma once
// The plant's demo collection: its account at a bank, the plant as the
// slips' assignor and a customer as their payer, and the accounts its bank
// files are written for. `vorla-host slips`, the slip tests and the
// benchmarks print and check these same slips; each adds what it varies
// (dates, values, optional parts) itself.
#include <span>
#include <string>

#include "boleto/Titulo.h"

namespace demo {

// The plant's collection account at the bank: agency 1234-5 (service point
// 07), account 123456-7 of kind 01, contract 12/345-6, assignor code
// 98765-4, agreement 1234567, the bank's company code 55443322.
void ContaCobranca(boleto::TboTitulo& t, const std::string& banco);

// The plant as assignor: "Frigorífico Vorla Ltda" (FRIGORIFICO VORLA LTDA),
// CNPJ 12345678000195, at Rodovia BR-050, km 12, Distrito Industrial,
// Uberaba - MG, 38064-750.
void Cedente(boleto::TboTitulo& t);

// The payer: "Açougue São João", CPF 12345678909, Rua das Palmeiras 250,
// Loja 2, Centro, Ribeirão Preto - SP, 14010-000.
void Sacado(boleto::TboTitulo& t);

// The slip's numbers: wallet 09, nosso número 12345678, instalment 1, Julian
// date 1234.
void Numeracao(boleto::TboTitulo& t);

// The plant's accounts at the banks it exchanges files with, as each bank's
// file layout takes them (bank 341's account has five digits).
struct ContaArquivo {
    const char* banco;
    const char* agencia;
    const char* digitoAgencia;
    const char* conta;  // also the assignor's code at the bank
    const char* digito;
    const char* carteira;
    bool cnab240;  // the bank also takes CNAB 240 (CNAB 400 always)
};
std::span<const ContaArquivo> ContasArquivo();
// Null for a bank the plant exchanges no files with.
const ContaArquivo* ContaArquivoDoBanco(const std::string& banco);
// The title's account, assignor code and wallet from one of them.
void ContaArquivoNoTitulo(boleto::TboTitulo& t, const ContaArquivo& conta);

}  // namespace demo
