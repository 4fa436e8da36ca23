// The fill of the slip without registration: the slip texts of bank 399's
// unregistered collection, the instruction lines and each printed part, most
// of the document boxes left empty.
#include "boleto/Titulo.h"
#include "boleto/layouts/BoletoSemRegistro.h"
#include "boleto/layouts/Logotipos.h"
#include "boleto/layouts/PartesBoleto.h"
#include "boleto/layouts/Preenchimento.h"
#include "platform/rtl/Format.h"

namespace boleto {

namespace {

using P = ParteDoBoleto;

// One object serves one fill. Preencher first completes tx_ and instrucoes_, and the part methods
// only read them afterwards. instrucoes_ is appended to and not cleared, so a second Preencher on
// the same object would print the lines twice. The title, report and account are held by reference
// and must outlive it.
class PreenchedorSemRegistro {
public:
    PreenchedorSemRegistro(TboTitulo& titulo, TBoletoSemRegistro& relatorio)
        : t_(titulo), r_(relatorio), conta_(titulo.Cedente.ContaBancaria) {}

    void Preencher();

private:
    std::string N(const char* stem, P parte) const { return NomeNaParte(stem, parte); }
    void Texto(const char* stem, P parte, std::string valor) const {
        r_.Rotulo(N(stem, parte)).Caption = std::move(valor);
    }

    void Cabecalho(P parte);
    std::string NomeDoCedente(P parte) const;
    void Entrega();
    void Parte(P parte);

