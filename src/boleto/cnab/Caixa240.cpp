/*
 * Writes and reads 240-column files from tables: each record is an array of Campo or Leitura
 * entries giving the first column, the width, the conversion and the source or target of the
 * value. GerarRemessa runs the first title through both headers, each title through segments P and
 * Q, and closes with two trailers; every record is handed the number of lines before it, from
 * which the trailers get their totals. LerRetorno checks structure and counts before it stores a
 * value, then fills a model title from the file header, assigns it to a new title for each segment
 * T and lets a segment U right behind complete that title.
 */
#include "boleto/cnab/Caixa240.h"

#include <cstdlib>
#include <memory>

#include "boleto/Campos.h"
#include "boleto/Modulos.h"
#include "boleto/cnab/CamposTitulo.h"
#include "boleto/cnab/Mensagens.h"
#include "platform/rtl/Exceptions.h"

namespace boleto::cnab::caixa240 {

namespace {

using enum Formato;

// Stops the building of a record by exception. Being [[noreturn]], it lets Emissao end after its
// switch without a return value. Both numbers go into the message so that the title can be found
// among many.
[[noreturn]] void Recusa(const char* motivo, const TboTitulo& t) {
    throw rtl::Exception(std::string(motivo) + " - Nosso número: " + t.NossoNumero + " / Seu número: " + t.SeuNumero);
}

// Assignor: 1 CPF, 2 CNPJ, 3 other. Payer: 1 CPF, 2 CNPJ, 9 other.
std::string InscricaoCedente(const Origem& o) {
    const TTipoInscricao t = o.Titulo.Cedente.TipoInscricao;
    return t == tiPessoaFisica ? "1" : t == tiPessoaJuridica ? "2" : "3";
}
// Kept apart from the assignor's function because the code for a type outside the two known ones
// differs; on the way back Inscricao turns both of those codes into tiOutro.
std::string InscricaoSacado(const Origem& o) {
    const TTipoInscricao t = o.Titulo.Sacado.TipoInscricao;
    return t == tiPessoaFisica ? "1" : t == tiPessoaJuridica ? "2" : "9";
}

// Modulus 11 of agency[5] + account[12], weights 2 to 9.
std::string DigitoAgenciaConta(const Origem& o) {
    // Both parts are brought to their field widths before they are joined, so that a short agency
    // or account does not shift the digits and with them their weights. The result fills one
    // column of its own, after the separate digits of agency and account.
    const std::string base =
        AjustarCampo(de::Agencia(o), 5, false, '0') + AjustarCampo(de::NumeroConta(o), 12, false, '0');
    return CalcularModulo11(base, 9, false);
}

// Outside a test the empty text leaves columns 192-211 of the file header without the mark.
std::string RemessaTeste(const Origem& o) { return o.Cobranca.TipoMovimento == tmRemessaTeste ? "REMESSA-TESTE" : ""; }
// P and Q share one running number inside the batch: index 0 gets 1 and 2, index 1 gets 3 and 4.
// Another segment per title would change the factor 2 here and in RegistroQ.
std::string RegistroP(const Origem& o) { return std::to_string(2 * o.Indice + 1); }
std::string RegistroQ(const Origem& o) { return std::to_string(2 * o.Indice + 2); }
// Used by the batch trailer, whose count covers the batch's header, its segments and the trailer
// itself. The lines so far include the file header, which is outside the batch, but not the
// trailer, so the two cancel out: 3 titles give 2 + 6 = 8 lines before it, and the batch has 1 + 6
// + 1 = 8 records.
std::string LinhasAteAqui(const Origem& o) { return std::to_string(o.Linhas); }
// Used by the file trailer, which counts itself too: with 3 titles 9 lines precede it and it
// reports 10.
std::string LinhasComEsta(const Origem& o) { return std::to_string(o.Linhas + 1); }

std::string Movimento(const Origem& o) {
    // The code goes into segments P and Q alike, so both call this function. An instruction
    // without a case is refused, not mapped to a neighbour, since the bank would carry out
    // whatever code it receives. Two instructions share "31".
    switch (o.Titulo.TipoOcorrencia) {
    case toRemessaRegistrar: return "01";
    case toRemessaBaixar: return "02";
    case toRemessaConcederAbatimento: return "04";
    case toRemessaCancelarAbatimento: return "05";
    case toRemessaAlterarVencimento: return "06";
    case toRemessaConcederDesconto: return "07";
    case toRemessaCancelarDesconto: return "08";
    case toRemessaProtestar: return "09";
    case toRemessaCancelarInstrucaoProtesto: return "10";
    case toRemessaDispensarJuros:
    case toRemessaAlterarNomeEnderecoSacado: return "31";
    default: OcorrenciaInvalida(o.Titulo);
    }
}

std::string Emissao(const Origem& o) {
    // There is no default: a value outside the four cases falls out of the switch and reaches the
    // refusal below.
    switch (o.Titulo.EmissaoBoleto) {
    case ebBancoEmite: return "11";
    case ebClienteEmite: return "22";
    case ebBancoReemite: return "41";
    case ebBancoNaoReemite: return "52";
    }
    Recusa("Identificação inválida de emissão de boleto em remessa", o.Titulo);
}

std::string Especie(const Origem& o) {
    // Unlike Movimento and Emissao this refuses nothing: a kind without a case goes out as "99",
    // so a new kind needs its own line here to be told apart.
    switch (o.Titulo.EspecieDocumento) {
    case edCheque: return "01";
    case edDuplicataMercantil: return "02";
    case edDuplicataMercantialIndicacao: return "03";
    case edDuplicataServico: return "04";
    case edDuplicataServicoIndicacao: return "05";
    case edDuplicataRural: return "06";
    case edLetraCambio: return "07";
    case edNotaCreditoComercial: return "08";
    case edNotaCreditoExportacao: return "09";
    case edNotaCreditoIndustrial: return "10";
    case edNotaCreditoRural: return "11";
    case edNotaPromissoria: return "12";
    case edNotaPromissoriaRural: return "13";
    case edTriplicataMercantil: return "14";
    case edTriplicataServico: return "15";
    case edNotaSeguro: return "16";
    case edRecibo: return "17";
    case edFatura: return "18";
    case edNotaDebito: return "19";
    case edApoliceSeguro: return "20";
    case edMensalidadeEscolar: return "21";
    case edParcelaConsorcio: return "22";
    default: return "99";
    }
}

// Interest block, 118-141: "1", its date and amount; "4" and zeros without interest.
// A negative amount takes the first form, so that the amount's field refuses it.
bool ComJuros(const Origem& o) { return o.Titulo.ValorMoraJuros != rtl::Currency(); }
// All three functions ask ComJuros, so code, date and amount cannot contradict each other: with
// zero interest a DataMoraJuros left on the title is ignored and the block gets "4", a zero date
// and a zero amount.
std::string CodigoJuros(const Origem& o) { return ComJuros(o) ? "1" : "4"; }
rtl::TDateTime DataJuros(const Origem& o) { return ComJuros(o) ? o.Titulo.DataMoraJuros : 0; }
rtl::Currency ValorJuros(const Origem& o) { return ComJuros(o) ? o.Titulo.ValorMoraJuros : rtl::Currency(); }

// Discount block, 142-165: "1", its date and amount; "0" and zeros without discount.
bool ComDesconto(const Origem& o) { return o.Titulo.ValorDesconto != rtl::Currency(); }
// Built like the interest block, with ComDesconto as the one switch; only the code for the empty
// case differs, so the two blocks cannot share a function as they stand.
std::string CodigoDesconto(const Origem& o) { return ComDesconto(o) ? "1" : "0"; }
rtl::TDateTime DataDesconto(const Origem& o) { return ComDesconto(o) ? o.Titulo.DataDesconto : 0; }
rtl::Currency ValorDesconto(const Origem& o) { return ComDesconto(o) ? o.Titulo.ValorDesconto : rtl::Currency(); }

// Counts whole days and drops the remainder: 36 hours are 129600000 ms and give 1. The absolute
// value makes the order of the arguments irrelevant; ComProtesto and ComBaixa settle beforehand
// which date is the later one.
long long DiasEntre(rtl::TDateTime a, rtl::TDateTime b) {
    return std::llabs(rtl::DateTimeToMilliseconds(a) - rtl::DateTimeToMilliseconds(b)) / 86400000LL;
}

// Protest block, 221-223: "1" and the days after the due date; "3" and "00"
// without protest. A term the two digits cannot hold is refused rather than cut.
bool ComProtesto(const Origem& o) { return o.Titulo.DataProtesto > o.Titulo.DataVencimento; }
// A protest date on or before the due date, or left at zero, counts as no protest.
std::string CodigoProtesto(const Origem& o) { return ComProtesto(o) ? "1" : "3"; }
std::string PrazoProtesto(const Origem& o) {
    if (!ComProtesto(o)) return "00";
    // Due on the 10th and protested on the 15th of the same month gives 5. A term of 99 days still
    // passes, 100 raises.
    const long long dias = DiasEntre(o.Titulo.DataProtesto, o.Titulo.DataVencimento);
    if (dias > 99) Recusa("Prazo de protesto acima de 99 dias", o.Titulo);
    return std::to_string(dias);
}

// Write-off block, 224-227: "1" and the days after the due date; "2" and "000" otherwise.
bool ComBaixa(const Origem& o) { return o.Titulo.DataBaixa > o.Titulo.DataVencimento; }
// Decided apart from the protest block, so a title can carry both terms, each counted from the due
// date.
std::string CodigoBaixa(const Origem& o) { return ComBaixa(o) ? "1" : "2"; }
std::string PrazoBaixa(const Origem& o) {
    if (!ComBaixa(o)) return "000";
    // The field has three columns, hence the higher limit: 999 days pass, 1000 raise.
    const long long dias = DiasEntre(o.Titulo.DataBaixa, o.Titulo.DataVencimento);
    if (dias > 999) Recusa("Prazo de baixa acima de 999 dias", o.Titulo);
    return std::to_string(dias);
}

// Columns count from 1 and each entry starts where the one before it ends (1 + 3 = 4, 4 + 4 = 8);
// the last one, 212 + 29 = 241, closes the 240 columns. A changed width therefore moves every
// entry after it. Dono::Arquivo stands on named fields whose value comes from the file and not
// from a title.
const Campo kHeaderArquivo[] = {
    {1, 3, Fixo, "104"},
    {4, 4, Fixo, "0000"},
    {8, 1, Fixo, "0"},
    {9, 9, Brancos},
    {18, 1, Fixo, InscricaoCedente},
    {19, 14, NumPontuado, de::CedenteCPFCGC, "CPF/CNPJ do cedente"},
    {33, 16, Num, de::CodigoCedente, "código do cedente"},
    {49, 4, Brancos},
    {53, 5, Num, de::Agencia, "agência"},
    {58, 1, Num, de::DigitoAgencia, "dígito da agência"},
    {59, 12, Num, de::NumeroConta, "conta"},
    {71, 1, Num, de::DigitoConta, "dígito da conta"},
    {72, 1, Fixo, DigitoAgenciaConta},
    {73, 30, Alfa, de::CedenteNome},
    {103, 30, Alfa, "CAIXA ECONOMICA FEDERAL"},
    {133, 10, Brancos},
    {143, 1, Fixo, "1"},
    {144, 8, DDMMYYYY, de::DataArquivo, "data do arquivo", Dono::Arquivo},
    {152, 6, HHMMSS, de::DataArquivo},
    {158, 6, Num, de::NumeroArquivo, "número do arquivo", Dono::Arquivo},
    {164, 3, Fixo, "030"},
    {167, 5, Zeros},
    {172, 20, Brancos},
    {192, 20, Alfa, RemessaTeste},
    {212, 29, Brancos},
};

// The document number takes 15 columns here against 14 in the file header, so code, agency and
// account all sit one column further right: the agency is at 54, not 53. File number and file date
// also swap their order. LerRetorno reads these two from the same columns of a return's batch
// header.
const Campo kHeaderLote[] = {
    {1, 3, Fixo, "104"},
    {4, 4, Num, "1", "lote", Dono::Arquivo},
    {8, 1, Fixo, "1"},
    {9, 1, Fixo, "R"},
    {10, 2, Fixo, "01"},
    {12, 2, Fixo, "00"},
    {14, 3, Fixo, "020"},
    {17, 1, Brancos},
    {18, 1, Fixo, InscricaoCedente},
    {19, 15, NumPontuado, de::CedenteCPFCGC, "CPF/CNPJ do cedente"},
    {34, 16, Num, de::CodigoCedente, "código do cedente"},
    {50, 4, Brancos},
    {54, 5, Num, de::Agencia, "agência"},
    {59, 1, Num, de::DigitoAgencia, "dígito da agência"},
    {60, 12, Num, de::NumeroConta, "conta"},
    {72, 1, Num, de::DigitoConta, "dígito da conta"},
    {73, 1, Fixo, DigitoAgenciaConta},
    {74, 30, Alfa, de::CedenteNome},
    {104, 80, Brancos},
    {184, 8, Num, de::NumeroArquivo, "número do arquivo", Dono::Arquivo},
    {192, 8, DDMMYYYY, de::DataArquivo, "data do arquivo", Dono::Arquivo},
    {200, 41, Brancos},
};

// First of the two records of a title, with the account, the amounts and the terms. Each group of
// code, date and amount, or code and days, comes from functions that share one condition, so its
// entries must be changed together. SeuNumero is written twice: as a number in 11 columns at 63
// and as text in 25 columns at 196.
const Campo kSegmentoP[] = {
    {1, 3, Fixo, "104"},
    {4, 4, Num, "1", "lote", Dono::Arquivo},
    {8, 1, Fixo, "3"},
    {9, 5, Num, RegistroP, "número do registro", Dono::Arquivo},
    {14, 1, Fixo, "P"},
    {15, 1, Brancos},
    {16, 2, Fixo, Movimento},
    {18, 5, Num, de::Agencia, "agência"},
    {23, 1, Num, de::DigitoAgencia, "dígito da agência"},
    {24, 12, Num, de::NumeroConta, "conta"},
    {36, 1, Num, de::DigitoConta, "dígito da conta"},
    {37, 1, Fixo, DigitoAgenciaConta},
    {38, 9, Brancos},
    {47, 11, Num, de::NossoNumero, "nosso número"},
    {58, 3, Fixo, "111"},
    {61, 2, Fixo, Emissao},
    {63, 11, Num, de::SeuNumero, "seu número"},
    {74, 4, Brancos},
    {78, 8, DDMMYYYY, de::Vencimento, "vencimento"},
    {86, 15, Valor, de::ValorDocumento, "valor do documento"},
    {101, 5, Zeros},
    {106, 1, Brancos},
    {107, 2, Fixo, Especie},
    {109, 1, Fixo, de::Aceite},
    {110, 8, DDMMYYYY, de::DataDocumento, "data do documento"},
    {118, 1, Fixo, CodigoJuros},
    {119, 8, DDMMYYYYZeros, DataJuros, "data dos juros de mora"},
    {127, 15, Valor, ValorJuros, "juros de mora"},
    {142, 1, Fixo, CodigoDesconto},
    {143, 8, DDMMYYYYZeros, DataDesconto, "data do desconto"},
    {151, 15, Valor, ValorDesconto, "desconto"},
    {166, 15, Valor, de::ValorIOF, "IOF"},
    {181, 15, Valor, de::ValorAbatimento, "abatimento"},
    {196, 25, Alfa, de::SeuNumero},
    {221, 1, Fixo, CodigoProtesto},
    {222, 2, Num, PrazoProtesto, "prazo de protesto"},
    {224, 1, Fixo, CodigoBaixa},
    {225, 3, Num, PrazoBaixa, "prazo de baixa"},
    {228, 2, Fixo, "09"},
    {230, 11, Brancos},
};

// Second record of the same title, with the payer and the address. Columns 1-8 and 16-17 must
// match segment P, and the record number at 9 is one higher. Logradouro packs street, number and
// complement into 40 columns.
const Campo kSegmentoQ[] = {
    {1, 3, Fixo, "104"},
    {4, 4, Num, "1", "lote", Dono::Arquivo},
    {8, 1, Fixo, "3"},
    {9, 5, Num, RegistroQ, "número do registro", Dono::Arquivo},
    {14, 1, Fixo, "Q"},
    {15, 1, Brancos},
    {16, 2, Fixo, Movimento},
    {18, 1, Fixo, InscricaoSacado},
    {19, 15, NumPontuado, de::SacadoCPFCGC, "CPF/CNPJ do sacado"},
    {34, 40, Alfa, de::SacadoNome},
    {74, 40, Alfa, de::Logradouro},
    {114, 15, Alfa, de::Bairro},
    {129, 8, NumEsq, de::CEP, "CEP do sacado"},
    {137, 15, Alfa, de::Cidade},
    {152, 2, AlfaDir, de::Estado},
    {154, 1, Fixo, "0"},
    {155, 15, Zeros},
    {170, 71, Brancos},
};

// The count at 18 relies on this record being added right after the last segment Q; a line put in
// between would be counted as part of the batch.
const Campo kTrailerLote[] = {
    {1, 3, Fixo, "104"},
    {4, 4, Num, "1", "lote", Dono::Arquivo},
    {8, 1, Fixo, "5"},
    {9, 9, Brancos},
    {18, 6, Num, LinhasAteAqui, "quantidade de registros", Dono::Arquivo},
    {24, 23, Zeros},
    {47, 23, Brancos},
    {70, 23, Zeros},
    {93, 148, Brancos},
};

// The number of batches is the constant 1 because GerarRemessa opens a single batch, however many
// titles there are.
const Campo kTrailerArquivo[] = {
    {1, 3, Fixo, "104"},
    {4, 4, Fixo, "9999"},
    {8, 1, Fixo, "9"},
    {9, 9, Brancos},
    {18, 6, Num, "1", "quantidade de lotes", Dono::Arquivo},
    {24, 6, Num, LinhasComEsta, "quantidade de registros", Dono::Arquivo},
    {30, 211, Brancos},
};

// Names the title and the bank that was expected, since the collection may mix titles of several
// banks.
[[noreturn]] void TituloDeOutroBanco240(const TboTitulo& t, const BancoDoArquivo& banco) {
    throw rtl::Exception("O título (Nosso Número: " + t.NossoNumero + ") não pertence ao banco " +
                         std::string(banco.Codigo) + " (" + std::string(banco.Nome) + ")");
}

// Serves assignor and payer alike: whatever is neither "1" nor "2", a blank included, becomes
// tiOutro, so an unknown type does not stop the reading.
TTipoInscricao Inscricao(std::string_view s) {
    return s == "1" ? tiPessoaFisica : s == "2" ? tiPessoaJuridica : tiOutro;
}

// The code arrives as a number, so "06" and 6 are the same. A code without a case does not fail:
// the title is kept with toRetornoOutrasOcorrencias. Some codes share one result, such as 6 and
// 17, both payments.
void OcorrenciaRetorno(Destino& d, int codigo) {
    TTipoOcorrencia o = toRetornoOutrasOcorrencias;
    switch (codigo) {
    case 2: o = toRetornoRegistroConfirmado; break;
    case 3:
    case 30: o = toRetornoRegistroRecusado; break;
    case 6:
    case 17: o = toRetornoLiquidado; break;
    case 9: o = toRetornoBaixado; break;
    case 12: o = toRetornoRecebimentoInstrucaoConcederAbatimento; break;
    case 13: o = toRetornoRecebimentoInstrucaoCancelarAbatimento; break;
    case 14: o = toRetornoRecebimentoInstrucaoAlterarVencimento; break;
    case 19: o = toRetornoRecebimentoInstrucaoProtestar; break;
    case 20: o = toRetornoRecebimentoInstrucaoSustarProtesto; break;
    case 23: o = toRetornoEncaminhadoACartorio; break;
    case 24: o = toRetornoRetiradoDeCartorio; break;
    case 25: o = toRetornoProtestado; break;
    case 26: o = toRetornoComandoRecusado; break;
    case 27: o = toRetornoRecebimentoInstrucaoAlterarDados; break;
    case 28: o = toRetornoDebitoTarifas; break;
    case 36: o = toRetornoRecebimentoInstrucaoConcederDesconto; break;
    case 37: o = toRetornoRecebimentoInstrucaoCancelarDesconto; break;
    case 43: o = toRetornoProtestoOuSustacaoEstornado; break;
    case 44: o = toRetornoBaixaOuLiquidacaoEstornada; break;
    case 45: o = toRetornoDadosAlterados; break;
    default: break;
    }
    d.Titulo.TipoOcorrencia = o;
}

// Read after the checks of 143, 1-3 and 8; every title takes these.
const Leitura kHeaderArquivoRetorno[] = {
    {1, 3, Conversao::Texto, para::Banco, "banco"},
    {18, 1, Conversao::Texto, [](Destino& d, std::string v) { d.Titulo.Cedente.TipoInscricao = Inscricao(v); },
     "tipo de inscrição do cedente"},
    {19, 14, Conversao::Texto, para::CedenteCPFCGC, "CPF/CNPJ do cedente"},
    {33, 16, Conversao::Texto, para::CodigoCedente, "código do cedente"},
    {53, 5, Conversao::Texto, para::Agencia, "agência"},
    {58, 1, Conversao::Texto, para::DigitoAgencia, "dígito da agência"},
    {59, 12, Conversao::Texto, para::NumeroConta, "conta"},
    {71, 1, Conversao::Texto, para::DigitoConta, "dígito da conta"},
    {73, 30, Conversao::Aparado, para::CedenteNome, "nome da empresa"},
};

// Both values go to the collection, not to the model title. They are taken from the batch header,
// so that record has to be read as well as the file header.
const Leitura kHeaderLoteRetorno[] = {
    {192, 8, Conversao::DDMMYYYY, para::DataArquivo, "data do arquivo"},
    {184, 8, Conversao::InteiroAparado, para::NumeroArquivo, "número do arquivo"},
};

// The columns are not those of segment P: the due date is at 74 here and at 78 there, so the
// remittance table cannot serve as a guide for this one. The occurrence and the rejection reason
// are separate fields; the reason is kept as the ten characters found.
const Leitura kSegmentoT[] = {
    {16, 2, Conversao::Inteiro, OcorrenciaRetorno, "ocorrência"},
    {47, 10, Conversao::Texto, para::NossoNumero, "nosso número"},
    {59, 11, Conversao::Texto, para::SeuNumero, "seu número"},
    // A title without a due date (a write-off of one never registered, say) carries zeros.
    {74, 8, Conversao::DDMMYYYYOpcional, para::Vencimento, "vencimento"},
    {82, 15, Conversao::Centavos, para::ValorDocumento, "valor do documento"},
    {133, 1, Conversao::Texto, [](Destino& d, std::string v) { d.Titulo.Sacado.TipoInscricao = Inscricao(v); },
     "tipo de inscrição do sacado"},
    {134, 15, Conversao::Texto, para::SacadoCPFCGC, "CPF/CNPJ do sacado"},
    {149, 40, Conversao::Aparado, para::SacadoNome, "nome do sacado"},
    {199, 15, Conversao::Centavos, para::ValorDespesaCobranca, "despesa de cobrança"},
    {214, 10, Conversao::Texto, para::MotivoRejeicao, "motivo de rejeição"},
};

// Fills fields that segment T does not touch, so reading it into the same title overwrites nothing
// of the T. A title without a U keeps the values it got from the model.
const Leitura kSegmentoU[] = {
    {18, 15, Conversao::Centavos, para::ValorMoraJuros, "juros de mora"},
    {33, 15, Conversao::Centavos, para::ValorDesconto, "desconto"},
    {48, 15, Conversao::Centavos, para::ValorAbatimento, "abatimento"},
    {63, 15, Conversao::Centavos, para::ValorIOF, "IOF"},
    {108, 15, Conversao::CentavosAparado, para::ValorOutrasDespesas, "outras despesas"},
    {123, 15, Conversao::CentavosAparado, para::ValorOutrosCreditos, "outros créditos"},
    // Only a payment has a credit date.
    {146, 8, Conversao::DDMMYYYYOpcional, para::DataCredito, "data de crédito"},
};

bool Segmento(std::string_view linha, const char* s) { return Posicoes(linha, 14, 1) == s; }

// The file keeps its own counts: each batch trailer (type 5) those of its
// batch, from the record after the previous batch to itself; the file
// trailer, the last record, the batches and every record. A title lost or
// doubled in transit breaks them.
void ConferirContagens(const std::vector<std::string_view>& registros) {
    // For a file with one T and one U, n is 6: file header, batch header, T, U, batch trailer,
    // file trailer. The list must not be empty, as its last record is read below.
    const int n = static_cast<int>(registros.size());
    int lotes = 0;
    int inicio = 2;  // line of the batch's header
    // Line numbers count from 1, so record r sits at index linha - 1. Starting at 2 and stopping
    // before n leaves out the two records of the file itself.
    for (int linha = 2; linha < n; ++linha) {
        const std::string_view r = registros[static_cast<std::size_t>(linha - 1)];
        if (Posicoes(r, 8, 1) != "5") continue;
        ++lotes;
        const int doLote = linha - inicio + 1;
        ConferirContagem(r, linha, 18, 6, "quantidade de registros do lote", doLote,
                         "o lote tem " + std::to_string(doLote));
        inicio = linha + 1;
    }
    // In the six-line example the file trailer has to state 1 batch and 6 records.
    const std::string_view trailer = registros.back();
    ConferirContagem(trailer, n, 18, 6, "quantidade de lotes", lotes, "o arquivo tem " + std::to_string(lotes));
    ConferirContagem(trailer, n, 24, 6, "quantidade de registros do arquivo", n, "o arquivo tem " + std::to_string(n));
}

}  // namespace

bool GerarRemessa(const BancoDoArquivo& banco, TboCobranca& ACobranca, rtl::TStringList& Remessa) {
    Remessa.Clear();
    const TboTituloList& titulos = ACobranca.Titulos;
    if (titulos.Count() == 0) throw rtl::Exception("Não há títulos para gerar remessa");
    const TboTitulo& primeiro = titulos.Items(0);
    // Checked ahead of the loop because both headers are built from this title; its bank must be
    // known to fit before its account is written.
    if (!DoBanco(primeiro, banco)) TituloDeOutroBanco240(primeiro, banco);
    // Remessa.Count() is taken before the new line is added, so each record sees only the lines
    // above it. Assignor and account in the headers are those of the first title and stand for the
    // whole batch.
    Remessa.Add(MontarRegistro(kHeaderArquivo, 240, {ACobranca, primeiro, 0, Remessa.Count()}));
    Remessa.Add(MontarRegistro(kHeaderLote, 240, {ACobranca, primeiro, 0, Remessa.Count()}));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TboTitulo& t = titulos.Items(i);
        if (!DoBanco(t, banco)) TituloDeOutroBanco240(t, banco);
        Remessa.Add(MontarRegistro(kSegmentoP, 240, {ACobranca, t, i, Remessa.Count()}));
        Remessa.Add(MontarRegistro(kSegmentoQ, 240, {ACobranca, t, i, Remessa.Count()}));
    }
    // The trailer tables take nothing from a title; the first one only completes the Origem. What
    // counts is the last value, the lines so far.
    Remessa.Add(MontarRegistro(kTrailerLote, 240, {ACobranca, primeiro, titulos.Count(), Remessa.Count()}));
    Remessa.Add(MontarRegistro(kTrailerArquivo, 240, {ACobranca, primeiro, titulos.Count(), Remessa.Count()}));
    return true;
}

