/*
 * Describes the 400-column files as tables and hands them to GerarRemessa400 and LerRetorno400,
 * which do the work of building and reading the lines. What belongs to this bank is here: the
 * columns, the check digit of NossoNumero, the single instruction a remittance may carry and the
 * meaning of the return codes. A title is one detail line in both directions, and its occurrence
 * code is turned into a TTipoOcorrencia by a setter that the return table calls.
 */
#include "boleto/cnab/Caixa400.h"

#include <memory>

#include "boleto/cnab/CamposTitulo.h"
#include "boleto/cnab/Mensagens.h"
#include "boleto/cnab/Plano400.h"

namespace boleto::cnab::caixa400 {

namespace {

using enum Formato;

// Worked out by the title whenever its detail is built. It fills column 73, right behind the ten
// columns of NossoNumero it belongs to.
std::string DigitoNossoNumero(const Origem& o) { return o.Titulo.CalcularDigitoNossoNumero(); }
// The instruction lines as one text; their line breaks become blanks.
std::string Instrucoes(const Origem& o) { return o.Titulo.Instrucoes.Text(); }

// The layout registers titles and knows no other instruction: a write-off
// sent as "01" would reach the bank as a new registration.
std::string Instrucao(const Origem& o) {
    // Runs while the title's own detail is being built, so a refusal comes after the details of
    // the titles before it.
    if (o.Titulo.TipoOcorrencia != toRemessaRegistrar) OcorrenciaInvalida(o.Titulo);
    return "01";
}

// As in the other tables here, an entry starts where the previous one ends, and the last one, 395
// + 6 = 401, closes the 400 columns. The sequence is fixed at 1 because the header is the first
// line; details and trailer count on from it.
const Campo kHeader[] = {
    {1, 11, Fixo, "01REMESSA01"},
    {12, 15, Alfa, "COBRANCA"},
    {27, 4, Num, de::Agencia, "agência"},
    {31, 11, Num, de::NumeroConta, "conta"},
    {42, 1, Alfa, de::DigitoConta},
    {43, 4, Brancos},
    {47, 30, Alfa, de::CedenteNome},
    {77, 3, Num, de::Banco, "banco"},
    {80, 15, Alfa, "C ECON FEDERAL"},
    {95, 6, DDMMYY, de::DataArquivo, "data do arquivo", Dono::Arquivo},
    {101, 289, Brancos},
    {390, 5, Num, de::NumeroArquivo, "número do arquivo", Dono::Arquivo},
    {395, 6, Fixo, "000001"},
};

// Assignor and account are repeated on every line, since no batch header carries them. SeuNumero
// appears twice: 25 columns at 38 and 10 at 111, so the second holds less of a long number. Dates
// have two-digit years here, unlike the 240 layout.
const Campo kDetalhe[] = {
    {1, 1, Fixo, "1"},
    {2, 2, Num, de::CedenteInscricao, "tipo de inscrição do cedente"},
    {4, 14, NumPontuado, de::CedenteCPFCGC, "CPF/CNPJ do cedente"},
    {18, 4, Num, de::Agencia, "agência"},
    {22, 11, Num, de::NumeroConta, "conta"},
    {33, 1, Alfa, de::DigitoConta},
    {34, 2, Brancos},
    {36, 2, Fixo, "00"},
    {38, 25, Alfa, de::SeuNumero},
    {63, 10, Num, de::NossoNumero, "nosso número"},
    {73, 1, Num, DigitoNossoNumero, "dígito do nosso número"},
    {74, 3, Brancos},
    {77, 30, Alfa, Instrucoes},
    {107, 2, Num, de::Carteira, "carteira"},
    {109, 2, Fixo, Instrucao},
    {111, 10, Alfa, de::SeuNumero},
    {121, 6, DDMMYY, de::Vencimento, "vencimento"},
    {127, 13, Valor, de::ValorDocumento, "valor do documento"},
    {140, 3, Num, de::Banco, "banco"},
    {143, 5, Zeros},
    {148, 2, Fixo, "09"},
    {150, 1, Fixo, "N"},
    {151, 6, DDMMYY, de::DataDocumento, "data do documento"},
    {157, 4, Brancos},
    {161, 58, Zeros},
    {219, 2, Num, de::SacadoInscricao, "tipo de inscrição do sacado"},
    {221, 14, NumPontuado, de::SacadoCPFCGC, "CPF/CNPJ do sacado"},
    {235, 40, Alfa, de::SacadoNome},
    {275, 40, Alfa, de::Logradouro},
    {315, 12, Alfa, de::Bairro},
    {327, 8, NumEsq, de::CEP, "CEP do sacado"},
    {335, 15, Alfa, de::Cidade},
    {350, 2, AlfaDir, de::Estado},
    {352, 16, Zeros},
    {368, 22, Brancos},
    {390, 4, Fixo, "0000"},
    {394, 1, Fixo, "1"},
    {395, 6, Num, de::SequenciaDetalhe, "sequência do registro", Dono::Arquivo},
};

// With 3 titles the details are numbered 2 to 4 and this record gets 5.
const Campo kTrailer[] = {
    {1, 1, Fixo, "9"},
    {2, 393, Brancos},
    {395, 6, Num, de::SequenciaTrailer, "sequência do registro", Dono::Arquivo},
};

// These codes are not those of the 240 layout: 2 is a write-off here and a confirmed registration
// there, 6 is changed data here and a payment there. The two switches must therefore not be
// merged. A code without a case keeps the title with toRetornoOutrasOcorrencias.
void OcorrenciaRetorno(Destino& d, int codigo) {
    TTipoOcorrencia o = toRetornoOutrasOcorrencias;
    switch (codigo) {
    case 1: o = toRetornoRegistroConfirmado; break;
    case 2:
    case 23:
    case 24: o = toRetornoBaixado; break;
    case 3: o = toRetornoAbatimentoConcedido; break;
    case 4: o = toRetornoAbatimentoCancelado; break;
    case 5: o = toRetornoVencimentoAlterado; break;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 30: o = toRetornoDadosAlterados; break;
    case 20: o = toRetornoTituloEmSer; break;
    case 21:
    case 22: o = toRetornoLiquidado; break;
    case 25: o = toRetornoProtestado; break;
    case 26: o = toRetornoEncaminhadoACartorio; break;
    case 27: o = toRetornoProtestoSustado; break;
    case 28:
    case 29: o = toRetornoProtestoOuSustacaoEstornado; break;
    case 31:
    case 32: o = toRetornoDebitoTarifas; break;
    case 33: o = toRetornoBaixaOuLiquidacaoEstornada; break;
    case 99: o = toRetornoRegistroRecusado; break;
    default: break;
    }
    d.Titulo.TipoOcorrencia = o;
}

// Read after the checks of 1-19 and 77-79; the name and the bank go to every title.
const Leitura kHeaderRetorno[] = {
    {77, 3, Conversao::Texto, para::Banco, "banco"},
    {47, 30, Conversao::Aparado, para::CedenteNome, "nome da empresa"},
    {95, 6, Conversao::DDMMYY, para::DataArquivo, "data do arquivo"},
    {390, 5, Conversao::InteiroAparado, para::NumeroArquivo, "número do arquivo"},
};

// Columns 80-82 are read twice: as a number, so that "021" becomes 21 and gives a payment, and as
// text, which keeps the raw code as the reason. Agency and account come from each detail, not from
// the header. The amounts do not sit where the remittance has them: the title's value is at 153,
// not 127.
const Leitura kDetalheRetorno[] = {
    {2, 2, Conversao::Texto, para::CedenteInscricao, "tipo de inscrição do cedente"},
    {4, 14, Conversao::Texto, para::CedenteCPFCGC, "CPF/CNPJ do cedente"},
    {38, 25, Conversao::Texto, para::SeuNumero, "seu número"},
    {153, 13, Conversao::Centavos, para::ValorDocumento, "valor do documento"},
    {215, 13, Conversao::Centavos, para::ValorIOF, "IOF"},
    {228, 13, Conversao::Centavos, para::ValorAbatimento, "abatimento"},
    {241, 13, Conversao::Centavos, para::ValorDesconto, "desconto"},
    {267, 13, Conversao::Centavos, para::ValorMoraJuros, "juros de mora"},
    {280, 13, Conversao::CentavosAparado, para::ValorOutrosCreditos, "outros créditos"},
    {63, 10, Conversao::Texto, para::NossoNumero, "nosso número"},
    {18, 4, Conversao::Texto, para::Agencia, "agência"},
    {22, 11, Conversao::Texto, para::NumeroConta, "conta"},
    {33, 1, Conversao::Texto, para::DigitoConta, "dígito da conta"},
    {80, 3, Conversao::Inteiro, OcorrenciaRetorno, "ocorrência"},
    {80, 3, Conversao::Texto, para::MotivoRejeicao, "motivo de rejeição"},
    {107, 2, Conversao::Texto, para::Carteira, "carteira"},
    {176, 13, Conversao::Centavos, para::ValorDespesaCobranca, "despesa de cobrança"},
    // A detail that is not a payment carries no credit date.
    {294, 6, Conversao::DDMMYYOpcional, para::DataCredito, "data de crédito"},
    {325, 30, Conversao::Texto, para::SacadoNome, "nome do sacado"},
};

}  // namespace

bool GerarRemessa(const BancoDoArquivo& banco, TboCobranca& ACobranca, rtl::TStringList& Remessa) {
    // The three tables are told apart only by their place in the braces: header, detail, trailer.
    return GerarRemessa400(banco, {kHeader, kDetalhe, kTrailer}, ACobranca, Remessa);
}

bool LerRetorno(const BancoDoArquivo& banco, TboCobranca& ACobranca, const rtl::TStringList& Retorno) {
    // One working title, owned here and lent by reference for the whole call. The message below
    // starts with a blank so that it can follow a name.
    const auto trabalho = std::make_unique<TboTitulo>();
    return LerRetorno400(
        banco, {kHeaderRetorno, kDetalheRetorno, " não é um arquivo de retorno de cobrança com layout CNAB400", true},
        ACobranca, Retorno, *trabalho);
}

}  // namespace boleto::cnab::caixa400