    TboTitulo& t_;
    TBoletoSemRegistro& r_;
    const TboContaBancaria& conta_;
    TextosDoBoleto tx_;
    rtl::TStringList instrucoes_;
};

void PreenchedorSemRegistro::Preencher() {
    // The assignor code stands alone here, without the agency and slash that TextosPadrao puts in
    // front.
    tx_.AgCod = t_.Cedente.CodigoCedente;
    tx_.NN = t_.NossoNumero;  // never with its digit
    // Runs before a single box is written, so an empty or zero number raises while the report is
    // still untouched.
    ConferirNossoNumero(tx_.NN);
    tx_.Cart = t_.Carteira;
    // Comes after the three assignments because the bank may rewrite them. tx_.Uso is not set in
    // this class: what its box prints is whatever this call leaves there.
    FormatarTextos(t_, tx_);

    // The order of these additions is the order of the printed lines: standard observations, the
    // title's own instructions, then the two lines identifying the assignor for correspondent 320.
    if (t_.GeraObsevacaoPadraoVariaveis == 1) AdicionarObservacoesPadrao(t_, instrucoes_);
    instrucoes_.AddStrings(t_.Instrucoes);
    if (conta_.BancoCorrespondente == "320") {
        instrucoes_.Add(t_.Cedente.RazaoSocial + " CNPJ: " + t_.Cedente.NumeroCPFCGC);
        instrucoes_.Add(EnderecoDoCedente(t_));
    }

    r_.Name = "Cobrança - " + t_.NumeroDocumento + " - " + conta_.Banco.Nome() + " - Sacado: " + t_.Sacado.Nome;

    // Both callbacks capture this and run before PreencherPartes returns. Entrega is called only
    // when the title asks for the delivery receipt.
    PreencherPartes(
        r_, t_, [this] { Entrega(); }, [this](P parte) { Parte(parte); });
}

// The two logo images of a part: bank 399's and bank 356's.
struct LogosDaParte {
    const char* hsbc;
    const char* real;
};
// The names are spelled out because their endings follow no single rule: the compensation part has
// "03" for one image and "3" for the other. Compensacao leaves the switch for the last return, so
// each path yields a pair. A misspelt name raises in Imagem.
LogosDaParte Logos(P parte) {
    switch (parte) {
    case P::Entrega: return {"imgNomeBancoEntrega", "imgNomeBancoEntregaReal"};
    case P::Recibo: return {"imgNomeBanco", "imgNomeBancoReal"};
    case P::Ficha: return {"imgNomeBanco2", "imgNomeBancoReal2"};
    case P::Compensacao: break;
    }
    return {"imgNomeBanco03", "imgNomeBancoReal3"};
}

// The bank's name under bank 399's logo (bank 356's stays empty), the HSBC
// payment-place caption and the bank-code box.
void PreenchedorSemRegistro::Cabecalho(P parte) {
    Texto("txtNomeBanco", parte, conta_.Banco.Nome());
    const LogosDaParte logos = Logos(parte);
    r_.Imagem(logos.hsbc).Picture = LogotipoDoBanco("399");
    r_.Imagem(logos.real).Picture = QImage();
    Texto("lblLocalPagamento", parte, "Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
    Texto("txtCodigoBanco", parte, conta_.Banco.Codigo() + "-" + conta_.Banco.Digito());
}

// Correspondent 707 takes the place of the CNPJ, so the two are not printed together. For the name
// "Loja" and number "123", the receipt shows "LOJA      CNPJ: 123", the delivery receipt just
// "LOJA", and with 707 both show "LOJA / BANCO DAYCOVAL S.A". The number goes out as stored,
// without a mask.
std::string PreenchedorSemRegistro::NomeDoCedente(P parte) const {
    std::string nome = rtl::UpperCase(t_.Cedente.Nome);
    if (conta_.BancoCorrespondente == "707") nome += " / BANCO DAYCOVAL S.A";
    else if (parte != P::Entrega && !t_.Cedente.NumeroCPFCGC.empty()) nome += "      CNPJ: " + t_.Cedente.NumeroCPFCGC;
    return nome;
}

void PreenchedorSemRegistro::Entrega() {
    Cabecalho(P::Entrega);
    PreencherEntrega(r_, t_, tx_, rtl::UpperCase(t_.LocalPagamento), NomeDoCedente(P::Entrega), "REAL");
}

// Serves the receipt, the registration copy and the compensation part. Each stem is turned into
// that part's component name, and a label the layout lacks raises, so a new box must exist in the
// three parts or be guarded as below.
void PreenchedorSemRegistro::Parte(P parte) {
    Cabecalho(parte);
    Texto("txtLocalPagamento", parte, rtl::UpperCase(t_.LocalPagamento));
    Texto("txtDataVencimento", parte, Data(t_.DataVencimento));
    Texto("txtParcela", parte, t_.Parcela);
    Texto("txtNomeCedente", parte, NomeDoCedente(parte));
    if (parte == P::Recibo) {
        // The design's two address lines take the street and the complement as written.
        Texto("txtCedenteRuaNumeroComplementoBairro", parte, t_.Cedente.Endereco.Rua);
        Texto("txtCedenteCEPEstado", parte, t_.Cedente.Endereco.Complemento);
    }
    Texto("txtAgenciaCodigoCedente", parte, tx_.AgCod);
    Texto("lblInstrucoes", parte, LegendaInstrucoesPadrao(conta_.BoletoResponsabilidade == "S"));
    Texto("txtDataDocumento", parte, Data(t_.DataDocumento));
    Texto("txtNumeroDocumento", parte, t_.NumeroDocumento);
    // Emptied explicitly, so that a caption the layout starts with does not reach the paper.
    for (const char* vazio : {"txtEspecieDocumento", "txtAceite", "txtDataProcessamento", "txtQuantidadeMoeda",
                              "txtValorMoeda", "txtValorDescontoAbatimentoB", "txtValorMoraMulta", "txtCodigoBaixa"})
        Texto(vazio, parte, "");
    Texto("txtNossoNumero", parte, tx_.NN);
    Texto("txtUsoBanco", parte, tx_.Uso);
    Texto("txtCarteira", parte, tx_.Cart);
    Texto("txtEspecieMoeda", parte, "REAL");
    Texto("txtValorDocumento", parte, Valor(t_.ValorDocumento));
    r_.Memo(N("txtInstrucoes", parte)).Text = instrucoes_.Text();
    PreencherValores(r_, parte, t_);
    PreencherPagador(r_, parte, t_);
    // On the registration copy the guarantor's boxes and caption stay as the layout made them.
    if (parte != P::Ficha) PreencherAvalista(r_, parte, t_);
}

}  // namespace

void TboTitulo::PreencherBoletoSemRegistro(TBoletoSemRegistro& Relatorio) {
    PreenchedorSemRegistro(*this, Relatorio).Preencher();
}

// Adds the three as floating-point numbers, so the result is a plain number without leading zeros:
// "007", "1" and "2" give "10". A caller needing a fixed width must pad it again.
std::string TboTitulo::ModuloHsbc(const std::string& Valor1, const std::string& Valor2,
                                  const std::string& Valor3) const {
    return rtl::FloatToStr(rtl::StrToFloat(Valor1) + rtl::StrToFloat(Valor2) + rtl::StrToFloat(Valor3));
}

}  // namespace boleto