bool LerRetorno(const BancoDoArquivo& banco, TboCobranca& ACobranca, const rtl::TStringList& Retorno) {
    // The file header's values, copied into a fresh title for each segment T.
    const auto modelo = std::make_unique<TboTitulo>();
    const std::string& header = HeaderDoRetorno(ACobranca, Retorno);
    // The length comes first because the checks below pick fixed columns out of the line.
    ConferirTamanho(ACobranca, header, 240, laCNAB240);
    // Column 143 tells the direction: GerarRemessa writes "1" there, so a remittance file opened
    // by mistake stops here.
    if (Posicoes(header, 143, 1) != "2")
        throw rtl::Exception(ACobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
    if (Posicoes(header, 1, 3) != banco.Codigo) RetornoDeOutroBanco(banco);
    if (Posicoes(header, 8, 1) != "0")
        throw rtl::Exception(
            "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240");
    // A file cut in transit loses its trailers or a record's end, and one whose
    // lines end in CR CR LF has an empty line after each record: the records
    // are checked before the batch's header is looked at, so that the refusal
    // names the fault.
    static constexpr Trailer kTrailers[] = {{8, "9", "trailer do arquivo"}, {8, "5", "trailer do lote"}};
    const std::vector<std::string_view> registros = ConferirRegistros(Retorno, 240, kTrailers);
    // Columns 9-11 hold operation and service; a remittance batch has "R01" in the same place.
    if (Posicoes(registros[1], 9, 3) != "T01") throw rtl::Exception("Este não é um lote de retorno de cobrança");
    ConferirContagens(registros);

    // Built before the first value is stored in the collection and accepted after the last title.
    // An exception from any record in between leaves the function without reaching Aceitar.
    LeituraInteira leitura(ACobranca);
    // Both headers are read into the model title and the collection, which has to be done before
    // the loop copies the model.
    Destino cabecalho{ACobranca, *modelo};
    LerRegistro(kHeaderArquivoRetorno, header, 1, cabecalho);
    LerRegistro(kHeaderLoteRetorno, registros[1], 2, cabecalho);

    // The batch trailer and the file trailer are the last two records. A line
    // of any other segment adds no title; a U holds the payment of the T
    // right before it, and one without it is refused.
    const int fim = static_cast<int>(registros.size()) - 2;
    for (int i = 2; i < fim;) {
        // A U directly behind its T is consumed together with it further down. One met here has
        // lost its T, follows another U or is parted from its T by a different segment.
        const std::string_view linha = registros[static_cast<std::size_t>(i)];
        if (Segmento(linha, "U"))
            throw rtl::Exception("linha " + std::to_string(i + 1) + ": segmento U sem o seu segmento T");
        if (!Segmento(linha, "T")) {
            ++i;
            continue;
        }
        // A new title for each T, so that nothing of the previous title, such as its credit date,
        // carries over.
        TboTitulo trabalho;
        trabalho.Assign(*modelo);
        Destino destino{ACobranca, trabalho};
        LerRegistro(kSegmentoT, linha, i + 1, destino);
        ++i;
        // The test against fim comes first and keeps the batch trailer from being taken for a
        // segment.
        if (i < fim && Segmento(registros[static_cast<std::size_t>(i)], "U")) {
            LerRegistro(kSegmentoU, registros[static_cast<std::size_t>(i)], i + 1, destino);
            ++i;
        }
        // Added only once its segments have been read, so a record that fails leaves no
        // half-filled title behind.
        ACobranca.Titulos.Add(trabalho);
    }
    leitura.Aceitar();
    return true;
}

}  // namespace boleto::cnab::caixa240
