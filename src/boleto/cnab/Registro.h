#pragma once
// Fixed-width records of the bank files as tables of fields. A layout is rows
// of data (position, width, format, source or target), so that each position
// can be checked against the bank's layout by reading the table; one writer
// builds a record from its table and one reader applies a table to a line.
#include "boleto/Cobranca.h"
#include "boleto/Titulo.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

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

enum class Formato {
    Fixo,     // the constant, exactly the field's width
    Alfa,     // left-aligned, filled with blanks
    Num,      // right-aligned, filled with "0"
    NumEsq,   // left-aligned, filled with "0"
    AlfaDir,  // right-aligned, filled with blanks
    Brancos,
    Zeros,
    DDMMYY,
    DDMMYYZeros,  // the date, or zeros when there is none (0)
    DDMMYYYY,
    DDMMYYYYZeros,
    HHMMSS,
    Valor,  // whole cents, rounded, filled with "0" to the width
};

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
        requires std::invocable<const F&, const Origem&> && std::convertible_to<F, TextoDe>
    Fonte(F f) : de(static_cast<TextoDe>(f)) {}
    template <class F>
        requires std::invocable<const F&, const Origem&> && std::convertible_to<F, DataDe>
    Fonte(F f) : de(static_cast<DataDe>(f)) {}
    template <class F>
        requires std::invocable<const F&, const Origem&> && std::convertible_to<F, ValorDe>
    Fonte(F f) : de(static_cast<ValorDe>(f)) {}
};

struct Campo {
    int Inicio;  // first position, counted from 1
    int Largura;
    Formato Forma;
    Fonte De = {};
};

// The record of `tamanho` characters that the table describes. The fields must
// follow one another from position 1 to `tamanho`; a table that does not is a
// fault of the layout and raises std::logic_error.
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
        requires std::convertible_to<F, ParaTexto>
    Alvo(F f) : para(static_cast<ParaTexto>(f)) {}
    template <class F>
        requires std::convertible_to<F, ParaInteiro>
    Alvo(F f) : para(static_cast<ParaInteiro>(f)) {}
    template <class F>
        requires std::convertible_to<F, ParaValor>
    Alvo(F f) : para(static_cast<ParaValor>(f)) {}
    template <class F>
        requires std::convertible_to<F, ParaData>
    Alvo(F f) : para(static_cast<ParaData>(f)) {}
};

struct Leitura {
    int Inicio;  // first position, counted from 1
    int Largura;
    Conversao Como;
    Alvo Para;
};

// Applies the table to the line, row by row. A field that does not convert
// raises rtl::EConvertError; the rows before it have been applied.
void LerRegistro(std::span<const Leitura> leituras, std::string_view linha, Destino destino);

// Characters `inicio` (from 1) to `inicio + largura - 1` of a line, clipped to it.
std::string_view Posicoes(std::string_view linha, int inicio, int largura);
// Length of a line in characters.
int Tamanho(std::string_view linha);

}  // namespace boleto::cnab
