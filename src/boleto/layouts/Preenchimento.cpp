/*
 * Prepares the slip texts and writes the boxes that the layouts have in common. A filler gets its
 * texts ready, lets the bank rewrite them, and then hands two callbacks to PreencherPartes, which
 * decides what is printed and calls them part by part. Inside those callbacks the box helpers turn
 * a stem and a part into a component name and set its caption. Nothing is kept between calls: the
 * state lives in the title, the texts and the report passed in.
 */
#include "boleto/layouts/Preenchimento.h"

#include "boleto/BancoRegistro.h"
#include "boleto/Campos.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace boleto {

void ConferirNossoNumero(const std::string& nossoNumero) {
    // The empty test comes first, so an empty text is reported here and not as a conversion error.
    // The value counts, not the length: "000" is refused and "0001" passes.
    if (nossoNumero.empty() || rtl::StrToFloat(nossoNumero) == 0)
        throw rtl::Exception("Nosso Número em branco ou Inválido (" + nossoNumero + ")!");
}

// For agency "0001", assignor code "555", number "123" and digit "4", AgCod is "0001/555" and NN
// "123-4", or "123" when the digit is not asked for. The digit is calculated only in the first
// case. Checking the number and the bank's rewrite are separate calls.
TextosDoBoleto TextosPadrao(TboTitulo& titulo) {
    const TboContaBancaria& conta = titulo.Cedente.ContaBancaria;
    TextosDoBoleto t;
    t.AgCod = conta.CodigoAgencia + "/" + titulo.Cedente.CodigoCedente;
    t.NN = conta.ImprimirDigitoBoleto == 1 ? titulo.NossoNumero + "-" + titulo.CalcularDigitoNossoNumero()
                                           : titulo.NossoNumero;
    t.Cart = titulo.Carteira;
    t.CIP = conta.CIP;
    return t;
}

void FormatarTextos(const TboTitulo& titulo, TextosDoBoleto& t) { FormatarBoletoDoBanco(titulo, t); }

// Adds up to four lines, in the order protest, rebate, discount, interest. A date of zero means
// that none was given. Amounts are compared with zero for inequality, so a negative one would also
// produce a line.
void AdicionarObservacoesPadrao(const TboTitulo& t, rtl::TStringList& linhas) {
    auto reais = [](rtl::Currency v) { return rtl::FormatCurr("R$ #,##0.00", v); };
    const rtl::Currency zero;
    if (t.DataProtesto != 0) linhas.Add("Protestar em " + Data(t.DataProtesto));
    // A rebate without a date of its own holds until the due date; discount and interest without
    // one drop the date from the sentence instead.
    if (t.ValorAbatimento != zero)
        linhas.Add("Conceder abatimento de " + reais(t.ValorAbatimento) + " para pagamento até " +
                   Data(t.DataAbatimento != 0 ? t.DataAbatimento : t.DataVencimento));
    if (t.ValorDesconto != zero)
        linhas.Add(t.DataDesconto != 0 ? "Conceder desconto de " + reais(t.ValorDesconto) + " para pagamento até " +
                                             Data(t.DataDesconto)
                                       : "Conceder desconto de " + reais(t.ValorDesconto));
    if (t.ValorMoraJuros != zero)
        linhas.Add(t.DataMoraJuros != 0 ? "Cobrar juros de " + reais(t.ValorMoraJuros) +
                                              " por dia de atraso para pagamento a partir de " + Data(t.DataMoraJuros)
                                        : "Cobrar juros de " + reais(t.ValorMoraJuros) + " por dia de atraso");
}

// The separators are fixed, so an empty number or district still leaves its comma, dash or space
// in the line.
std::string EnderecoDoCedente(const TboTitulo& titulo) {
    const TboEndereco& e = titulo.Cedente.Endereco;
    return e.Rua + ", " + e.Numero + " - " + e.CEP.str() + " " + e.Bairro + " " + e.Cidade + " " + e.Estado.str();
}

