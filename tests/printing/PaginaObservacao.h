#pragma once
// The observation on printed pages: texts made of lower-case words and
// digits without "x", so that its characters can be told from the labels,
// fill characters and frame fields around them.
#include <string>

#include "platform/lineprinter/Report.h"

namespace testsupport {

// n characters of words of two letters and three digits; with `quebras`, a
// line break after about every 60 characters instead of a blank.
std::string Observacao(int n, bool quebras = false);
// The observation's own characters of a text, in order.
std::string SoObservacao(const std::string& texto);
// Whether a print holds the observation's letters.
bool ImpressaoDaObservacao(const std::string& texto);
// Where a print of the observation lies over another print's character, or
// runs past the page; empty when nowhere.
std::string Sobreposicoes(const lineprinter::Report& report);
// The observation's characters in reading order: page, line, column.
std::string ObservacaoImpressa(const lineprinter::Report& report);

}  // namespace testsupport
