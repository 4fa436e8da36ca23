#include "printing/compact/ImpressaoGuiaObservacaoPorLinha.h"

#include <algorithm>

#include "platform/rtl/Format.h"
#include "printing/ObservacaoCortada.h"
#include "printing/RodapeGuia.h"

namespace printing::compact {

namespace {

constexpr int kColunaObservacao = 6;
const char* const kMarcaObservacao = "OBS : ";
const char* const kRecuo = "      ";  // the memo's text starts after the six columns of "OBS : "

}  // namespace

// The reduced block starts higher than the full one: the body ends on the
// line above it, and what does not fit goes on on the next page.
void ImpressaoGuiaObservacaoPorLinha::AjustaGeometria(Geometria& geometria) {
    if (pg.quebraPagina && RodapeReduzido())
        geometria.N = std::min(geometria.N, PrimeiraLinhaRodapeGuiaSimplificado() - geometria.primeiraLinha);
}

bool ImpressaoGuiaObservacaoPorLinha::RodapeReduzido() {
    if (!pg.regraDadosCertificado) return false;
    FormDataSet& dados = f.Q_Verifica_Imprime_Dados;
    return dados.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1 &&
           dados.FieldByName("SOMA_FRETE_NOTA").AsFloat() == 0;
}

bool ImpressaoGuiaObservacaoPorLinha::CheiaDeProdutos() const {
    return pg.quebraPagina && ImpressaoCompacta::CheiaDeProdutos();
}

void ImpressaoGuiaObservacaoPorLinha::QuebraSeCheia() {
    if (pg.quebraPagina && linha - g.primeiraLinha == g.N) QuebraPagina(false);
}

void ImpressaoGuiaObservacaoPorLinha::FimDoCorpo() {
    const std::vector<std::string> memo = f.Memo1.Lines();
    // The closing line under the rows, when something follows it or the page has room.
    if (!memo.empty() || linha - g.primeiraLinha < g.N) {
        QuebraSeCheia();
        if (linha != g.primeiraLinha) {
            ImpF(linha, p.colunaObservacao, ReplicaCaracter(u'*', p.W), kData);
            ++linha;
        }
    }
    for (std::size_t i = 0; i < memo.size(); ++i) {
        if (!pg.quebraPagina && pg.ultimaLinha > 0 && linha > pg.ultimaLinha) break;
        QuebraSeCheia();
        if (i == 0 || linha == g.primeiraLinha) ImpF(linha, kColunaObservacao, kMarcaObservacao, kData);
        ImpF(linha, kColunaObservacao, kRecuo + memo[i], kData);
        ++linha;
    }
}

// The memo's lines start below the rows and the closing line; on a guide that
// never breaks its page, those past the body's last line have no room.
std::vector<ObservacaoCortada> ImpressaoGuiaObservacaoPorLinha::ObservacoesCortadas() {
    std::vector<ObservacaoCortada> cortes;
    if (pg.observacaoPedidoNoRodape) cortes = ObservacoesPedidoCortadas(f);
    if (pg.quebraPagina || pg.ultimaLinha == 0) return cortes;
    const std::int64_t pedido = f.Q_Relatorio.FieldByName("SEQUENCIAL_PEDIDO").AsInteger();
    // The memo may carry the first order's observation after the typed text.
    std::string digitada = f.Memo1.Text;
    std::string doPedido;
    if (pg.pedidoNoMemo) {
        doPedido = rtl::Trim(f.Q_Relatorio.FieldByName("OBSERVACAO_CERTIFICADO").AsString());
        const std::string memo = rtl::Trim(f.Memo1.Text);
        if (!doPedido.empty() && memo.size() >= doPedido.size() &&
            memo.compare(memo.size() - doPedido.size(), doPedido.size(), doPedido) == 0)
            digitada = memo.substr(0, memo.size() - doPedido.size());
        else doPedido.clear();
    }
    int linhas = 0;
    for (; !f.Q_Relatorio.Eof(); f.Q_Relatorio.Next()) ++linhas;
    f.Q_Relatorio.First();
    const std::vector<std::string> memo = f.Memo1.Lines();
    int l = g.primeiraLinha + linhas;
    if ((!memo.empty() || linhas < g.N) && l != g.primeiraLinha) ++l;
    std::string impresso;
    for (std::size_t i = 0; i < memo.size() && l <= pg.ultimaLinha; ++i, ++l) impresso += memo[i] + " ";
    cortes.insert(cortes.begin(),
                  CorteDaObservacao(pedido, digitada, doPedido, CaracteresDeixados(f.Memo1.Text, impresso)));
    return cortes;
}

void ImpressaoGuiaObservacaoPorLinha::ImprimeRodape() {
    if (RodapeReduzido()) f.ImprimeRodapeGuiaSimplificado();
    else (f.*pg.rodape)();
}

}  // namespace printing::compact
