#pragma once
// Pieces shared by the bank classes: field widths, the common check-digit and
// free-field rules, the agency and bank-use texts, and the messages of banks
// that exchange no files.
#include <string>
#include <string_view>

#include "boleto/BancoRegistro.h"
#include "boleto/Campos.h"
#include "boleto/Cobranca.h"
#include "boleto/Modulos.h"
#include "boleto/Titulo.h"

namespace boleto::bancos {

// Field to n characters, right-aligned, filled with "0" (a longer text keeps its last characters).
inline std::string Num(std::string_view s, int n) { return AjustarCampo(s, n, false, '0'); }
// Right-aligned, blank fill.
inline std::string Dir(std::string_view s, int n) { return AjustarCampo(s, n, false, ' '); }
// Left-aligned, blank fill.
inline std::string Esq(std::string_view s, int n) { return AjustarCampo(s, n, true, ' '); }
// Left-aligned, "0" fill.
inline std::string EsqZero(std::string_view s, int n) { return AjustarCampo(s, n, true, '0'); }

inline char Dig(int d) { return static_cast<char>('0' + d); }
inline std::string Texto(int d) { return std::string(1, Dig(d)); }

// Without leading and trailing blanks and control characters.
std::string Aparado(std::string_view s);
// Characters `inicio` (1-based) to `inicio + n - 1` of a UTF-8 text.
std::string_view Trecho(std::string_view s, std::size_t inicio, std::size_t n);
// The current year's last two digits.
std::string AnoCorrente2();

inline const TboContaBancaria& Conta(const TboTitulo& t) { return t.Cedente.ContaBancaria; }

// Signatures of the bank-class operations, for a class declared in a header
// and defined in its unit.
using NomeDoBanco = std::string();
using RegraDoTitulo = std::string(const TboTitulo&);
using TextosDoBoleto = TextosBoleto(const TboTitulo&, TextosBoleto);

// Digit of a modulus-11 remainder r (top weight 7): 1 gives "P", 0 gives "0", any other 11 - r.
std::string DigitoPorResto(int r);

// M10 of agency[4] + wallet[3] + nosso número[10].
std::string DigitoDA(const TboTitulo& t);
// Remainder r of M11 (top weight 7) of wallet[2] + nosso número[11]; 1 gives "P", 0 "0", else 11 - r.
std::string DigitoDB(const TboTitulo& t);
// Agency[4] + wallet[3] + agreement[7] + nosso número[10] + the D-A digit.
std::string LivreFA(const TboTitulo& t);
// Agency[4] + wallet[2] + nosso número[11] + account[7] + "0".
std::string LivreFB(const TboTitulo& t);
// Agency[4] - agency digit / assignor code[7 or longer] - assignor digit.
std::string TextoTA(const TboTitulo& t);
// Width of the assignor code in T-A: 7, or the code's own length when longer.
int LarguraCedente(const TboTitulo& t);
// Slip texts of the banks that show agency[4] / assignor code[as in T-A] - digit and the
// first 11 characters of the nosso número[11] - DV, wallet[3], "DM" and U-7.
TextosBoleto TextosNossoNumero11(const TboTitulo& t, TextosBoleto x);

// Bank-use texts: trimmed, raw, or [7] when not blank (otherwise left as passed).
inline void UsoT(const TboTitulo& t, std::string& uso) { uso = Aparado(Conta(t).UsoBanco); }
inline void UsoR(const TboTitulo& t, std::string& uso) { uso = Conta(t).UsoBanco; }
void Uso7(const TboTitulo& t, std::string& uso);

[[noreturn]] void RemessaIndisponivel(std::string_view codigo, std::string_view nome);
[[noreturn]] void RetornoIndisponivel(std::string_view codigo, std::string_view nome);

// Banks that write and read no files and say so.
template <class Banco>
struct ArquivosIndisponiveis {
    static bool LerRetorno(TboCobranca&, const rtl::TStringList&) {
        RetornoIndisponivel(Banco::Codigo, Banco::GetNomeBanco());
    }
    static bool GerarRemessa(TboCobranca&, rtl::TStringList&) {
        RemessaIndisponivel(Banco::Codigo, Banco::GetNomeBanco());
    }
};

// Banks that write and read no files and quietly decline.
struct ArquivosIgnorados {
    static bool LerRetorno(TboCobranca&, const rtl::TStringList&) { return false; }
    static bool GerarRemessa(TboCobranca&, rtl::TStringList&) { return false; }
};

}  // namespace boleto::bancos
