/*
 * Sets up a page of four bands and finds, moves and removes their components by name. Lookups go
 * through Achar, which keeps an index over the bands' item lists, and Tipado adds the check of the
 * kind. The bands own the components, so a reference handed out here is good only until that
 * component is removed.
 */
#include "boleto/layouts/RelatorioBoleto.h"

#include <algorithm>

#include "boleto/layouts/Componentes.h"
#include "platform/rtl/Exceptions.h"

namespace boleto {

// Paper and margins are in millimetres, leaving 190 mm of width; the band heights come in design
// pixels and pass through Px.
TRelatorioBoleto::TRelatorioBoleto(double entrega, double recibo, double ficha, double compensacao) {
    PaperWidth = 210;
    PaperHeight = 297;
    MarginTop = 5;
    MarginLeft = MarginRight = 10;
    MarginBottom = 0;
    Title.Name = "QRBandComprovanteEntrega";
    Title.Height = Px(entrega);
    recibo_ = &AddSubDetail("QRSubDetail1");
    recibo_->Height = Px(recibo);
    ficha_ = &AddSubDetail("QRFichaRegistro");
    ficha_->Height = Px(ficha);
    Summary.Name = "bandDetalhe";
    Summary.Height = Px(compensacao);
}

report::Item* TRelatorioBoleto::Achar(std::string_view nome) const {
    const report::Band* bandas[] = {&Title, recibo_, ficha_, &Summary};
    std::size_t itens = 0;
    for (const report::Band* b : bandas) itens += b->Items.size();
    // The total count is the only sign of change, so renaming a component after a lookup does not
    // refresh the index. On duplicate names emplace keeps the first, in the band order above.
    if (itens != itensIndexados_) {  // components added or taken out since the index was built
        indice_.clear();
        itensIndexados_ = itens;
        for (const report::Band* b : bandas)
            for (const auto& item : b->Items)
                if (!item->Name.empty()) indice_.emplace(item->Name, item.get());
    }
    const auto it = indice_.find(std::string(nome));
    return it == indice_.end() ? nullptr : it->second;
}

// The cast of a null pointer is null too, so an absent name and a component of another kind end in
// the same exception.
template <class T>
T& TRelatorioBoleto::Tipado(std::string_view nome) const {
    auto* item = dynamic_cast<T*>(Achar(nome));
    if (!item) throw rtl::Exception("O boleto não tem o componente " + std::string(nome));
    return *item;
}

report::Label& TRelatorioBoleto::Rotulo(std::string_view nome) const { return Tipado<report::Label>(nome); }
report::Memo& TRelatorioBoleto::Memo(std::string_view nome) const { return Tipado<report::Memo>(nome); }
report::Image& TRelatorioBoleto::Imagem(std::string_view nome) const { return Tipado<report::Image>(nome); }
report::Item& TRelatorioBoleto::Componente(std::string_view nome) const { return Tipado<report::Item>(nome); }

// An absent value differs from zero: zero is a real position and is applied.
void TRelatorioBoleto::Posicionar(std::string_view nome, std::optional<double> left, std::optional<double> top,
                                  std::optional<double> width, std::optional<double> height) {
    report::Item& item = Componente(nome);
    if (left) item.Left = Px(*left);
    if (top) item.Top = Px(*top);
    if (width) item.Width = Px(*width);
    if (height) item.Height = Px(*height);
}

bool TRelatorioBoleto::Existe(std::string_view nome) const { return Achar(nome) != nullptr; }

// Searches by address, not by name, so unnamed components are found as well.
report::Band& TRelatorioBoleto::BandaDe(const report::Item& item) {
    report::Band* bandas[] = {&Title, recibo_, ficha_, &Summary};
    for (report::Band* b : bandas)
        if (std::any_of(b->Items.begin(), b->Items.end(), [&](const auto& i) { return i.get() == &item; })) return *b;
    throw rtl::Exception("O componente " + item.Name + " não pertence ao boleto");
}

void TRelatorioBoleto::BringToFront(const report::Item& item) { BandaDe(item).BringToFront(&item); }
void TRelatorioBoleto::SendToBack(const report::Item& item) { BandaDe(item).SendToBack(&item); }

void TRelatorioBoleto::Remover(std::string_view nome) {
    report::Item* item = Achar(nome);
    if (!item) return;
    // Erasing destroys the component, so the index must drop its pointer first. The zeroed count
    // forces a rebuild even if another component is added before the next lookup.
    indice_.clear();
    itensIndexados_ = 0;
    auto& itens = BandaDe(*item).Items;
    std::erase_if(itens, [item](const auto& i) { return i.get() == item; });
}

}  // namespace boleto
