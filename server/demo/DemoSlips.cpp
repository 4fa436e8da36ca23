/*
 * Fills a title with fixed demo values. ContaCobranca, Cedente, Sacado and Numeracao each write
 * their own group of fields and read nothing another wrote. ContaArquivoNoTitulo writes account
 * fields, assignor code and wallet that ContaCobranca and Numeracao also set, so whichever runs
 * last decides them.
 */
#include "server/demo/DemoSlips.h"

namespace demo {

// Only the bank varies with the caller; the account, contract and assignor numbers are the same
// for every bank.
void ContaCobranca(boleto::TboTitulo& t, const std::string& banco) {
    auto& conta = t.Cedente.ContaBancaria;
    conta.Banco.SetCodigo(banco);
    conta.CodigoAgencia = "1234";
    conta.DigitoAgencia = "5";
    conta.PostoAgencia = "07";
    conta.NumeroConta = "123456";
    conta.DigitoConta = "7";
    conta.TipoConta = "01";
    conta.TipoContrato = "12";
    conta.NumeroContrato = "345";
    conta.DigitoContrato = "6";
    t.Cedente.CodigoCedente = "98765";
    t.Cedente.DigitoCodigoCedente = "4";
    t.Cedente.CodigoConvenio = "1234567";
    t.Cedente.CodigoEmpresaBanco = "55443322";
}

void Cedente(boleto::TboTitulo& t) {
    auto& c = t.Cedente;
    c.Nome = "Frigorífico Vorla Ltda";
    c.RazaoSocial = "FRIGORIFICO VORLA LTDA";
    c.TipoInscricao = boleto::tiPessoaJuridica;
    c.NumeroCPFCGC = "12345678000195";
    c.EnderecoCedente = "Rodovia BR-050, km 12 - Distrito Industrial - Uberaba - MG - 38064-750";
    c.Endereco.Rua = "Rodovia BR-050";
    c.Endereco.Numero = "km 12";
    c.Endereco.Bairro = "Distrito Industrial";
    c.Endereco.Cidade = "Uberaba";
    c.Endereco.Estado = "MG";
    c.Endereco.CEP = "38064750";
}

void Sacado(boleto::TboTitulo& t) {
    auto& s = t.Sacado;
    s.Nome = "Açougue São João";
    s.TipoInscricao = boleto::tiPessoaFisica;
    s.NumeroCPFCGC = "12345678909";
    s.Endereco.Rua = "Rua das Palmeiras";
    s.Endereco.Numero = "250";
    s.Endereco.Complemento = "Loja 2";
    s.Endereco.Bairro = "Centro";
    s.Endereco.Cidade = "Ribeirão Preto";
    s.Endereco.Estado = "SP";
    s.Endereco.CEP = "14010000";
}

void Numeracao(boleto::TboTitulo& t) {
    t.Carteira = "09";
    t.NossoNumero = "12345678";
    t.Parcela = "1";
    t.DataJuliana = "1234";
}

namespace {

const ContaArquivo kContasArquivo[] = {
    {"341", "0057", "", "12345", "6", "109", false},
    {"653", "0001", "", "70012", "4", "121", false},
    {"104", "1234", "0", "123456", "7", "14", true},
};

}  // namespace

std::span<const ContaArquivo> ContasArquivo() { return kContasArquivo; }

// Compares the code as text, so "341" is found and "0341" is not. The pointer leads into the
// static table: it stays valid and must not be freed.
const ContaArquivo* ContaArquivoDoBanco(const std::string& banco) {
    for (const ContaArquivo& c : kContasArquivo)
        if (banco == c.banco) return &c;
    return nullptr;
}

// An empty agency digit is written too: bank 341 after ContaCobranca replaces digit 5 with
// nothing. Fields the table lacks, such as PostoAgencia or the contract, keep their earlier
// values.
void ContaArquivoNoTitulo(boleto::TboTitulo& t, const ContaArquivo& conta) {
    auto& c = t.Cedente.ContaBancaria;
    c.Banco.SetCodigo(conta.banco);
    c.CodigoAgencia = conta.agencia;
    c.DigitoAgencia = conta.digitoAgencia;
    c.NumeroConta = conta.conta;
    c.DigitoConta = conta.digito;
    t.Cedente.CodigoCedente = conta.conta;
    t.Cedente.DigitoCodigoCedente = conta.digito;
    t.Carteira = conta.carteira;
}

}  // namespace demo
