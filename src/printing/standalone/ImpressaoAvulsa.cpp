#include "printing/standalone/ImpressaoAvulsa.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "printing/Caixas.h"

namespace printing::standalone {

namespace {

// Observation lines are this wide, the last piece of the text and the lines
// after it padded with "X" so that nothing can be added by hand.
constexpr int kLarguraObservacao = 126;

}  // namespace

ImpressaoAvulsa::ImpressaoAvulsa(TF_CertificadoInspecaoAvulsa& form, const Geometria& geometria)
    : f(form), rd(form.RDprint1), g(geometria) {}

void ImpressaoAvulsa::Imprime() {
    observacao_ = rtl::Trim(f.Memo1.Text);
    if (!observacao_.empty()) observacao_ = g.prefixoObservacao + observacao_;
    consignatario_ = f.Edit2.Text;
    destino_ = f.Edit4.Text;
    remetente_ = f.Edit13.Text;
    embarcador_ = f.Edit15.Text;
    f.Q_Certificado_Avulsa.First();
    linha_ = g.primeiraLinha;

    Itens();
    LinhaAsteriscos();
    // A page filled by the items and the asterisks leaves the observation to
    // the next one: the text is never dropped.
    if (!observacao_.empty() || Corpo() < g.M) Observacao();
    ImprimeRodape();
}

void ImpressaoAvulsa::Itens() {
    FormDataSet& q = f.Q_Certificado_Avulsa;
    while (!q.Eof()) {
        // Every page another page follows carries "CONTINUA...".
        if (Corpo() == g.N) QuebraPagina();
        const double peso = q.FieldByName("PESO").AsFloat();
        const double volume = q.FieldByName("VOLUME").AsFloat();
        ImprimeNasCaixas(rd,
                         {{linha_, g.descricao, q.FieldByName("DESCRICAO").AsString(), kTexto},
                          {linha_, g.peso, AlinhaDireita(rtl::FormatFloat(",0.000", peso), 15), kTexto},
                          {linha_, g.volume, AlinhaDireita(rtl::FormatFloat(",0.00", volume), g.larguraVolume), kTexto},
                          {linha_, g.natureza, q.FieldByName("NATUREZA").AsString(), kTexto}});
        volumePagina_ += volume;
        pesoPagina_ += peso;
        q.Next();
        linhaUltimoItem_ = linha_;
        ++linha_;
    }
}

// Closes the items with a line of asterisks, on the next page when this one
// is full; a page that holds no item gets none.
void ImpressaoAvulsa::LinhaAsteriscos() {
    if (!g.asteriscosSempre && f.Memo1.Lines().empty() && Corpo() >= g.N) return;
    if (Corpo() == g.N) QuebraPagina();
    if (linha_ == g.primeiraLinha) return;
    ImpF(linha_, g.colunaAsteriscos, ReplicaCaracter(u'*', g.asteriscos), kData);
    ++linha_;
}

// The observation in lines of 126 characters, then lines of "X" down to the
// page's last observation line.
void ImpressaoAvulsa::Observacao() {
    while (!observacao_.empty() || Corpo() < g.M) {
        if (Corpo() >= g.M) QuebraPagina();
        ImpF(linha_, g.colunaObservacao, f.TrocaQuebraLinha(LinhaPreenchidaComX(observacao_, kLarguraObservacao)));
        ++linha_;
    }
}

// "CONTINUA..." stands on the line of the page's last item; on a page of
// observation lines only, on the line below them.
void ImpressaoAvulsa::QuebraPagina() {
    ImprimeRodape();
    if (g.colunaContinua > 0)
        ImprimeMarca(rd, linhaUltimoItem_ > 0 ? linhaUltimoItem_ : linha_, g.colunaContinua, "CONTINUA...", kTexto);
    linhaUltimoItem_ = 0;
    linha_ = g.primeiraLinha;
    rd.NovaPagina();
    pesoPagina_ = 0;
    volumePagina_ = 0;
}

void ImpressaoAvulsa::ImprimeRodape() {
    DecodificaDataHora(hoje_, rtl::Date());
    std::vector<TextoNaCaixa> textos;
    for (const CampoRodape& c : g.rodape) textos.push_back({c.linha, c.coluna, Texto(c.campo), c.estilo});
    ImprimeNasCaixas(rd, textos);
}

std::string ImpressaoAvulsa::Texto(Campo campo) const {
    switch (campo) {
    case Campo::NotaFiscal: return f.Edit8.Text;
    case Campo::Serie: return f.Edit9.Text;
    case Campo::PesoPagina: return AlinhaDireita(rtl::FormatFloat(",0.000", pesoPagina_), 15);
    case Campo::VolumePagina: return AlinhaDireita(rtl::FormatFloat(",0.00", volumePagina_), g.larguraVolume);
    case Campo::Temperatura: return f.Edit10.Text + " " + f.Edit11.Text;
    case Campo::PontoEmbarque: return f.Edit12.Text;
    case Campo::Remetente: return remetente_;
    case Campo::CarimboOficial: return "CARIMBO OFICIAL";
    case Campo::Consignatario: return consignatario_;
    case Campo::Origem: return f.Edit14.Text;
    case Campo::Embarcador: return embarcador_;
    case Campo::MeioTransporte: return f.Edit3.Text;
    case Campo::Destino: return destino_;
    case Campo::HoraLacre: return f.Edit5.Text;
    case Campo::LacreOrigem: return f.Edit6.Text + " / " + f.Edit14.Text;
    case Campo::Vias: return f.Edit7.Text;
    case Campo::Local: return f.Q_Empresa.FieldByName("DESCRICAO_CIDADE").AsString();
    case Campo::Dia: return DiaDaData(hoje_);
    case Campo::Mes: return NomeMes(hoje_.Mes);
    case Campo::AnoAA: return AnoDaData(hoje_, 2);
    case Campo::AnoAAAA: return AnoDaData(hoje_, 4);
    }
    return {};
}

void ImpressaoAvulsa::ImpF(int linha, int coluna, const std::string& texto, Estilo estilo) {
    ImprimeNasCaixas(rd, {{linha, coluna, texto, estilo}});
}

}  // namespace printing::standalone
