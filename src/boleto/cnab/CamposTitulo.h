/*
 * Small adapters between the title objects and the record tables, so that a table entry can name a
 * function instead of spelling out a path through title, assignor and account. Those in `de` read
 * from an Origem and change nothing; those in `para` write into the title or the collection of a
 * Destino. Their types have to fit the entry: text for text and number fields, a date for date
 * formats, a Currency for amounts. Padding, cutting and range checks are not done here but left to
 * the code that runs the tables.
 */
#pragma once
// The title's fields as the record tables name them: `de::X` is where a
// remittance field takes X from, `para::X` where a return field puts X. The
// assignor is the title's Cedente, the account the assignor's ContaBancaria,
// the payer the title's Sacado and the address the payer's Endereco.
#include <string>

#include "boleto/cnab/Registro.h"

namespace boleto::cnab {

namespace de {

// Returns a reference into the title, so no account is copied for each field; it is valid as long
// as the title is. All functions here are inline because several source files include this header.
inline const TboContaBancaria& Conta(const Origem& o) { return o.Titulo.Cedente.ContaBancaria; }
inline const TboEndereco& Endereco(const Origem& o) { return o.Titulo.Sacado.Endereco; }

// Inscription code of a person in the CNAB 400 files: 01 CPF, 02 CNPJ, 03 other.
inline std::string InscricaoCNAB400(TTipoInscricao t) {
    // Two digits and one set of codes for assignor and payer alike. The 240 layout uses one digit
    // and different codes for "other", so it has functions of its own.
    return t == tiPessoaFisica ? "01" : t == tiPessoaJuridica ? "02" : "03";
}

// The number beside it is passed on as stored, dots and dashes included; the tables give it the
// format NumPontuado.
inline std::string CedenteInscricao(const Origem& o) { return InscricaoCNAB400(o.Titulo.Cedente.TipoInscricao); }
inline std::string CedenteCPFCGC(const Origem& o) { return o.Titulo.Cedente.NumeroCPFCGC; }
inline std::string CedenteNome(const Origem& o) { return o.Titulo.Cedente.Nome; }
inline std::string CodigoCedente(const Origem& o) { return o.Titulo.Cedente.CodigoCedente; }
inline std::string Agencia(const Origem& o) { return Conta(o).CodigoAgencia; }
inline std::string DigitoAgencia(const Origem& o) { return Conta(o).DigitoAgencia; }
inline std::string NumeroConta(const Origem& o) { return Conta(o).NumeroConta; }
inline std::string DigitoConta(const Origem& o) { return Conta(o).DigitoConta; }
// The bank of the assignor's account, not the one a file is written for; the two agree only if the
// caller has checked the title's bank.
inline std::string Banco(const Origem& o) { return Conta(o).Banco.Codigo(); }
inline std::string NomeBanco(const Origem& o) { return Conta(o).Banco.Nome(); }

inline std::string SeuNumero(const Origem& o) { return o.Titulo.SeuNumero; }
inline std::string NossoNumero(const Origem& o) { return o.Titulo.NossoNumero; }
inline std::string Carteira(const Origem& o) { return o.Titulo.Carteira; }
inline std::string NumeroDocumento(const Origem& o) { return o.Titulo.NumeroDocumento; }
// Any value other than adSim counts as not accepted, so an unset one also gives "N".
inline std::string Aceite(const Origem& o) { return o.Titulo.AceiteDocumento == adSim ? "A" : "N"; }
// Dates and amounts go out unchecked, zero included. Whether a zero date is allowed depends on the
// format in the table entry.
inline rtl::TDateTime Vencimento(const Origem& o) { return o.Titulo.DataVencimento; }
inline rtl::TDateTime DataDocumento(const Origem& o) { return o.Titulo.DataDocumento; }
inline rtl::Currency ValorDocumento(const Origem& o) { return o.Titulo.ValorDocumento; }
inline rtl::Currency ValorMoraJuros(const Origem& o) { return o.Titulo.ValorMoraJuros; }
inline rtl::Currency ValorDesconto(const Origem& o) { return o.Titulo.ValorDesconto; }
inline rtl::Currency ValorIOF(const Origem& o) { return o.Titulo.ValorIOF; }
inline rtl::Currency ValorAbatimento(const Origem& o) { return o.Titulo.ValorAbatimento; }

inline std::string SacadoInscricao(const Origem& o) { return InscricaoCNAB400(o.Titulo.Sacado.TipoInscricao); }
inline std::string SacadoCPFCGC(const Origem& o) { return o.Titulo.Sacado.NumeroCPFCGC; }
inline std::string SacadoNome(const Origem& o) { return o.Titulo.Sacado.Nome; }
// Street, number and complement joined by blanks.
inline std::string Logradouro(const Origem& o) {
    // The blanks are added even when a part is empty: "Rua A", no number and "Casa 2" give "Rua
    // A", two blanks and "Casa 2". Without a complement the text ends in a blank.
    const TboEndereco& e = Endereco(o);
    return e.Rua + " " + e.Numero + " " + e.Complemento;
}
inline std::string Bairro(const Origem& o) { return Endereco(o).Bairro; }
inline std::string CEP(const Origem& o) { return Endereco(o).CEP; }
inline std::string Cidade(const Origem& o) { return Endereco(o).Cidade; }
inline std::string Estado(const Origem& o) { return Endereco(o).Estado; }

inline rtl::TDateTime DataArquivo(const Origem& o) { return o.Cobranca.DataArquivo; }
// Plain decimal digits without leading zeros; the width differs by layout, from 5 to 8 columns, so
// filling up is left to the field.
inline std::string NumeroArquivo(const Origem& o) { return std::to_string(o.Cobranca.NumeroArquivo); }
// Sequence of a detail in a CNAB 400 file: the header is 1.
inline std::string SequenciaDetalhe(const Origem& o) { return std::to_string(o.Indice + 2); }
// Sequence of the CNAB 400 trailer: after the header and every detail.
inline std::string SequenciaTrailer(const Origem& o) { return std::to_string(o.Cobranca.Titulos.Count() + 2); }

}  // namespace de

namespace para {

// The counterpart of de::Conta without const: the setters below write through it into the title
// itself.
inline TboContaBancaria& Conta(Destino& d) { return d.Titulo.Cedente.ContaBancaria; }

// Inscription of a person read from a CNAB 400 file: 01 CPF, 02 CNPJ, anything else other.
inline TTipoInscricao InscricaoCNAB400(std::string_view s) {
    // Compares both characters, so "1" or " 1" is not a CPF but falls to tiOutro. An unknown code
    // is accepted and does not stop the reading.
    return s == "01" ? tiPessoaFisica : s == "02" ? tiPessoaJuridica : tiOutro;
}

// The code "03" and any unknown one end up the same, so writing a title that was read can change
// its code to "03".
inline void CedenteInscricao(Destino& d, std::string v) { d.Titulo.Cedente.TipoInscricao = InscricaoCNAB400(v); }
// The text arrives by value and is moved into the title, which saves a second copy; v must not be
// used after that.
inline void CedenteCPFCGC(Destino& d, std::string v) { d.Titulo.Cedente.NumeroCPFCGC = std::move(v); }
inline void CedenteNome(Destino& d, std::string v) { d.Titulo.Cedente.Nome = std::move(v); }
inline void CodigoCedente(Destino& d, std::string v) { d.Titulo.Cedente.CodigoCedente = std::move(v); }
inline void DigitoCodigoCedente(Destino& d, std::string v) { d.Titulo.Cedente.DigitoCodigoCedente = std::move(v); }
inline void Agencia(Destino& d, std::string v) { Conta(d).CodigoAgencia = std::move(v); }
inline void DigitoAgencia(Destino& d, std::string v) { Conta(d).DigitoAgencia = std::move(v); }
inline void NumeroConta(Destino& d, std::string v) { Conta(d).NumeroConta = std::move(v); }
inline void DigitoConta(Destino& d, std::string v) { Conta(d).DigitoConta = std::move(v); }
// The code lives inside the bank object and is set through its method, where the other account
// fields are assigned directly.
inline void Banco(Destino& d, std::string v) { Conta(d).Banco.SetCodigo(v); }

inline void SeuNumero(Destino& d, std::string v) { d.Titulo.SeuNumero = std::move(v); }
inline void NossoNumero(Destino& d, std::string v) { d.Titulo.NossoNumero = std::move(v); }
inline void Carteira(Destino& d, std::string v) { d.Titulo.Carteira = std::move(v); }
// What arrives depends on the layout: ten characters of segment T in the 240 files, and in the 400
// files the same three columns as the occurrence.
inline void MotivoRejeicao(Destino& d, std::string v) { d.Titulo.MotivoRejeicaoComando = std::move(v); }
inline void Vencimento(Destino& d, rtl::TDateTime v) { d.Titulo.DataVencimento = v; }
// The tables read this with an optional date conversion, as only payments have a credit date.
inline void DataCredito(Destino& d, rtl::TDateTime v) { d.Titulo.DataCredito = v; }
// The amounts are assigned, not added up: a second entry for the same field would replace the
// first.
inline void ValorDocumento(Destino& d, rtl::Currency v) { d.Titulo.ValorDocumento = v; }
inline void ValorDespesaCobranca(Destino& d, rtl::Currency v) { d.Titulo.ValorDespesaCobranca = v; }
inline void ValorIOF(Destino& d, rtl::Currency v) { d.Titulo.ValorIOF = v; }
inline void ValorAbatimento(Destino& d, rtl::Currency v) { d.Titulo.ValorAbatimento = v; }
inline void ValorDesconto(Destino& d, rtl::Currency v) { d.Titulo.ValorDesconto = v; }
inline void ValorMoraJuros(Destino& d, rtl::Currency v) { d.Titulo.ValorMoraJuros = v; }
inline void ValorOutrosCreditos(Destino& d, rtl::Currency v) { d.Titulo.ValorOutrosCreditos = v; }
inline void ValorOutrasDespesas(Destino& d, rtl::Currency v) { d.Titulo.ValorOutrasDespesas = v; }
inline void SacadoNome(Destino& d, std::string v) { d.Titulo.Sacado.Nome = std::move(v); }
inline void SacadoCPFCGC(Destino& d, std::string v) { d.Titulo.Sacado.NumeroCPFCGC = std::move(v); }

// This and the next one write to the collection, not to the title, so one value serves the whole
// file. The tables use them for header records only.
inline void DataArquivo(Destino& d, rtl::TDateTime v) { d.Cobranca.DataArquivo = v; }
// Takes an int, unlike the other number fields, which stay text and so keep their leading zeros;
// "00012" is stored as 12.
inline void NumeroArquivo(Destino& d, int v) { d.Cobranca.NumeroArquivo = v; }

}  // namespace para

}  // namespace boleto::cnab
