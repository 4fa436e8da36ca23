#pragma once
// Which layout prints a title, and the parts of the slip output that tests
// look at on their own.
#include <memory>
#include <string>

#include "boleto/Titulo.h"
#include "boleto/layouts/RelatorioBoleto.h"

namespace boleto {

enum class TLayoutBoleto { Boleto, Boleto104, Boleto021, BoletoSemRegistro };

// Bank 399 without registration, then 104, then 021; every other title (399
// registered included) prints with the default layout.
TLayoutBoleto EscolherLayout(const TboTitulo& titulo);

// The chosen layout, created and filled; the caller owns it.
std::unique_ptr<TRelatorioBoleto> CriarLayoutPreenchido(TboTitulo& titulo);

// "Tit" + nosso número + document number (without the characters a file name
// cannot hold) + the 14 digits of the current date and time + ".pdf".
std::string GerarNomeArquivoPDF(const TboTitulo& titulo);

// Points the layout at the first installed printer whose name holds "PDF"
// (in any case); without one the layout keeps its printer.
void SelecionarImpressoraPDF(report::Report& relatorio);

}  // namespace boleto
