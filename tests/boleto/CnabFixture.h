#pragma once
// Helpers of the bank-file tests: titles with a value in every field the files
// carry, return lines built from positions, file bytes, and an independent
// reading of written files with Python.
#include "boleto/Cobranca.h"
#include "boleto/Titulo.h"

#include <functional>
#include <string>
#include <vector>

namespace cnabtest {

// The demo plant's collection title: assignor Frigorífico Vorla S.A. (CNPJ
// 11222333000181), agency 57 account 12345-6, wallet 109, nosso número
// 12345678, seu número NF-1001/1, document 1001/1, due 2025-03-10, issued
// 2025-02-20, value 1.234,56, interest 0,41, discount 12,34 until 2025-03-05,
// abatement 5,00, duplicata mercantil, accepted; payer João da Silva (CPF
// 12345678901), Rua das Flores 100 Apto 3, Centro, 78850000 Campo Verde MT.
void PreencherTitulo(boleto::TboTitulo& t, const std::string& banco);

// A line of `tamanho` blanks with each text written from its position (from 1).
struct Trecho {
    int inicio;
    std::string texto;
};
std::string Linha(int tamanho, const std::vector<Trecho>& trechos);

// One field of a written file: line (from 1), first position (from 1), width, text.
struct Esperado {
    int linha;
    int inicio;
    int largura;
    std::string texto;
};
// Reads the file with Debian's Python as Windows-1252 text with CR LF line
// ends, checks that every line has `tamanho` characters and compares each
// field. Returns what differs, empty when all agree.
std::string ConfereComPython(const std::string& arquivo, int tamanho, const std::vector<Esperado>& esperados);

// The message of the rtl::Exception the call raises; "(nothing raised)" when it raises none.
std::string Mensagem(const std::function<void()>& f);

std::string LerBytes(const std::string& arquivo);
void GravarBytes(const std::string& arquivo, const std::string& bytes);

}  // namespace cnabtest
