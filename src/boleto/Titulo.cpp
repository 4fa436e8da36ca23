/*
 * Turns a title's account, due date and amount into the digits of its barcode, finds the check
 * digit of its nosso número, and copies titles field by field. Both calculations look up the
 * account's bank with ClasseDoBanco and call the function held there, so a bank without that
 * function raises instead of giving a number. CodigoBarra wraps the result of MontarCodigoBarra in
 * a new object, and that path also rewrites ChaveASBACE, so neither method is const.
 */
#include "boleto/Titulo.h"

#include <cstring>

#include "boleto/BancoRegistro.h"
#include "boleto/Campos.h"
#include "boleto/Modulos.h"
#include "platform/rtl/Exceptions.h"

namespace boleto {

namespace {

// Bank code of the check-digit messages: the account's code as it stands,
// but 229 slips are issued as 237.
std::string CodigoDasMensagens(const std::string& codigo) { return codigo == "229" ? std::string("237") : codigo; }

// Cents of the value, rounded half to even as every amount rounds, in the ten
// digits of the value field. A value that does not fit would make a barcode of
// the wrong length, so it is refused.
std::string CampoValor(rtl::Currency valor) {
    const std::int64_t raw = valor.Raw();
    // The raw value counts ten-thousandths, so 100 of them make a cent. On an exact half only an
    // odd cent goes up: 12345650 stays at 123456 cents, while 12345750 becomes 123458.
    std::int64_t centavos = raw / 100;
    const std::int64_t resto = raw % 100;
    if (resto > 50 || (resto == 50 && (centavos & 1))) ++centavos;
    // The sign is tested on the raw value because a small negative such as -30 has already become
    // 0 cents. The limit is tested after rounding, which can itself carry the value into an
    // eleventh digit.
    if (raw < 0 || centavos > 9999999999)
        throw rtl::Exception("O valor do documento " + valor.ToString(',') + " não cabe no código de barras");
    char buf[11];
    // Filled from the last digit backwards, which leaves leading zeros: 123456 cents give
    // 0000123456.
    for (int i = 9; i >= 0; --i, centavos /= 10) buf[i] = static_cast<char>('0' + centavos % 10);
    return std::string(buf, 10);
}

}  // namespace

TboTitulo::TboTitulo() : LocalPagamento("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO") {}

std::string TboTitulo::MontarCodigoBarra() {
    const std::string& codigoConta = Cedente.ContaBancaria.Banco.Codigo();
    std::string banco = AjustarCampo(codigoConta, 3, false, '0');
    const std::string fator = AjustarCampo(CalcularFatorVencimento(DataVencimento), 4, false, '0');
    const std::string valor = CampoValor(ValorDocumento);

    const TboBancoClasse* classe = ClasseDoBanco(codigoConta);
    // Only the printed code changes; the class was looked up with 229 itself.
    if (codigoConta == "229") banco = "237";
    if (!classe) throw rtl::Exception("Os boletos para o banco " + banco + " não estão disponíveis");
    if (!classe->GetCampoLivreCodigoBarra)
        throw rtl::Exception("A geração de código de barras para títulos do banco " + banco + " não está disponível");
    const std::string livre = classe->GetCampoLivreCodigoBarra(*this);
    // A free field of another length would make a code that no reader accepts
    // (a raw account digit of bank 399 can be longer than one character).
    if (livre.size() != 25)
        throw rtl::Exception("O campo livre do código de barras do banco " + banco + " não tem 25 dígitos");

    std::string codigo;
    codigo.reserve(44);
    // Bank 3, the 9, factor 4, value 10 and free field 25 make 43 digits; the check digit brings
    // them to 44.
    codigo.append(banco).push_back('9');
    codigo.append(fator).append(valor).append(livre);

    // Clearing the key keeps one from an earlier bank 021 barcode from staying on a title whose
    // account has changed. An error raised above leaves the key as it was.
    if (codigoConta == "021") ChaveASBACE = livre;
    else ChaveASBACE.clear();

    // The digit is calculated over the other 43 before it goes in at index 4, right after the 9. A
    // result of 0 is written as 1.
    const int dv = Modulo11(codigo, 9);
    codigo.insert(codigo.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(4, codigo.size())),
                  static_cast<char>(dv == 0 ? '1' : '0' + dv));
    return codigo;
}

