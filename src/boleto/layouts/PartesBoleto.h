#pragma once
// The four parts of a slip and the boxes that the payer's receipt, the
// registration copy and the compensation part share. Their components carry
// one name each, the part's suffix after a common stem ("txtNossoNumero",
// "txtNossoNumero2", "txtNossoNumero3", "txtNossoNumeroEntrega").
#include <span>
#include <string>
#include <string_view>

#include "boleto/layouts/Componentes.h"
#include "platform/report/Report.h"

namespace boleto {

enum class ParteDoBoleto { Entrega, Recibo, Ficha, Compensacao };

// "Entrega", "", "2" or "3".
const char* SufixoDaParte(ParteDoBoleto parte);
// The name of a component in a part: stem and suffix, except for the few
// components the design names otherwise (the CIP box and the mora caption).
std::string NomeNaParte(std::string_view stem, ParteDoBoleto parte);

class TRelatorioBoleto;

// A rule of the shared boxes that a layout moves (the vertical one at x, or
// the horizontal one at y, goes to `para`) or leaves out (`para` below 0).
struct MudancaRegra {
    Componente::Tipo tipo;
    double em;
    double para;
};

// Adds the shared boxes, with their captions and rules, at the rows of the
// part (the registration copy's rows are a few pixels higher, the receipt's
// first rows one pixel).
void AdicionarCaixas(report::Band& banda, ParteDoBoleto parte, std::span<const MudancaRegra> regras = {});
// The header below the logos and the bank-name label (the bank-code box with
// its rules and the title area), and the part's foot (the cheque lines, the
// mechanical-authentication caption, the bars, the cut line).
void AdicionarCabecalho(report::Band& banda, ParteDoBoleto parte);
void AdicionarRodape(report::Band& banda, ParteDoBoleto parte);
// Header, boxes and foot of the receipt, the registration copy or the
// compensation part.
void AdicionarParte(report::Band& banda, ParteDoBoleto parte, std::span<const MudancaRegra> regras = {});
// The delivery receipt's boxes, captions, fixed texts and rules.
void AdicionarEntrega(report::Band& banda);

// A difference of a layout from the shared boxes, for the component of that
// stem in each part that has it: its column, size, font, caption, or its
// absence. A negative number keeps what the box had.
struct Mudanca {
    const char* stem;
    double left = -1, width = -1, height = -1, pontos = -1;
    const char* texto = nullptr;
    bool remover = false;
};
void AplicarNasCaixas(TRelatorioBoleto& relatorio, std::span<const Mudanca> mudancas);

}  // namespace boleto
