#include "printing/fixed/ImpressaoQuintara.h"

#include "platform/rtl/Format.h"
#include "printing/fixed/ImpressaoFixa.h"

namespace printing {

namespace {

using namespace fixed;

// The Lorvena frame block with the parties fixed at the start and the issue
// date; F1 shows the finished invoice in the block of an invoice break.
constexpr CampoRodape kRodapeCertificado[] = {
    {"F1", 24, 22, Campo::Notas, kTexto, Todos & ~QuebraNota},
    {"F1", 24, 22, Campo::NotaEmImpressao, kTexto, QuebraNota},
    {"F2", 24, 52, Campo::Serie},
    {"F3", 24, 76, Campo::PesoPagina, kTexto, Todos, 15},
    {"F4", 24, 97, Campo::QuantidadePagina, kTexto, Todos, 10},
    {"F5", 24, 116, Campo::Temperatura},
    {"F6", 26, 86, Campo::Remetente},
    {"F7", 27, 86, Campo::Consignatario},
    {"F8", 28, 86, Campo::Embarcador},
    {"F9", 29, 29, Campo::MeioTransporte},
    {"F10", 29, 86, Campo::Destino},
    {"F11", 30, 30, Campo::HoraLacreSempre},
    {"F12", 30, 86, Campo::NumeroLacre},
    {"F13", 31, 61, Campo::Vias},
    {"F14", 34, 76, Campo::Dia, kData},
    {"F15", 34, 86, Campo::Mes, kData},
    {"F16", 34, 126, Campo::AnoAA, kData},
};

constexpr Parametros kCertificado{
    .relatorio = Relatorio::ComposicaoComObservacao,
    .partes = Partes::DigitadasOuBrescalo,
    .data = Data::EmissaoOuServidor,
    .quebraPorNota = true,
    .corpo = {.primeiraLinha = 11, .N = 12, .descricao = 9, .peso = 76, .quantidade = 97, .natureza = 110},
    .colunaContinua = 124,
    .continua = Continua::AbaixoDoProduto,
    .fechamento = Fechamento::Nenhum,
    .observacao = Observacao::Nenhuma,
    .rodape = kRodapeCertificado,
};

constexpr int kLargura = 126;  // of an observation line

// The observation block closes an invoice's last page, or the page where
// only its room is left: a line of asterisks, "Obs:" with the memo and the
// order's observation, and lines of "X" down to the body's last line. The
// room is that of the row's own order, and a block that does not fit the
// body goes on on a new page after the frame block and "CONTINUA...": it
// never runs into the frame block, and no order's text is dropped.
class CertificadoQuintara : public ImpressaoFixa {
public:
    using ImpressaoFixa::ImpressaoFixa;

private:
    // The memo and the order's observation of the row under the cursor.
    std::string ObservacaoDaLinha() { return rtl::Trim(f.Memo1.Text + " " + Coluna("OBSERVACAO_CERTIFICADO")); }
    static std::string Texto(const std::string& observacao) {
        return ReplicaTexto("*", kLargura) + "Obs:" + observacao;
    }
    static int Linhas(const std::string& observacao) {
        if (observacao.empty()) return 0;
        const int comprimento = static_cast<int>(rtl::Utf8Length(Texto(observacao)));
        return (comprimento + kLargura - 1) / kLargura;
    }

    void AposLinha() override {
        // The text of the row just printed: the block belongs to its order.
        const std::string observacao = ObservacaoDaLinha();
        const int linhas = Linhas(observacao);
        if (linhas == 0) return;
        const bool soCabe = linha - g.primeiraLinha == g.N - linhas;
        const bool ultimaDaNota = f.Q_Relatorio.FieldByName("QTDE_ITEM_NOTA").AsInteger() == linhasDaNota;
        if (!soCabe && !ultimaDaNota) return;
        std::string texto = Texto(observacao);
        while (!texto.empty() || !Cheia()) {
            if (Cheia()) QuebraPagina(QuebraObservacao);  // "CONTINUA..." on the line below the body
            LinhaPreenchida(texto, 9, kLargura);
        }
    }

    // 126 asterisks after the last row, only without an observation.
    void LinhaFechamento() override {
        if (!ObservacaoDaLinha().empty() || linha - g.primeiraLinha >= g.N || linha == g.primeiraLinha) return;
        Imprime(linha, 9, ReplicaCaracter(u'*', kLargura), kTexto);
        ++linha;
    }
};

// The official transit guide's frame block, on lines 27 to 39.
constexpr CampoRodape kRodapeGuia[] = {
    {"G1", 27, 18, Campo::Notas, kTexto, Todos & ~QuebraNota},
    {"G1", 27, 18, Campo::NotaEmImpressao, kTexto, QuebraNota},
    {"G2", 27, 58, Campo::Serie},
    {"G3", 27, 76, Campo::PesoPagina, kTexto, Todos, 15},
    {"G4", 27, 96, Campo::QuantidadePagina, kTexto, Todos, 9},
    {"G5", 27, 122, Campo::Temperatura},
    {"G6", 29, 28, Campo::PontoEmbarque},
    {"G7", 29, 84, Campo::Remetente},
    {"G8", 31, 28, Campo::Fixo, kTexto, Todos, 0, nullptr, Transfere::Marcada, "CARIMBO OFICIAL"},
    {"G9", 31, 84, Campo::Consignatario},
    {"G10", 32, 35, Campo::OrigemOuSif},
    {"G11", 32, 86, Campo::Embarcador},
    {"G12", 34, 33, Campo::MeioTransporte},
    {"G13", 34, 86, Campo::SoDiversos},
    {"G13", 34, 84, Campo::DestinoSemDiversos},
    {"G14", 35, 35, Campo::HoraLacreSempre},
    {"G15", 35, 84, Campo::LacreSif},
    {"G16", 37, 74, Campo::Vias},
    {"G17", 39, 98, Campo::Dia, kData},
    {"G18", 39, 110, Campo::Mes, kData},
    {"G19", 39, 128, Campo::AnoAAAA, kData},
};

// The observation: a typed memo followed by " X" pairs, cut to 10 of its
// lines; "OBS:" then the memo's text 126 characters a line for the first
// five lines, the other lines left empty.
constexpr Parametros kGuia{
    .relatorio = Relatorio::Composicao,
    .recarregaPedidos = true,
    .partes = Partes::Brescalo,
    .data = Data::Hoje,
    .quebraPorNota = true,
    .corpo = {.primeiraLinha = 12,
              .N = 15,
              .descricao = 5,
              .peso = 76,
              .quantidade = 96,
              .larguraQuantidade = 9,
              .natureza = 115},
    .fechamento = Fechamento::MemoOuEspaco,
    .asteriscos = 74,
    .colunaAsteriscos = 5,
    .observacao = Observacao::LinhasMemo,
    .linhas = {.enchimento = 2016,
               .enchimentoSempre = false,
               .maximo = 10,
               .colunaRotulo = 5,
               .estiloRotulo = kTexto,
               .coluna = 9,
               .estilo = kData,
               .modo = LinhaMemo::PorPosicao,
               .largura = kLargura,
               .limite = 631},
    .rodape = kRodapeGuia,
};

}  // namespace

void ImpressaoCertificadoSanitarioQuintara(TF_CertificadoInspecao*& Form) {
    CertificadoQuintara(*Form, kCertificado).Imprime();
}

void ImpressaoGuiaTransitoQuintara(TF_CertificadoInspecao*& Form) { fixed::ImpressaoFixa(*Form, kGuia).Imprime(); }

}  // namespace printing
