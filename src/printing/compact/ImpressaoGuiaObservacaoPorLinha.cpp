#include "printing/compact/ImpressaoGuiaObservacaoPorLinha.h"

namespace printing::compact {

namespace {

constexpr int kColunaObservacao = 6;
const char* const kMarcaObservacao = "OBS : ";
const char* const kRecuo = "      ";  // the memo's text starts after the six columns of "OBS : "

}  // namespace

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
        QuebraSeCheia();
        if (i == 0 || linha == g.primeiraLinha) ImpF(linha, kColunaObservacao, kMarcaObservacao, kData);
        ImpF(linha, kColunaObservacao, kRecuo + memo[i], kData);
        ++linha;
    }
}

void ImpressaoGuiaObservacaoPorLinha::ImprimeRodape() {
    if (pg.regraDadosCertificado) {
        FormDataSet& dados = f.Q_Verifica_Imprime_Dados;
        if (dados.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1 &&
            dados.FieldByName("SOMA_FRETE_NOTA").AsFloat() == 0) {
            f.ImprimeRodapeGuiaSimplificado();
            return;
        }
    }
    (f.*pg.rodape)();
}

}  // namespace printing::compact
