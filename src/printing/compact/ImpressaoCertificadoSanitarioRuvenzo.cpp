#include "printing/compact/ImpressaoCertificadoSanitarioRuvenzo.h"

#include <QString>

#include "platform/rtl/Format.h"
#include "printing/Caixas.h"
#include "printing/ObservacaoCortada.h"
#include "printing/RodapeGuia.h"
#include "printing/compact/ImpressaoCompacta.h"

namespace printing {

namespace {

using namespace compact;

// The column base moves ten columns left under "METODO_C".
constexpr Geometria GeometriaRuvenzo(int B) {
    return {.B = B,
            .primeiraLinha = 12,
            .N = 10,
            .descricao = B + 20,
            .peso = B + 98,
            .quantidade = B + 117,
            .larguraQuantidade = 12,
            .natureza = B + 137,
            .colunaContinua = B + 140};
}

constexpr Parametros kRuvenzo{
    .marcadorLotes = "/*PRG# 6111*/",
    .partes = Partes::PrimeiraLinha,
    .escolha = Escolha::PorMetodoC,
    .geometria = GeometriaRuvenzo(0),
    .alternativa = GeometriaRuvenzo(-10),
    .continua = Continua::UltimoProduto,
};

constexpr int kLargura = 126;  // characters of the memo per observation line

// The body ends with a mark of its own, one closing line and at most three
// lines of the memo; the frame block is the form's.
class Ruvenzo final : public ImpressaoCompacta {
public:
    using ImpressaoCompacta::ImpressaoCompacta;

private:
    void FimDoCorpo() override {
        // A mark of the layout's own: beside the kind of volume, never over it.
        if (produtos >= 10) ImprimeMarca(rd, linhaUltimoProduto, g.B + 140, "FINALIZADO   ", kTexto);

        if (!f.Memo1.Lines().empty() || linha - g.primeiraLinha < g.N) {
            if (CheiaDeProdutos()) QuebraPagina(true);
            if (linha != g.primeiraLinha) {
                ImpF(linha, g.B + 15, ReplicaCaracter(u'*', 89), kData);
                ++linha;
            }
        }

        // Pieces of the memo as typed, from positions 1, 127 and 253; the
        // trimmed length decides how many.
        const QString memo = QString::fromStdString(f.Memo1.Text);
        const auto comprimento = QString::fromStdString(rtl::Trim(f.Memo1.Text)).size();
        const int limites[] = {1, kLargura, 2 * kLargura + 1};
        for (int k = 0; k < 3 && comprimento > limites[k]; ++k) {
            if (CheiaDeProdutos()) QuebraPagina(true);
            const std::string pedaco = memo.mid(kLargura * k, kLargura).toStdString();
            ImpF(linha, g.B + 15, f.TrocaQuebraLinha(rtl::Trim(pedaco)));
            ++linha;
        }
    }

    // The three pieces hold 378 characters of the memo; under "METODO_C"
    // the frame block prints the orders' observations in two pieces of 82.
    std::vector<ObservacaoCortada> ObservacoesCortadas() override {
        const QString memo = QString::fromStdString(f.Memo1.Text);
        const auto comprimento = QString::fromStdString(rtl::Trim(f.Memo1.Text)).size();
        const int limites[] = {1, kLargura, 2 * kLargura + 1};
        int k = 0;
        while (k < 3 && comprimento > limites[k]) ++k;
        std::vector<ObservacaoCortada> cortes{
            CorteDaObservacao(f.Q_Relatorio.FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), f.Memo1.Text, {},
                              CaracteresDeixados(f.Memo1.Text, memo.left(kLargura * k).toStdString()))};
        for (const ObservacaoCortada& c : ObservacoesPedidoCortadas(f)) cortes.push_back(c);
        return cortes;
    }

    void ImprimeRodape() override { f.ImprimeRodapeCertificadoRuvenzo(); }
};

}  // namespace

void ImpressaoCertificadoSanitarioRuvenzo(TF_CertificadoInspecao*& Form) { Ruvenzo(*Form, kRuvenzo).Imprime(); }

}  // namespace printing