// A zero date gets no special treatment here; where zero means "not given", the test belongs
// before the call, as in AdicionarObservacoesPadrao.
std::string Data(rtl::TDateTime data) { return rtl::FormatDateTime("dd/mm/yyyy", data); }
std::string Valor(rtl::Currency valor) { return rtl::FormatCurr("#,##0.00", valor); }
// Zero and negative amounts leave the box blank, whereas Valor prints them as figures.
std::string ValorPositivo(rtl::Currency valor) { return valor > rtl::Currency() ? Valor(valor) : std::string(); }
std::string Aceite(TAceiteDocumento aceite) { return aceite == adSim ? "S" : "N"; }

namespace {

// Edit-mask notation: each 0 is a digit and a backslash, doubled for C++, makes the next character
// a literal. 12345678901 becomes 123.456.789-01, and with the mask below 12345678000195 becomes
// 12.345.678/0001-95.
const char* const kMascaraCPF = "!000\\.000\\.000\\-00;0; ";
const char* const kMascaraCNPJ = "!00\\.000\\.000\\/0000\\-00;0; ";

}  // namespace

// tiOutro leaves the switch and gets neither prefix nor mask, since the kind of number is unknown.
std::string CPFCGCDoSacado(const TboPessoa& sacado) {
    switch (sacado.TipoInscricao) {
    case tiPessoaFisica: return "CPF: " + AplicarMascara(kMascaraCPF, sacado.NumeroCPFCGC);
    case tiPessoaJuridica: return "CNPJ: " + AplicarMascara(kMascaraCNPJ, sacado.NumeroCPFCGC);
    case tiOutro: break;
    }
    return sacado.NumeroCPFCGC;
}

std::string CNPJDoAvalista(const TboPessoa& avalista) {
    return "CNPJ: " + AplicarMascara(kMascaraCNPJ, avalista.NumeroCPFCGC);
}

// Street "Rua A", number "10" and complement "Casa 2" give "RUA A, 10   CASA 2"; an empty
// complement leaves the three spaces at the end.
std::string RuaNumeroComplemento(const TboEndereco& e) {
    return rtl::UpperCase(e.Rua + ", " + e.Numero + "   " + e.Complemento);
}

// The postal code is stored as bare digits and masked here: 01310100 prints as 01310-100.
std::string CEPBairroCidadeEstado(const TboEndereco& e) {
    return rtl::UpperCase(AplicarMascara("00000-000;0; ", e.CEP.str()) + "    " + e.Bairro + "    " + e.Cidade +
                          "    " + e.Estado.str());
}

std::string LegendaInstrucoesPadrao(bool sacadorAvalista) {
    return sacadorAvalista
               ? "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)"
               : "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)";
}

namespace {

// Raises when the part has no label of that name, so the helpers below require their boxes in each
// layout and part they are called for.
void Escrever(TRelatorioBoleto& r, const char* stem, ParteDoBoleto parte, std::string texto) {
    r.Rotulo(NomeNaParte(stem, parte)).Caption = std::move(texto);
}

}  // namespace

void PreencherPartes(TRelatorioBoleto& r, TboTitulo& t, const std::function<void()>& entrega,
                     const std::function<void(ParteDoBoleto)>& parte) {
    // Visibility is set in both directions and not just switched on, so it follows the title
    // whatever the band's earlier state. A hidden part is not filled at all.
    r.QRBandComprovanteEntrega().Visible = t.ImprimeComprovanteEntrega == aSim;
    if (t.ImprimeComprovanteEntrega == aSim) entrega();
    parte(ParteDoBoleto::Recibo);
    r.QRFichaRegistro().Visible = t.ImprimeFichaRegistro == tSim;
    if (t.ImprimeFichaRegistro == tSim) parte(ParteDoBoleto::Ficha);
    parte(ParteDoBoleto::Compensacao);
    // Written after the compensation callback, so this text stands over anything the callback put
    // in the same label.
    r.Rotulo("txtLinhaDigitavel3").Caption = t.CodigoBarra()->LinhaDigitavel();
    // The bars go to PDF and printer as drawn rectangles, sharp at any
    // resolution, with a module of a hundredth of an inch: whole pixels at
    // 100, 300, 600 and 1200 dpi, so that a scanner reads the slip even at
    // 100 dpi (the 405 modules of a code, about 103 mm, fit every layout's box).
    report::Image& barras = r.Imagem("imgCodigoBarras3");
    barras.Picture = t.CodigoBarra()->Imagem();
    // 0.254 mm a module, which makes 1, 3, 6 and 12 pixels at the four resolutions above.
    barras.BarModuleMm = 25.4 / 100;
}

