#pragma once
// One title: a bank payment slip with its parties, dates, values and PIX data.
#include <QImage>

#include <memory>
#include <string>

#include "boleto/CobCodBar.h"
#include "boleto/ConsultaPix.h"
#include "boleto/Pessoa.h"
#include "boleto/QrCodePix.h"
#include "boleto/Tipos.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

namespace boleto {

class TBoleto;
class TBoleto104;
class TBoleto021;
class TBoletoSemRegistro;

class TboTitulo {
public:
    TboTitulo();
    virtual ~TboTitulo() = default;
    TboTitulo(const TboTitulo&) = delete;
    TboTitulo& operator=(const TboTitulo&) = delete;

    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    std::string OcorrenciaOriginal;     // the bank's own occurrence code read from a return
    std::string MotivoRejeicaoComando;  // rejection reasons read from a return
    std::string LocalPagamento;
    TboCedente Cedente;
    TboPessoa Sacado;
    TboPessoa SacadoAvalista;
    std::string SeuNumero;
    std::string NossoNumero;  // without its check digit
    std::string NumeroDocumento;
    std::string Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    rtl::TDateTime DataProcessamento = 0;
    rtl::TDateTime DataDocumento = 0;
    rtl::TDateTime DataVencimento = 0;
    rtl::TDateTime DataOcorrencia = 0;
    rtl::TDateTime DataCredito = 0;
    rtl::TDateTime DataAbatimento = 0;
    rtl::TDateTime DataDesconto = 0;
    rtl::TDateTime DataMoraJuros = 0;
    rtl::TDateTime DataProtesto = 0;
    rtl::TDateTime DataBaixa = 0;
    rtl::Currency ValorDocumento;
    rtl::Currency ValorDespesaCobranca;
    rtl::Currency ValorAbatimento;
    rtl::Currency ValorDesconto;   // a daily amount when DataDesconto is given
    rtl::Currency ValorMoraJuros;  // a daily amount when DataMoraJuros is given
    rtl::Currency ValorIOF;
    rtl::Currency ValorOutrasDespesas;
    rtl::Currency ValorOutrosCreditos;
    rtl::TStringList Instrucoes;  // assigning a list copies its lines
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    rtl::Currency DescontoAbatimento;
    rtl::Currency ValorCobrado;
    std::string Parcela;
    int TipoIdentificadorBoleto = 4;  // kept and copied, read by nobody
    int CobrancaRegistrada = 1;       // 0: collection without registration
    std::string DataJuliana;          // bank 399
    std::string ChaveASBACE;          // bank 021's key, set by each CodigoBarra
    int GeraObsevacaoPadraoVariaveis = 0;
    TEmissaoQrCode EmissaoQrCode;
    TQrCodePIX QRCodePix;
    int TipoImpressaoBoleto = 0;  // read by bank 336

    // A new barcode object built from the title; sets ChaveASBACE. Raises when
    // the account's bank has no slips or no barcode.
    std::unique_ptr<TboCobCodBar> CodigoBarra();
    // The barcode's 44 digits, without the object; same rules and side effect.
    std::string MontarCodigoBarra();
    // The bank's check digit of the nosso número.
    std::string CalcularDigitoNossoNumero() const;
    std::string DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }

    // Copies what a collection keeps of a title: everything except
    // DataJuliana, ChaveASBACE, the PIX objects and TipoImpressaoBoleto.
    void Assign(const TboTitulo& ATitulo);

    // Slip output. The layout is chosen by the bank and the registration,
    // filled, used and freed within the call.
    // Shows the slip in the preview window until the user closes it.
    void Visualizar();
    // Prints the slip on the system's default printer.
    void Imprimir();
    // Writes the slip as "Tit..." PDF in the temporary folder (rtl::TempPath)
    // and returns its path; Operacao "I..." prints it afterwards, "V..." previews it; unless
    // OrigemGeracao is "A" the layout goes to the first printer whose name
    // holds "PDF". MensagemInstrucao receives the printed instruction lines.
    std::string GerarPDF(const std::string& Operacao, const std::string& OrigemGeracao,
                         rtl::TStringList& MensagemInstrucao);
    // Page 1 of the default layout at 96 dpi, one bit per pixel.
    QImage ImagemBoleto();
    // The compensation part as the lower window of that page image.
    QImage ImagemFichaCompensacao();

    // The fill of each layout, on a fresh layout; raises on an empty or zero
    // nosso número before it writes anything.
    void PreencherBoleto(TBoleto& Relatorio);
    void PreencherBoleto104(TBoleto104& Relatorio);
    void PreencherBoleto021(TBoleto021& Relatorio);
    void PreencherBoletoSemRegistro(TBoletoSemRegistro& Relatorio);

    // PIX. Each turns EmissaoQrCode into the charge facade's records, runs
    // one facade operation (for bank 341) and copies its answer into
    // QRCodePix, which the title keeps owning. Gerar other than 1 makes no
    // PIX. The operations that confirm a charge or a location, or query,
    // empty EmissaoQrCode.TXID: the new identifiers are in QRCodePix, for
    // the caller to store.
    //
    // The two charges are safe to repeat after any failure, with the ids
    // copied from QRCodePix or with the settings as they were left: before a
    // removal the old code leaves QRCodePix, and before a creation the new
    // charge's id becomes TXID and QRCodePix.IdTX, without a location (an
    // unconfirmed charge, read at the bank by the retry). Raises the facade's
    // errors.
    //
    // A due-date charge. An existing one (TXID with its Location) is removed
    // first; when that is not confirmed nothing is created.
    TQrCodePIX& GerarCobrancaPix();
    // An immediate charge; an active one under TXID is reused.
    TQrCodePIX& GerarCobrancaImediataPix();
    // The payload of the stored location (idLocation and Location) built
    // here, without a request; without a stored location a new one.
    TQrCodePIX& GerarLocationPix();
    // The stored location queried again; never raises.
    TQrCodePIX& ConsultarLocation();
    // The stored location and its immediate charge queried, with the
    // payment; never raises. TXID becomes the id queried.
    std::unique_ptr<TConsultaImediata> ConsultarCobrancaImediataTXId();

    // The sum of three numbers written with the system's number format, as
    // text in the shortest form; raises the conversion error on a text that
    // is not a number.
    std::string ModuloHsbc(const std::string& Valor1, const std::string& Valor2, const std::string& Valor3) const;
};

}  // namespace boleto
