#pragma once
// Small text routines the certificate layouts build their printed fields
// with. Lengths count 16-bit characters of the text, as the printed forms do;
// blank means the character of code 32 only.
#include <cstdint>
#include <string>

#include "printing/Control.h"

namespace printing {

// Blanks, as many as the width minus the length of the text as passed,
// followed by the text without its outer blanks. A longer text comes back
// whole; a text with outer blanks comes back shorter than the width.
std::string AlinhaDireita(const std::string& text, int width);

// The length of a text in 16-bit characters, and its first `count` of them
// (all of a shorter text, none when count is 0 or less).
int Comprimento(const std::string& text);
std::string PrimeirosCaracteres(const std::string& text, int count);

std::string TiraEspacos(const std::string& text);
std::string TiraEspacosEsquerda(const std::string& text);
std::string TiraEspacosDireita(const std::string& text);

// count copies; empty when count is 0 or less.
std::string ReplicaCaracter(char16_t character, int count);
std::string ReplicaTexto(const std::string& text, int count);

// "Janeiro" .. "Dezembro"; empty outside 1..12.
std::string NomeMes(int month);

struct DataHoraDecodificada {
    std::uint16_t Ano = 0;
    std::uint16_t Mes = 0;
    std::uint16_t Dia = 0;
    std::uint16_t Hora = 0;
    std::uint16_t Minuto = 0;
    std::uint16_t Segundo = 0;
    std::uint16_t Milissegundo = 0;
};

void DecodificaDataHora(DataHoraDecodificada& result, double dateTime);

// Widens the text to the width with blanks after its word gaps, from the
// left; a text of the width or longer is cut to it; a text without blanks
// comes back as it is.
std::string JustificaTexto(const std::string& text, int width);

// 0 when the control still shows its own name; else ValorTexto of its text.
double ValorControle(const TControl& control);

// The number in a typed text: its digits and its first decimal separator,
// negative when the text begins with "-"; 0 when it holds no digit.
double ValorTexto(const std::string& text);

// Carriage returns and line feeds among the first n characters become
// blanks, n being the length of the text without its outer characters of
// code 32 or less; the length of the text does not change.
std::string TrocaQuebraLinha(const std::string& text);

}  // namespace printing
