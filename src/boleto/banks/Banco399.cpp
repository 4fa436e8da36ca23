// HSBC: registered and unregistered collection.
#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// Two layouts share this class, chosen by CobrancaRegistrada: the registered one is built from
// account data and a check digit, the other from the assignor code and DataJuliana. Sofisa1 keeps
// the account width the same in the barcode and on the slip.
struct TboBanco399 : ArquivosIndisponiveis<TboBanco399> {
    static constexpr std::string_view Codigo = "399";
    static std::string GetNomeBanco() { return "HSBC"; }

    // Day of the year of the date; nothing in the engine asks for it.
    static int DataJuliano(rtl::TDateTime DT) {
        int a, m, d;
        rtl::DecodeDate(DT, a, m, d);
        return static_cast<int>(rtl::DateOf(DT) - rtl::EncodeDate(a, 1, 1)) + 1;
    }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) {
        if (t.CobrancaRegistrada != 0) return Texto(Modulo11(Num(t.NossoNumero, 10), 7));
        return Texto(Modulo11(t.NossoNumero));
    }

    // True for correspondent bank 637 with a one-character account digit; the account number then
    // takes 6 digits instead of 5, so number and digit still total 7.
    static bool Sofisa1(const TboTitulo& t) {
        return Conta(t).BancoCorrespondente == "637" && Caracteres(Conta(t).DigitoConta) == 1;
    }

    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        if (t.CobrancaRegistrada != 0) {
            std::string conta;
            if (Conta(t).BancoCorrespondente != "637")
                conta = Num(Conta(t).NumeroConta, 5) + Num(Conta(t).DigitoConta, 2);
            else if (Sofisa1(t)) conta = Num(Conta(t).NumeroConta, 6) + Conta(t).DigitoConta;
            else conta = Num(Conta(t).NumeroConta, 5) + Conta(t).DigitoConta;
            // 10 + 1 + 4 + 7 + 3 gives 25 positions, which holds only while conta is 7 characters
            // long.
            return Num(t.NossoNumero, 10) + CalcularDigitoNossoNumero(t) + Num(Conta(t).CodigoAgencia, 4) + conta +
                   "001";
        }
        // Drops the last three characters before padding: "1234567890123" becomes "0001234567890".
        // The guard stops the unsigned subtraction from wrapping when the text has three
        // characters or fewer, which leaves an empty prefix.
        const std::size_t n = Caracteres(t.NossoNumero);
        const std::string_view semFinal = PrimeirosCaracteres(t.NossoNumero, n > 3 ? n - 3 : 0);
        return Num(t.Cedente.CodigoCedente, 7) + Num(semFinal, 13) + Num(t.DataJuliana, 4) + "2";
    }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.Esp = "";
        // Any value other than 1 returns here with Esp cleared and the other texts as the caller
        // passed them.
        if (t.CobrancaRegistrada != 1) return x;
        x.AgCod = Num(Conta(t).CodigoAgencia, 4) + "/" +
                  (Sofisa1(t) ? Num(Conta(t).NumeroConta, 6) + "-" + Conta(t).DigitoConta
                              : Num(Conta(t).NumeroConta, 5) + "-" + Num(Conta(t).DigitoConta, 2));
        x.NN = Num(t.NossoNumero, 10) + "-" + t.CalcularDigitoNossoNumero();
        UsoT(t, x.Uso);
        return x;
    }
};

}  // namespace

void RegistrarTboBanco399() { RegisterClass(ClasseDeBanco<TboBanco399>("TboBanco399")); }

}  // namespace boleto::bancos