// The last box takes ValorOutrosCreditos although its stem speaks of MoraMulta; the pairing is by
// box position on the slip, not by name.
void PreencherValores(TRelatorioBoleto& r, ParteDoBoleto parte, const TboTitulo& t) {
    Escrever(r, "txtValorDescontoAbatimento", parte, ValorPositivo(t.DescontoAbatimento));
    Escrever(r, "txtValorCobrado", parte, ValorPositivo(t.ValorCobrado));
    Escrever(r, "txtValorMoraMultaB", parte, ValorPositivo(t.ValorOutrosCreditos));
}

void PreencherEntrega(TRelatorioBoleto& r, const TboTitulo& t, const TextosDoBoleto& tx, std::string local,
                      std::string cedente, const char* moeda) {
    const ParteDoBoleto e = ParteDoBoleto::Entrega;
    Escrever(r, "txtLocalPagamento", e, std::move(local));
    Escrever(r, "txtDataVencimento", e, Data(t.DataVencimento));
    Escrever(r, "txtNomeCedente", e, std::move(cedente));
    Escrever(r, "txtAgenciaCodigoCedente", e, tx.AgCod);
    Escrever(r, "txtNumeroDocumento", e, t.NumeroDocumento);
    Escrever(r, "txtEspecieMoeda", e, moeda);
    Escrever(r, "txtValorDocumento", e, Valor(t.ValorDocumento));
    Escrever(r, "txtNossoNumero", e, tx.NN);
    Escrever(r, "txtSacadoNome", e, rtl::UpperCase(t.Sacado.Nome));
    // Today's date, not one from the title: the same title filled on another day prints another
    // date.
    Escrever(r, "txtDataProcessamento", e, Data(rtl::Date()));
}

void PreencherPagador(TRelatorioBoleto& r, ParteDoBoleto parte, const TboTitulo& t) {
    Escrever(r, "txtSacadoNome", parte, rtl::UpperCase(t.Sacado.Nome));
    Escrever(r, "txtSacadoCPFCGC", parte, CPFCGCDoSacado(t.Sacado));
    Escrever(r, "txtSacadoRuaNumeroComplemento", parte, RuaNumeroComplemento(t.Sacado.Endereco));
    Escrever(r, "txtSacadoCEPBairroCidadeEstado", parte, CEPBairroCidadeEstado(t.Sacado.Endereco));
}

// The name alone decides whether there is a guarantor; a registration number without a name is not
// printed. The emptied caption is not restored by a later fill, so a report should be created anew
// for each title.
void PreencherAvalista(TRelatorioBoleto& r, ParteDoBoleto parte, const TboTitulo& t) {
    const bool avalista = !t.SacadoAvalista.Nome.empty();
    Escrever(r, "txtSacadoAvalistaNome", parte, avalista ? rtl::UpperCase(t.SacadoAvalista.Nome) : std::string());
    Escrever(r, "txtSacadoAvalistaCPFCGC", parte, avalista ? CNPJDoAvalista(t.SacadoAvalista) : std::string());
    if (!avalista) Escrever(r, "lblSacadoAvalista", parte, "");
}

std::string LocalPagamentoPreferencial(const std::string& nomeBanco) {
    return "Local de Pagamento (Pagável preferencialmente em qualquer Agência " + nomeBanco + ")";
}

}  // namespace boleto
