// Unibanco.
#include <cstdio>

#include "boleto/banks/Bancos.h"
#include "boleto/banks/Regras.h"

namespace boleto::bancos {

namespace {

// The barcode and the slip both take the nosso número with its two check digits from
// NumeroComDigitos, so they cannot disagree. The free field also carries the due date.
struct TboBanco409 : ArquivosIndisponiveis<TboBanco409> {
    static constexpr std::string_view Codigo = "409";
    static std::string GetNomeBanco() { return "UNIBANCO"; }

    static std::string CalcularDigitoNossoNumero(const TboTitulo& t) { return Texto(Modulo11(Num(t.NossoNumero, 10))); }

    // Nosso número, its digit and the "super digit" over "1" + both.
    static std::string NumeroComDigitos(const TboTitulo& t, std::string& superDigito) {
        const std::string n = Num(t.NossoNumero, 10) + CalcularDigitoNossoNumero(t);
        superDigito = Texto(Modulo11("1" + n));
        return n;
    }

    static std::string GetCampoLivreCodigoBarra(const TboTitulo& t) {
        int a, m, d;
        rtl::DecodeDate(t.DataVencimento, a, m, d);
        char data[8];
        // Writes the due date as year, month and day: 5 March 2025 gives "250305". The added 100
        // keeps the year part non-negative, and six digits plus the terminator fit the buffer.
        std::snprintf(data, sizeof data, "%02d%02d%02d", ((a % 100) + 100) % 100, m, d);
        std::string sd;
        const std::string n = NumeroComDigitos(t, sd);
        // 2 + 6 + 4 + 1 + 11 + 1 makes the 25 positions.
        return "04" + std::string(data) + Num(Conta(t).CodigoAgencia, 4) + Num(Conta(t).DigitoAgencia, 1) + n + sd;
    }

    static TextosBoleto FormatarBoleto(const TboTitulo& t, TextosBoleto x) {
        x.AgCod = Dir(Conta(t).CodigoAgencia, 4) + "-" + Num(Conta(t).DigitoAgencia, 1) + "/" +
                  Num(t.Cedente.CodigoCedente, 6) + "-" + Num(t.Cedente.DigitoCodigoCedente, 1);
        std::string sd;
        const std::string n = NumeroComDigitos(t, sd);
        x.NN = "1/" + n + "/" + sd;
        x.Cart = Esq(t.Carteira, 3);
        x.Esp = "DM";
        UsoT(t, x.Uso);
        return x;
    }
};

}  // namespace

void RegistrarTboBanco409() { RegisterClass(ClasseDeBanco<TboBanco409>("TboBanco409")); }

}  // namespace boleto::bancos
