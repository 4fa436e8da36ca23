#pragma once
// Helpers of the bank-file tests: titles with a value in every field the files
// carry, return lines built from positions, file bytes, and an independent
// reading of written files with Python.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "boleto/Cobranca.h"
#include "boleto/Titulo.h"
#include "platform/rtl/StringList.h"

namespace cnabtest {

// The demo plant's collection title: assignor Frigorífico Vorla S.A. (CNPJ
// 11222333000181), agency 57 account 12345-6, wallet 109, nosso número
// 12345678, seu número NF-1001/1, document 1001/1, due 2025-03-10, issued
// 2025-02-20, value 1.234,56, interest 0,41, discount 12,34 until 2025-03-05,
// abatement 5,00, duplicata mercantil, accepted; payer João da Silva (CPF
// 12345678901), Rua das Flores 100 Apto 3, Centro, 78850000 Campo Verde MT.
void PreencherTitulo(boleto::TboTitulo& t, const std::string& banco);

// `n` fixture titles of the bank, nosso números 12345678, 12345679..., each
// adjusted, in a collection of file 7 of 2025-03-01 08:15:30 in the layout.
void Colecao(boleto::TboCobranca& c, const std::string& banco, boleto::TLayoutArquivo leiaute, int n = 1,
             const std::function<void(boleto::TboTitulo&)>& ajuste = {});
// The remittance lines the first title's bank writes for the collection.
rtl::TStringList Remessa(boleto::TboCobranca& c);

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

// n blanks, n zeros, and a text followed by blanks up to n characters (ASCII texts).
std::string B(int n);
std::string Z(int n);
std::string Esq(const std::string& s, int n);

// A field of a record as the bank's layout gives it.
struct CampoEsperado {
    int inicio;
    int largura;
    std::string texto;
};
// Compares the record field by field; the table itself must cover the whole
// record of `tamanho` characters.
void ConfereRegistro(const char* registro, const std::string& linha, int tamanho,
                     const std::vector<CampoEsperado>& campos);
// The fields of several records as the Python reading checks them: the records
// are lines 1, 2, ... of the file.
std::vector<Esperado> CamposDoArquivo(const std::vector<const std::vector<CampoEsperado>*>& registros);
// Writes the collection's remittance to `arquivo` and checks each record
// against its table: the lines as the engine holds them, and the file as
// Python reads it.
void ConfereRemessa(boleto::TboCobranca& c, const std::string& arquivo, int tamanho,
                    const std::vector<const std::vector<CampoEsperado>*>& registros);

rtl::TStringList Linhas(std::initializer_list<std::string> linhas);
// Return lines that carry the counts a bank writes into them: in CNAB 400
// each record's sequence (395-400) is its line number; in CNAB 240, a file of
// one batch, the batch trailer (the last line but one) counts the batch's
// records at 18-23 and the file trailer (the last line) the batches at 18-23
// and the file's records at 24-29.
rtl::TStringList Retorno400(std::initializer_list<std::string> linhas);
rtl::TStringList Retorno240(std::initializer_list<std::string> linhas);

// The message of the rtl::Exception the call raises; "(nothing raised)" when it raises none.
std::string Mensagem(const std::function<void()>& f);

std::string LerBytes(const std::string& arquivo);
void GravarBytes(const std::string& arquivo, const std::string& bytes);

}  // namespace cnabtest
