/*
 * Turns rows of a design table into items of a report band, converting pixels to millimetres on
 * the way. Labels are sized and placed within their own case, because a caption's size comes from
 * its text; memos, images and rules share the placement after the switch.
 */
#include "boleto/layouts/Componentes.h"

#include "platform/report/Items.h"

namespace boleto {

namespace {

void Formatar(report::TextItem& item, const Componente& c) {
    item.TextFont.Name = "Arial";
    item.TextFont.Size = c.pontos;
    item.TextFont.Bold = (c.estilo & kNegrito) != 0;
    // Right wins if both alignment bits are set; neither bit means left.
    item.Align = (c.estilo & kDireita)  ? report::Alignment::Right
                 : (c.estilo & kCentro) ? report::Alignment::Center
                                        : report::Alignment::Left;
    if (c.estilo & kOpaco) item.Color = Qt::white;
}

}  // namespace

void AdicionarComponentes(report::Band& banda, std::span<const Componente> tabela,
                          const std::function<double(double)>& vertical) {
    // An empty std::function throws when called, so without a mapping y is passed through
    // unchanged.
    auto y = [&](double v) { return vertical ? vertical(v) : v; };
    for (const Componente& c : tabela) {
        // Every case must set this or continue: it is dereferenced after the switch.
        report::Item* item = nullptr;
        switch (c.tipo) {
        case Componente::Rotulo: {
            auto* l = banda.Add<report::Label>(c.nome);
            Formatar(*l, c);
            l->Caption = c.texto;
            // Measured with the font set by Formatar, and already in millimetres, so Px is not
            // applied.
            if (c.width <= 0) {  // a caption takes the size of its text
                l->Width = report::TextWidthMm(l->TextFont, l->Caption) + 0.2;
                l->Height = report::LineHeightMm(l->TextFont);
            } else {
                l->Width = Px(c.width);
                l->Height = Px(c.height);
            }
            l->Left = Px(c.left);
            l->Top = Px(y(c.top));
            continue;
        }
        case Componente::Memo: {
            auto* m = banda.Add<report::Memo>(c.nome);
            Formatar(*m, c);
            m->Text = c.texto;
            m->Stretch = false;  // lines beyond the box are not printed
            item = m;
            break;
        }
        case Componente::Imagem:
        case Componente::ImagemEsticada: {
            auto* i = banda.Add<report::Image>(c.nome);
            i->KeepAspect = c.tipo == Componente::Imagem;
            item = i;
            break;
        }
        case Componente::Horizontal: {
            auto* l = banda.Add<report::Line>(c.nome);
            l->Position = report::LinePosition::Top;
            item = l;
            break;
        }
        case Componente::Vertical: {
            auto* l = banda.Add<report::Line>(c.nome);
            l->Position = report::LinePosition::Left;
            item = l;
            break;
        }
        }
        item->Left = Px(c.left);
        item->Width = Px(c.width);
        const double top = y(c.top);
        item->Top = Px(top);
        // Both ends are mapped, not the height: if only positions from 100 on move down by 10, a
        // box from 90 to 110 becomes 30 high.
        item->Height = Px(y(c.top + c.height) - top);
    }
}

}  // namespace boleto