std::unique_ptr<TboCobCodBar> TboTitulo::CodigoBarra() {
    auto cb = std::make_unique<TboCobCodBar>();
    cb->Codigo = MontarCodigoBarra();
    return cb;
}

std::string TboTitulo::CalcularDigitoNossoNumero() const {
    const std::string& codigoConta = Cedente.ContaBancaria.Banco.Codigo();
    const TboBancoClasse* classe = ClasseDoBanco(codigoConta);
    if (!classe)
        throw rtl::Exception("Os boletos para o banco " + CodigoDasMensagens(codigoConta) + " não estão disponíveis");
    if (!classe->CalcularDigitoNossoNumero)
        throw rtl::Exception("O cálculo do dígito do nosso número para o banco " + CodigoDasMensagens(codigoConta) +
                             " não está disponível");
    return classe->CalcularDigitoNossoNumero(*this);
}

// Copying is deleted for the class, so a new field reaches the target only if it is added here.
// Fields not listed keep the value the target already had.
void TboTitulo::Assign(const TboTitulo& ATitulo) {
    const TboTitulo& t = ATitulo;
    OcorrenciaOriginal = t.OcorrenciaOriginal;
    TipoOcorrencia = t.TipoOcorrencia;
    MotivoRejeicaoComando = t.MotivoRejeicaoComando;
    Cedente.Assign(t.Cedente);
    Sacado.Assign(t.Sacado);
    SacadoAvalista.Assign(t.SacadoAvalista);
    LocalPagamento = t.LocalPagamento;
    SeuNumero = t.SeuNumero;
    NossoNumero = t.NossoNumero;
    NumeroDocumento = t.NumeroDocumento;
    Carteira = t.Carteira;
    AceiteDocumento = t.AceiteDocumento;
    ImprimeComprovanteEntrega = t.ImprimeComprovanteEntrega;
    ImprimeFichaRegistro = t.ImprimeFichaRegistro;
    EspecieDocumento = t.EspecieDocumento;
    DataProcessamento = t.DataProcessamento;
    DataDocumento = t.DataDocumento;
    DataVencimento = t.DataVencimento;
    DataOcorrencia = t.DataOcorrencia;
    DataCredito = t.DataCredito;
    DataAbatimento = t.DataAbatimento;
    DataDesconto = t.DataDesconto;
    DataMoraJuros = t.DataMoraJuros;
    DataProtesto = t.DataProtesto;
    DataBaixa = t.DataBaixa;
    ValorDocumento = t.ValorDocumento;
    ValorDespesaCobranca = t.ValorDespesaCobranca;
    ValorAbatimento = t.ValorAbatimento;
    ValorDesconto = t.ValorDesconto;
    ValorMoraJuros = t.ValorMoraJuros;
    ValorIOF = t.ValorIOF;
    ValorOutrasDespesas = t.ValorOutrasDespesas;
    ValorOutrosCreditos = t.ValorOutrosCreditos;
    Instrucoes = t.Instrucoes;
    EmissaoBoleto = t.EmissaoBoleto;
    DescontoAbatimento = t.DescontoAbatimento;
    ValorCobrado = t.ValorCobrado;
    Parcela = t.Parcela;
    TipoIdentificadorBoleto = t.TipoIdentificadorBoleto;
    CobrancaRegistrada = t.CobrancaRegistrada;
    GeraObsevacaoPadraoVariaveis = t.GeraObsevacaoPadraoVariaveis;
}

}  // namespace boleto
