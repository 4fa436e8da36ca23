#include "printing/compact/ImpressaoGuiaTransitoGualtroPerdanos.h"

#include "printing/RodapeGuia.h"
#include "printing/compact/ImpressaoGuiaObservacaoPorLinha.h"

namespace printing {

namespace {

using namespace compact;
using C = CampoGuia;

// ImprimeRodapeGuiaGualtroPerdanos: the Gualtro block field for field, on
// absolute lines and columns, with the guide's page totals, its parties and
// its issue date. Field, under "METODO_C", otherwise (and the "S.I.F." of
// the list otherwise).
constexpr CampoRodapeGuiaCompleto kRodape[] = {
    {"invoices", C::Notas, {24, 20}, {24, 20}},
    {"series", C::Serie, {24, 50}, {24, 50}},
    {"weight total", C::Peso, {24, 68}, {24, 68}},
    {"quantity total", C::Quantidade, {24, 91}, {24, 91}},
    {"temperature", C::Temperatura, {24, 107}, {24, 107}},
    {"embarkation point", C::PontoEmbarque, {26, 21}, {26, 21}},
    {"sender", C::RemetenteGuardado, {26, 84}, {26, 84}},
    {"brand", C::Marca, {27, 20}, {27, 20}},
    {"consignee", C::ConsignatarioGuardado, {27, 85}, {27, 85}},
    {"origin", C::Origem, {28, 22}, {28, 22}},
    {"plant SIF numbers", C::Sifs, {28, 47}, {28, 33}, {28, 28}},
    {"shipper", C::EmbarcadorGuardado, {28, 84}, {28, 84}},
    {"transport", C::Transporte, {29, 20}, {29, 20}},
    {"destination", C::Destino, {29, 79}, {29, 79}},
    {"seal number", C::NumeroLacre, {30, 83}, {30, 83}},
    {"seal time", C::HoraLacre, {30, 31}, {30, 31}},
    {"copies", C::ViasSePositivas, {31, 55}, {31, 59}},
    {"order observation", C::ObservacaoPedido, {32, 10}, {}},
    {"city", C::Cidade, {34, 20}, {35, 40}},
    {"day", C::Dia, {34, 70}, {35, 81}},
    {"month", C::Mes, {34, 90}, {35, 91}},
    {"year", C::AnoAA, {34, 115}, {}},
    {"year", C::AnoAAAA, {}, {36, 120}},
};

// The parties and issue date come from the form's edits or the first row;
// the column base is -5, the body's columns are given absolute.
// clang-format off
constexpr ParametrosGuiaPorLinha kGualtroPerdanos{
    .compacta = {.partes = Partes::Guardadas,
                 .geometria = {.B = -5, .primeiraLinha = 11, .N = 12, .descricao = 2, .peso = 68, .quantidade = 92,
                               .natureza = 108},
                 .continua = Continua::Nenhum,
                 .W = 76,  // the closing line's asterisks, at column 2
                 .colunaObservacao = 2},
    .observacaoPedidoNoRodape = true,
};
// clang-format on

class GuiaGualtroPerdanos : public ImpressaoGuiaObservacaoPorLinha {
public:
    using ImpressaoGuiaObservacaoPorLinha::ImpressaoGuiaObservacaoPorLinha;

protected:
    void ImprimeRodape() override { ImprimeRodapeGuiaGualtroPerdanos(); }

private:
    void ImprimeRodapeGuiaGualtroPerdanos() {
        int absoluta = 0;  // columns are given as printed
        EstadoRodapeGuia estado{absoluta,      pesoPagina, quantidadePagina, dataEmissao,
                                consignatario, remetente,  embarcador};
        ImprimeRodapeGuiaCompleto(f, kRodape, estado);
    }
};

}  // namespace

void ImpressaoGuiaTransitoGualtroPerdanos(TF_CertificadoInspecao*& Form) {
    GuiaGualtroPerdanos(*Form, kGualtroPerdanos).Imprime();
}

}  // namespace printing
