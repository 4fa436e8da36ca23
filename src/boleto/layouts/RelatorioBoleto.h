#pragma once
// What the four slip layouts share: one A4 portrait page with four parts, the
// delivery receipt (title band), the payer's receipt and the registration copy
// (printed once each after it) and the compensation part (summary band), and
// the lookup of their components by the design's names.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/report/Items.h"
#include "platform/report/Report.h"

namespace boleto {

class TRelatorioBoleto : public report::Report {
public:
    // Heights of the four parts, in pixels.
    TRelatorioBoleto(double entrega, double recibo, double ficha, double compensacao);

    report::Band& QRBandComprovanteEntrega() { return Title; }
    report::Band& QRSubDetail1() { return *recibo_; }
    report::Band& QRFichaRegistro() { return *ficha_; }
    report::Band& bandDetalhe() { return Summary; }

    // Components by their exact name; raise when the layout has none of that
    // name (or of another kind).
    report::Label& Rotulo(std::string_view nome) const;
    report::Memo& Memo(std::string_view nome) const;
    report::Image& Imagem(std::string_view nome) const;
    report::Item& Componente(std::string_view nome) const;
    bool Existe(std::string_view nome) const;

    // Moves and sizes a component, in design pixels; what is not given stays.
    void Posicionar(std::string_view nome, std::optional<double> left, std::optional<double> top,
                    std::optional<double> width = {}, std::optional<double> height = {});
    // Moves a component in front of, or behind, the others of its part.
    void BringToFront(const report::Item& item);
    void SendToBack(const report::Item& item);
    // Takes a component out of the layout.
    void Remover(std::string_view nome);

private:
    report::Band& BandaDe(const report::Item& item);
    report::Item* Achar(std::string_view nome) const;
    template <class T>
    T& Tipado(std::string_view nome) const;

    report::Band* recibo_;
    report::Band* ficha_;
    // A fill looks up some two hundred components among a thousand: by name,
    // built again whenever the number of components changed.
    mutable std::unordered_map<std::string, report::Item*> indice_;
    mutable std::size_t itensIndexados_ = 0;
};

}  // namespace boleto
