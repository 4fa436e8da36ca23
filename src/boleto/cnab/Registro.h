#pragma once
// Fixed-width records of the bank files as tables of fields. A layout is rows
// of data (position, width, format, source or target), so that each position
// can be checked against the bank's layout by reading the table; one writer
// builds a record from its table and one reader applies a table to a line.
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "boleto/Cobranca.h"
#include "boleto/Titulo.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

namespace boleto::cnab {

// The bank a layout writes and reads for: its code in the bank checks, code
// and name in the messages.
struct BancoDoArquivo {
    std::string_view Codigo;
    std::string_view Nome;
};

// What a remittance record is written from.
struct Origem {
    const TboCobranca& Cobranca;
    const TboTitulo& Titulo;  // the record's title; the first title for headers and trailers
    int Indice = 0;           // index of Titulo in the collection's list
    int Linhas = 0;           // lines already in the file when the record is built
};

// A remittance carries exactly what the titles say or is not written: the
// formats marked "refuses" raise RemessaRecusada rather than cut, pad over or
// invent a value.
enum class Formato {
    Fixo,         // the constant, exactly the field's width
    Alfa,         // left-aligned, filled with blanks
    Num,          // digits, right-aligned, filled with "0"; refuses other characters and more digits than
                  // the width (leading zeros aside)
    NumPontuado,  // a CPF or CNPJ: Num after its dots, hyphen and solidus are dropped
    NumEsq,       // digits, left-aligned, filled with "0"; refuses as Num
    AlfaDir,      // right-aligned, filled with blanks
    Brancos,
    Zeros,
    // The dates refuse a year their digits cannot carry: two digits read back
    // as 1970 to 2069, four end at 9999.
    DDMMYY,       // refuses a title's missing date (0)
    DDMMYYZeros,  // the date, or zeros when there is none (0)
    DDMMYYYY,     // refuses a title's missing date (0)
    DDMMYYYYZeros,
    HHMMSS,
    Valor,  // whole cents, rounded, filled with "0" to the width; refuses a negative amount and one wider
};

// Whose value a field carries: the record's title, or the file's own (its
// number and date, counts and sequences).
enum class Dono { Titulo, Arquivo };

using TextoDe = std::string (*)(const Origem&);
using DataDe = rtl::TDateTime (*)(const Origem&);
using ValorDe = rtl::Currency (*)(const Origem&);

// Where a field's value comes from: a constant, or a routine of the record's
// origin returning text, a date or an amount. Built from a string literal, a
// routine or a lambda without captures.
struct Fonte {
    std::variant<std::monostate, const char*, TextoDe, DataDe, ValorDe> de;

    Fonte() = default;
    Fonte(const char* constante) : de(constante) {}
    template <class F>
    requires std::invocable<const F&, const Origem&> && std::convertible_to<F, TextoDe> Fonte(F f)
        : de(static_cast<TextoDe>(f)) {}
    template <class F>
    requires std::invocable<const F&, const Origem&> && std::convertible_to<F, DataDe> Fonte(F f)
        : de(static_cast<DataDe>(f)) {}
    template <class F>
    requires std::invocable<const F&, const Origem&> && std::convertible_to<F, ValorDe> Fonte(F f)
        : de(static_cast<ValorDe>(f)) {}
};

struct Campo {
    int Inicio;  // first position, counted from 1
    int Largura;
    Formato Forma;
    Fonte De = {};
    const char* Nome = nullptr;  // how a refusal names the field; required where the format refuses
    Dono Pertence = Dono::Titulo;
};

// A value a remittance field cannot carry exactly.
class RemessaRecusada : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// The record of `tamanho` characters that the table describes. The fields must
// follow one another from position 1 to `tamanho`, and every field whose
// format refuses must have a name; a table that does not is a fault of the
// layout and raises std::logic_error. A value the record cannot carry raises
// RemessaRecusada naming the field and, for a title's field, the title.
std::string MontarRegistro(std::span<const Campo> campos, int tamanho, const Origem& origem);

// Where a read field goes.
struct Destino {
    TboCobranca& Cobranca;
    TboTitulo& Titulo;
};

enum class Conversao {
    Texto,            // the characters as they stand
    Aparado,          // without blanks around
    Inteiro,          // a whole number (blanks in front allowed)
    InteiroAparado,   // a whole number, blanks around allowed
    InteiroOpcional,  // a whole number; blanks alone give 0
    Centavos,         // a whole number of cents
    CentavosAparado,  // the same, blanks around allowed
    DDMMYY,           // a valid date, two-digit year: above 69 is 19YY, else 20YY
    DDMMYYOpcional,   // the same; all zeros or all blanks mean no date (0)
    DDMMYYYY,
    DDMMYYYYOpcional,
};

using ParaTexto = void (*)(Destino&, std::string);
using ParaInteiro = void (*)(Destino&, int);
using ParaValor = void (*)(Destino&, rtl::Currency);
using ParaData = void (*)(Destino&, rtl::TDateTime);

struct Alvo {
    std::variant<ParaTexto, ParaInteiro, ParaValor, ParaData> para;

    template <class F>
    requires std::convertible_to<F, ParaTexto> Alvo(F f) : para(static_cast<ParaTexto>(f)) {}
    template <class F>
    requires std::convertible_to<F, ParaInteiro> Alvo(F f) : para(static_cast<ParaInteiro>(f)) {}
    template <class F>
    requires std::convertible_to<F, ParaValor> Alvo(F f) : para(static_cast<ParaValor>(f)) {}
    template <class F>
    requires std::convertible_to<F, ParaData> Alvo(F f) : para(static_cast<ParaData>(f)) {}
};

struct Leitura {
    int Inicio;  // first position, counted from 1
    int Largura;
    Conversao Como;
    Alvo Para;
    const char* Nome = nullptr;  // how a refusal names the field; required for numbers and dates
};

// Applies the table to line `numero` (from 1) of a return, row by row. The
// numbers and dates of a return hold digits only: a field that does not
// convert raises rtl::EConvertError naming the line, the field, its positions
// and the text found; the rows before it have been applied.
void LerRegistro(std::span<const Leitura> leituras, std::string_view linha, int numero, Destino destino);

// A count the file keeps of itself (a record's sequence, a trailer's count of
// records), at `inicio`..`inicio + largura - 1` of line `numero` (from 1): one
// that is not digits is refused as LerRegistro refuses it, and one that is
// not `esperado` raises "linha 9, quantidade de registros do lote (posições
// 18-23): 10, mas o lote tem 8", `real` being what follows "mas".
void ConferirContagem(std::string_view linha, int numero, int inicio, int largura, const char* nome, int esperado,
                      const std::string& real);

// Characters `inicio` (from 1) to `inicio + largura - 1` of a line, clipped to it.
std::string_view Posicoes(std::string_view linha, int inicio, int largura);
// Length of a line in characters.
int Tamanho(std::string_view linha);

}  // namespace boleto::cnab
