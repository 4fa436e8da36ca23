#include "printing/fixed/ImpressaoGuiaTransitoLorvena.h"

#include "platform/rtl/Format.h"
#include "printing/fixed/ImpressaoFixa.h"

namespace printing {

namespace {

using namespace fixed;

// The guide frame block on lines 27 to 39 of the official guide.
constexpr CampoRodape kRodape[] = {
    {"G1", 27, 18, Campo::Notas},
    {"G2", 27, 58, Campo::Serie},
    {"G3", 27, 76, Campo::PesoPagina, kTexto, Todos, 15},
    {"G4", 27, 96, Campo::QuantidadePagina, kTexto, Todos, 9},
    {"G5", 27, 122, Campo::Temperatura},
    {"G6", 29, 28, Campo::PontoEmbarque, kTexto, Todos, 0, &Formulario::edtPontoEmbarque},
    {"G7", 29, 84, Campo::Remetente, kTexto, Todos, 0, &Formulario::edtRemetente},
    {"G8", 31, 28, Campo::Fixo, kTexto, Todos, 0, nullptr, Transfere::Marcada, "CARIMBO OFICIAL"},
    {"G9", 31, 84, Campo::Consignatario},
    {"G10", 32, 35, Campo::OrigemOuSif, kTexto, Todos, 0, &Formulario::edtEstabelecimentoOrigem},
    {"G11", 32, 86, Campo::Embarcador, kTexto, Todos, 0, &Formulario::edtEmbarcador},
    {"G12", 34, 33, Campo::MeioTransporte},
    {"G13", 34, 86, Campo::SoDiversos},
    {"G13", 34, 84, Campo::DestinoSemDiversos},
    {"G14", 35, 35, Campo::HoraLacreSempre},
    {"G15", 35, 84, Campo::LacreSif},
    {"G16", 37, 74, Campo::ViasSePositivas},
    {"G17", 39, 72, Campo::Cidade},
    {"G18", 39, 98, Campo::Dia, kData},
    {"G19", 39, 110, Campo::Mes, kData},
    {"G20", 39, 128, Campo::AnoAAAA, kData},
};

constexpr int kLargura = 126;  // of an observation line

constexpr Parametros kLorvena{
    .relatorio = Relatorio::ComposicaoImpressaoInteira,
    .partes = Partes::DigitadasOuBrescalo,
    .data = Data::EmissaoOuHoje,
    .corpo = {.primeiraLinha = 12,
              .N = 15,
              .descricao = 5,
              .peso = 76,
              .quantidade = 96,
              .larguraQuantidade = 9,
              .natureza = 115},
    .fechamento = Fechamento::Nenhum,
    .observacao = Observacao::Nenhuma,
    .rodape = kRodape,
};

// The observation is a line of asterisks, "Obs:" and the memo, in lines of
// 126: at the foot of every page that fills up, and on the last page from
// its last row down, the lines after the text filled with "X".
class GuiaLorvena : public ImpressaoFixa {
public:
    using ImpressaoFixa::ImpressaoFixa;

private:
    std::string memo_;   // trimmed
    std::string texto_;  // what is left of the observation text
    int linhas_ = 0;     // lines of the whole observation text

    void Monta() { texto_ = ReplicaTexto("*", kLargura) + "Obs:" + memo_; }

    void Inicio() override {
        memo_ = rtl::Trim(f.Memo1.Text);
        Monta();
        const int comprimento = static_cast<int>(rtl::Utf8Length(texto_));
        linhas_ = memo_.empty() ? 0 : (comprimento + kLargura - 1) / kLargura;
    }

    // At the foot of a page the rows fill up, then the text starts again.
    void AposLinha() override {
        if (linhas_ == 0 || linha - g.primeiraLinha != g.N - linhas_) return;
        while (rtl::Utf8Length(texto_) > 1) LinhaPreenchida(texto_, 5, kLargura);
        Monta();
    }

    // The 74 asterisks only when there is no observation.
    void LinhaFechamento() override {
        if (!memo_.empty() || linha - g.primeiraLinha >= g.N || linha == g.primeiraLinha) return;
        Imprime(linha, 5, ReplicaCaracter(u'*', 74), kData);
        ++linha;
    }

    void ImprimeObservacao() override {
        while (rtl::Utf8Length(memo_) >= 2 && linha - g.primeiraLinha < g.N) LinhaPreenchida(texto_, 5, kLargura);
    }
};

}  // namespace

void ImpressaoGuiaTransitoLorvena(TF_CertificadoInspecao*& Form) { GuiaLorvena(*Form, kLorvena).Imprime(); }

}  // namespace printing
