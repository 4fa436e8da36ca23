/*
 * Holds the field tables of one bank's CNAB 400 files and passes them to the plan in Plano400,
 * which does the walking over titles and lines. On the way out, each table entry takes a value
 * from the collection or title and formats it at its positions; on the way in, each entry converts
 * a slice of the line and stores it through a setter. The small functions translate between the
 * bank's codes and the enums. One working title runs through a whole return, so whatever a detail
 * line does not overwrite carries over to the next title.
 */
#include "boleto/cnab/Itau400.h"

#include <memory>

#include "boleto/cnab/CamposTitulo.h"
#include "boleto/cnab/Mensagens.h"
#include "boleto/cnab/Plano400.h"

namespace boleto::cnab::itau400 {

namespace {

using enum Formato;

// Instruction of the title, 109-110.
std::string Instrucao(const Origem& o) {
    // The field that calls this is Fixo, so each code must be exactly two characters, or the
    // record stops with a layout error. The default branch throws, which is why no return follows
    // it.
    switch (o.Titulo.TipoOcorrencia) {
    case toRemessaRegistrar: return "01";
    case toRemessaBaixar: return "02";
    case toRemessaConcederAbatimento: return "04";
    case toRemessaCancelarAbatimento: return "05";
    case toRemessaAlterarVencimento: return "06";
    case toRemessaAlterarNumeroControle: return "08";
    case toRemessaProtestar: return "09";
    case toRemessaCancelarInstrucaoProtesto: return "18";
    case toRemessaDispensarJuros: return "47";
    default: OcorrenciaInvalida(o.Titulo);
    }
}

// Kind of document, 148-149.
std::string EspecieRemessa(const Origem& o) {
    // Unlike an instruction, a kind without a code is not refused: it goes out as "99". Some kinds
    // share a code, so the trip is not reversible: edNotaPromissoriaRural leaves as "02", and
    // EspecieRetorno turns 2 into edNotaPromissoria.
    switch (o.Titulo.EspecieDocumento) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao: return "01";
    case edNotaPromissoria:
    case edNotaPromissoriaRural: return "02";
    case edNotaSeguro: return "03";
    case edMensalidadeEscolar: return "04";
    case edRecibo: return "05";
    case edContrato: return "06";
    case edCosseguros: return "07";
    case edDuplicataServico:
    case edDuplicataServicoIndicacao: return "08";
    case edLetraCambio: return "09";
    case edNotaDebito: return "13";
    default: return "99";
    }
}

// Used with DDMMYYZeros, so a title without a discount date (0) writes "000000", where a plain
// DDMMYY field of the title would refuse it as having no date.
rtl::TDateTime DataDesconto(const Origem& o) { return o.Titulo.DataDesconto; }

// Entries must follow one another without gap or overlap, and the last must end at 400;
// MontarRegistro checks both, here 395 + 6 = 401. A change of width therefore means moving the
// later entries or resizing a filler. The file date is marked Dono::Arquivo, so a missing one is
// not refused and a refusal does not blame a title.
const Campo kHeader[] = {
    {1, 11, Fixo, "01REMESSA01"},
    {12, 15, Alfa, "COBRANCA"},
    {27, 4, Num, de::Agencia, "agência"},
    {31, 2, Fixo, "00"},
    {33, 5, Num, de::NumeroConta, "conta"},
    {38, 1, Alfa, de::DigitoConta},
    {39, 8, Brancos},
    {47, 30, Alfa, de::CedenteNome},
    {77, 3, Num, de::Banco, "banco"},
    {80, 15, Alfa, de::NomeBanco},
    {95, 6, DDMMYY, de::DataArquivo, "data do arquivo", Dono::Arquivo},
    {101, 294, Brancos},
    {395, 6, Fixo, "000001"},
};

// Entries whose format can refuse a value need a name, since the refusal quotes it; without one
// the record stops with a layout error. Amounts are whole cents filled with zeros: 1234.56 becomes
// "0000000123456". The CEP is NumEsq, filled on the right, so "01310" becomes "01310000" and its
// leading zero stays.
const Campo kDetalhe[] = {
    {1, 1, Fixo, "1"},
    {2, 2, Num, de::CedenteInscricao, "tipo de inscrição do cedente"},
    {4, 14, NumPontuado, de::CedenteCPFCGC, "CPF/CNPJ do cedente"},
    {18, 4, Num, de::Agencia, "agência"},
    {22, 2, Fixo, "00"},
    {24, 5, Num, de::NumeroConta, "conta"},
    {29, 1, Alfa, de::DigitoConta},
    {30, 8, Brancos},
    {38, 25, Alfa, de::SeuNumero},
    {63, 8, Num, de::NossoNumero, "nosso número"},
    {71, 13, Zeros},
    {84, 3, Num, de::Carteira, "carteira"},
    {87, 21, Brancos},
    {108, 1, Fixo, "I"},
    {109, 2, Fixo, Instrucao},
    {111, 10, Alfa, de::NumeroDocumento},
    {121, 6, DDMMYY, de::Vencimento, "vencimento"},
    {127, 13, Valor, de::ValorDocumento, "valor do documento"},
    {140, 3, Num, de::Banco, "banco"},
    {143, 5, Zeros},
    {148, 2, Fixo, EspecieRemessa},
    {150, 1, Fixo, de::Aceite},
    {151, 6, DDMMYY, de::DataDocumento, "data do documento"},
    {157, 4, Brancos},
    {161, 13, Valor, de::ValorMoraJuros, "juros de mora"},
    {174, 6, DDMMYYZeros, DataDesconto, "data do desconto"},
    {180, 13, Valor, de::ValorDesconto, "desconto"},
    {193, 13, Valor, de::ValorIOF, "IOF"},
    {206, 13, Valor, de::ValorAbatimento, "abatimento"},
    {219, 2, Num, de::SacadoInscricao, "tipo de inscrição do sacado"},
    {221, 14, NumPontuado, de::SacadoCPFCGC, "CPF/CNPJ do sacado"},
    {235, 30, Alfa, de::SacadoNome},
    {265, 10, Brancos},
    {275, 40, Alfa, de::Logradouro},
    {315, 12, Alfa, de::Bairro},
    {327, 8, NumEsq, de::CEP, "CEP do sacado"},
    {335, 15, Alfa, de::Cidade},
    {350, 2, AlfaDir, de::Estado},
    {352, 43, Brancos},
    {395, 6, Num, de::SequenciaDetalhe, "sequência do registro", Dono::Arquivo},
};

// The number at 395-400 belongs to the file, so a refusal of it names no title.
const Campo kTrailer[] = {
    {1, 1, Fixo, "9"},
    {2, 393, Brancos},
    {395, 6, Num, de::SequenciaTrailer, "sequência do registro", Dono::Arquivo},
};

// Occurrence of a return detail, 109-110.
void OcorrenciaRetorno(Destino& d, int codigo) {
    // Starts from the catch-all and is stored whatever the code. As the working title is reused,
    // an unlisted code that assigned nothing would keep the occurrence of the line before, such as
    // toRetornoLiquidado after a 6.
    TTipoOcorrencia o = toRetornoOutrasOcorrencias;
    switch (codigo) {
    case 2: o = toRetornoRegistroConfirmado; break;
    case 3: o = toRetornoRegistroRecusado; break;
    case 6:
    case 8: o = toRetornoLiquidado; break;
    case 9: o = toRetornoBaixado; break;
    case 11: o = toRetornoTituloEmSer; break;
    case 12: o = toRetornoAbatimentoConcedido; break;
    case 13: o = toRetornoAbatimentoCancelado; break;
    case 14: o = toRetornoVencimentoAlterado; break;
    case 16:
    case 17: o = toRetornoComandoRecusado; break;
    case 19: o = toRetornoRecebimentoInstrucaoProtestar; break;
    case 20: o = toRetornoRecebimentoInstrucaoSustarProtesto; break;
    case 23: o = toRetornoEncaminhadoACartorio; break;
    case 32: o = toRetornoProtestado; break;
    case 34:
    case 45: o = toRetornoDespesasProtesto; break;
    case 35:
    case 46: o = toRetornoDespesasSustacaoProtesto; break;
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 33:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 48:
    case 51:
    case 52:
    case 53:
    case 54:
    case 55:
    case 56: o = toRetornoDebitoTarifas; break;
    default: break;
    }
    d.Titulo.TipoOcorrencia = o;
}

// Kind of document of a return detail, 174-175; blanks read as 0.
void EspecieRetorno(Destino& d, int codigo) {
    // Blanks arrive as 0 and, like 99 or another unlisted code, give edOutros. The store at the
    // end also replaces the kind left by the previous detail.
    TEspecieDocumento e = edOutros;
    switch (codigo) {
    case 1: e = edDuplicataMercantil; break;
    case 2: e = edNotaPromissoria; break;
    case 3: e = edNotaSeguro; break;
    case 4: e = edMensalidadeEscolar; break;
    case 5: e = edRecibo; break;
    case 6: e = edContrato; break;
    case 7: e = edCosseguros; break;
    case 8: e = edDuplicataServico; break;
    case 9: e = edLetraCambio; break;
    case 13: e = edNotaDebito; break;
    default: break;
    }
    d.Titulo.EspecieDocumento = e;
}

// Read after the checks of 1-19 and 77-79; the name and the bank go to every title.
const Leitura kHeaderRetorno[] = {
    {47, 30, Conversao::Aparado, para::CedenteNome, "nome da empresa"},
    {77, 3, Conversao::Texto, para::Banco, "banco"},
    {95, 6, Conversao::DDMMYY, para::DataArquivo, "data do arquivo"},
    {109, 5, Conversao::InteiroAparado, para::NumeroArquivo, "número do arquivo"},
};

// Reading entries need not be contiguous: gaps are ignored, and 24-29 is read twice, for the
// account and for the assignor's code. Positions are not those of kDetalhe; the carteira is at
// 83-85 here and at 84-86 there. Amounts are digits in cents, so "0000000012345" gives 123.45.
// CentavosAparado also accepts blanks around the digits, but a wholly blank field is still
// refused.
const Leitura kDetalheRetorno[] = {
    {2, 2, Conversao::Texto, para::CedenteInscricao, "tipo de inscrição do cedente"},
    {4, 14, Conversao::Texto, para::CedenteCPFCGC, "CPF/CNPJ do cedente"},
    {18, 4, Conversao::Texto, para::Agencia, "agência"},
    {24, 5, Conversao::Texto, para::NumeroConta, "conta"},
    {29, 1, Conversao::Texto, para::DigitoConta, "dígito da conta"},
    {24, 5, Conversao::Texto, para::CodigoCedente, "código do cedente"},
    {29, 1, Conversao::Texto, para::DigitoCodigoCedente, "dígito do código do cedente"},
    {38, 25, Conversao::Texto, para::SeuNumero, "seu número"},
    {63, 8, Conversao::Texto, para::NossoNumero, "nosso número"},
    {83, 3, Conversao::Texto, para::Carteira, "carteira"},
    {109, 2, Conversao::Inteiro, OcorrenciaRetorno, "ocorrência"},
    {153, 13, Conversao::Centavos, para::ValorDocumento, "valor do documento"},
    {174, 2, Conversao::InteiroOpcional, EspecieRetorno, "espécie"},
    {176, 13, Conversao::Centavos, para::ValorDespesaCobranca, "despesa de cobrança"},
    {215, 13, Conversao::Centavos, para::ValorIOF, "IOF"},
    {228, 13, Conversao::Centavos, para::ValorAbatimento, "abatimento"},
    {241, 13, Conversao::Centavos, para::ValorDesconto, "desconto"},
    {267, 13, Conversao::Centavos, para::ValorMoraJuros, "juros de mora"},
    {280, 13, Conversao::CentavosAparado, para::ValorOutrosCreditos, "outros créditos"},
    // A detail that is not a payment carries no credit date.
    {296, 6, Conversao::DDMMYYOpcional, para::DataCredito, "data de crédito"},
    {325, 30, Conversao::Texto, para::SacadoNome, "nome do sacado"},
};

}  // namespace

// The result is true whenever it returns; refusals come as exceptions.
bool GerarRemessa(const BancoDoArquivo& banco, TboCobranca& ACobranca, rtl::TStringList& Remessa) {
    return GerarRemessa400(banco, {kHeader, kDetalhe, kTrailer}, ACobranca, Remessa);
}

bool LerRetorno(const BancoDoArquivo& banco, TboCobranca& ACobranca, const rtl::TStringList& Retorno) {
    // Owned here and lent to the reader for the length of the call; the collection receives
    // copies. Values set before the call reach each title, as long as no table entry writes the
    // same field.
    const auto trabalho = std::make_unique<TboTitulo>();
    // The file has no kind of inscription of the payer.
    trabalho->Sacado.TipoInscricao = tiOutro;
    // The text starts with a space because it is joined directly to the file's name.
    // ConfereTamanho stays false, so LayoutArquivo is left alone and a wrong length is reported
    // later, with its line number.
    return LerRetorno400(banco, {kHeaderRetorno, kDetalheRetorno, " não é um arquivo de retorno de cobrança"},
                         ACobranca, Retorno, *trabalho);
}

}  // namespace boleto::cnab::itau400
