#pragma once
// The slip layouts are designed in pixels at 96 per inch, part by part. Each
// part is written down as a table of components (labels, memos, images and
// the thin rules of the boxes) that a reviewer can tick off against the
// design; these helpers turn such a table into the report layer's items.
#include <functional>
#include <span>

#include "platform/report/Report.h"

namespace boleto {

// Millimetres of a design length in pixels.
constexpr double Px(double pixels) { return pixels * 25.4 / 96.0; }

// Alignment and look of a text component.
enum Estilo : unsigned {
    kEsquerda = 0,
    kCentro = 1,
    kDireita = 2,
    kNegrito = 4,
    kOpaco = 8,  // white background that covers what lies below
};

struct Componente {
    enum Tipo { Rotulo, Memo, Imagem, ImagemEsticada, Horizontal, Vertical };
    Tipo tipo = Rotulo;
    const char* nome = "";                            // empty for the rules
    double left = 0, top = 0, width = 0, height = 0;  // pixels; a rule's length is its width or height
    double pontos = 8;
    unsigned estilo = kEsquerda;
    const char* texto = "";  // caption of a label, design lines of a memo
};

// A value label (8 pt unless given) and a box caption (6 pt, sized to its
// text, as the designer's auto-sized captions).
constexpr Componente Texto(const char* nome, double l, double t, double w, double h, double pt = 8,
                           unsigned estilo = kEsquerda, const char* texto = "") {
    return {Componente::Rotulo, nome, l, t, w, h, pt, estilo, texto};
}
constexpr Componente Legenda(const char* nome, double l, double t, const char* texto, double pt = 6) {
    return {Componente::Rotulo, nome, l, t, 0, 0, pt, kEsquerda, texto};
}
constexpr Componente Memo(const char* nome, double l, double t, double w, double h, double pt = 7,
                          const char* texto = "") {
    return {Componente::Memo, nome, l, t, w, h, pt, kEsquerda, texto};
}
// An image sized to its picture keeps the picture's proportions inside the box;
// a stretched one fills the box.
constexpr Componente Figura(const char* nome, double l, double t, double w, double h) {
    return {Componente::Imagem, nome, l, t, w, h, 0, kEsquerda, ""};
}
constexpr Componente FiguraEsticada(const char* nome, double l, double t, double w, double h) {
    return {Componente::ImagemEsticada, nome, l, t, w, h, 0, kEsquerda, ""};
}
// Thin rules: horizontal from x1 to x2 at y, vertical from y1 to y2 at x.
// Most have no name; the cut lines have the design's.
constexpr Componente RegraH(double y, double x1, double x2, const char* nome = "") {
    return {Componente::Horizontal, nome, x1, y, x2 - x1, 0, 0, kEsquerda, ""};
}
constexpr Componente RegraV(double x, double y1, double y2) {
    return {Componente::Vertical, "", x, y1, 0, y2 - y1, 0, kEsquerda, ""};
}

// Adds the components to the band, in the table's order (the later ones lie
// in front). `vertical` moves each design y before it is placed.
void AdicionarComponentes(report::Band& banda, std::span<const Componente> tabela,
                          const std::function<double(double)>& vertical = {});

}  // namespace boleto
