/*
 * Turns a guide's table of fields into texts with a line and a column and prints them as one
 * block. Both entry points build a Bloco from the form and the caller's state, queue the fields in
 * table order, and finish with Fecha, without which nothing queued gets printed. The column base
 * is the caller's own variable: it is added as a text is queued, and the SIF list moves it and
 * then puts it back. The order observation is split by one function shared by the printing and the
 * count of lost characters, so the two agree.
 */
#include "printing/RodapeGuia.h"

#include <QString>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "printing/PrintText.h"
#include "printing/TextosRodape.h"

namespace printing {

namespace {

// One printing of a block: the form, the block's state and its date.
class Bloco {
public:
    // The date is decoded once here, so the day, month and year of one block come from the same
    // value even if the state's date changes later.
    Bloco(TF_CertificadoInspecao& form, EstadoRodapeGuia& estado) : f(form), e(estado) {
        DecodificaDataHora(data_, e.data);
    }

    void Imprime(Posicao p, CampoGuia campo, bool metodoC) {
        if (p.linha == 0) return;
        ImpF(p, Texto(campo, metodoC), EstiloDe(campo));
    }

    // Under "METODO_C" the numbers follow commas and have no title.
    void ListaSifs(Posicao lista, Posicao titulo, bool metodoC) {
        for (TextoNaCaixa& t :
             printing::ListaSifs(f, e.colunaBase, lista, metodoC ? Posicao{} : titulo, metodoC ? "," : " "))
            textos_.push_back(std::move(t));
    }

    // Every field of the block in its box: none runs into the next.
    void Fecha() { ImprimeNasCaixas(f.RDprint1, textos_); }

    void ObservacaoPedido(Posicao p) {
        if (p.linha == 0) return;
        const auto partes = PartesObservacaoPedido(f, Linha("OBSERVACAO_CERTIFICADO"));
        for (std::size_t i = 0; i < partes.size(); ++i)
            ImpF({p.linha + static_cast<int>(i), p.coluna}, partes[i], kTexto);
    }

private:
    static lineprinter::Style EstiloDe(CampoGuia campo) {
        switch (campo) {
        case CampoGuia::Cidade:
        case CampoGuia::Dia:
        case CampoGuia::Mes:
        case CampoGuia::AnoAA:
        case CampoGuia::AnoAAAA: return kData;
        default: return kTexto;
        }
    }

    void ImpF(Posicao p, const std::string& texto, lineprinter::Style estilo) {
        // The base is added now, not at Fecha, so a later move of the base leaves texts already
        // queued where they are.
        textos_.push_back({p.linha, e.colunaBase + p.coluna, texto, estilo});
    }

    std::string Linha(const char* coluna) { return f.Q_Relatorio.FieldByName(coluna).AsString(); }

    // An edit that replaces another source when its text is not empty.
    static std::string EditOu(const TEdit& edit, const std::string& outro) {
        // The text is not trimmed for this test, so an edit holding just blanks still replaces the
        // other source, unlike DigitadoOu.
        return !edit.Text.empty() ? edit.Text : outro;
    }

    std::string Transferencia(const TEdit& edit, const char* coluna) {
        // The check box alone decides: when it is checked, an empty edit prints as empty and does
        // not fall back to the row.
        return f.CheckBox2.Checked ? edit.Text : Linha(coluna);
    }

    std::string Texto(CampoGuia campo, bool metodoC) {
        const bool transferencia = f.CheckBox2.Checked;
        // With no establishment on the row, "RUVENZO" and SIF 123 give "RUVENZO - S.I.F 123".
        auto estabelecimentoOu = [&](const std::string& antesDoSif) {
            const std::string estabelecimento = Linha("ESTABELECIMENTO_ORIGEM");
            return !estabelecimento.empty() ? estabelecimento : antesDoSif + " - S.I.F " + Linha("SIF");
        };
        auto consignatario = [&](const std::string& outro) {
            // A typed consignee wins over "DIVERSOS", which in turn wins over the name handed in.
            return EditOu(f.edit_consignatario, f.Diversos ? std::string("DIVERSOS") : outro);
        };
        switch (campo) {
        case CampoGuia::Notas: return EditOu(f.edit_notas, Linha("NOTAS"));
        case CampoGuia::Serie: return f.edSerie.Text;
        case CampoGuia::Peso: return AlinhaDireita(rtl::FormatFloat(",0.000", e.peso), 15);
        case CampoGuia::Quantidade: return AlinhaDireita(rtl::FormatFloat(",0.00", e.quantidade), 9);
        case CampoGuia::Temperatura: return f.edGrau1.Text + " " + f.edGrau2.Text;
        case CampoGuia::PontoEmbarque: return Transferencia(f.edtPontoEmbarque, "PONTO_EMBARQUE");
        case CampoGuia::PontoEmbarqueDaLinha: return Linha("PONTO_EMBARQUE");
        case CampoGuia::Remetente: return Transferencia(f.edtRemetente, "REMETENTE");
        case CampoGuia::RemetenteDaLinha: return Linha("REMETENTE");
        case CampoGuia::RemetenteGuardado: return transferencia ? f.edtRemetente.Text : e.remetente;
        case CampoGuia::Marca: return Transferencia(f.edtMarca, "MARCA");
        case CampoGuia::MarcaRuvenzo: return "RUVENZO";
        case CampoGuia::Consignatario: return consignatario(f.ConsignatarioReferencia);
        case CampoGuia::ConsignatarioGuardado: return consignatario(e.consignatario);
        case CampoGuia::Origem:
            if (transferencia) return f.edtEstabelecimentoOrigem.Text;
            // Without a transfer and outside "METODO_C" the origin is an empty text; this is the
            // one field whose text depends on metodoC.
            return metodoC ? estabelecimentoOu(Linha("MARCA")) : std::string();
        case CampoGuia::OrigemRuvenzo: return estabelecimentoOu("RUVENZO");
        case CampoGuia::OrigemSif: return estabelecimentoOu("");
        case CampoGuia::Embarcador: return Transferencia(f.edtEmbarcador, "EMBARCADOR");
        case CampoGuia::EmbarcadorDaLinha: return Linha("EMBARCADOR");
        case CampoGuia::EmbarcadorGuardado: return transferencia ? f.edtEmbarcador.Text : e.embarcador;
        case CampoGuia::Transporte: return Linha("MEIO_TRANSPORTE");
        case CampoGuia::Destino: return EditOu(f.edit_destino, f.Diversos ? "DIVERSOS" : Linha("DESTINO"));
        case CampoGuia::NumeroLacre: return Linha("NUMERO_LACRE");
        case CampoGuia::NumeroLacreSif: return Linha("NUMERO_LACRE") + " / S.I.F " + Linha("SIF");
        case CampoGuia::HoraLacreDaLinha: return Linha("HORA_LACRE");
        case CampoGuia::HoraLacre: return HoraLacre(f.AdrockDateTimeEdit3.Time);
        case CampoGuia::HoraLacreOuDaLinha:
            return f.AdrockDateTimeEdit3.Time != 0 ? HoraLacre(f.AdrockDateTimeEdit3.Time) : Linha("HORA_LACRE");
        case CampoGuia::Vias: return Vias(f.edVias);
        case CampoGuia::ViasSePositivas: return ViasSePositivas(f.edVias);
        case CampoGuia::Cidade: return AlinhaDireita(Linha("CIDADE"), 24);
        case CampoGuia::Dia: return DiaDaData(data_);
        case CampoGuia::Mes: return NomeMes(data_.Mes);
        case CampoGuia::AnoAA: return AnoDaData(data_, 2);
        case CampoGuia::AnoAAAA: return AnoDaData(data_, 4);
        case CampoGuia::Sifs:
        case CampoGuia::ObservacaoPedido: break;  // printed by their own routines
        }
        return {};
    }

    TF_CertificadoInspecao& f;
    // A reference to the caller's state, so the totals and the column base are read as they stand
    // when a field is queued.
    EstadoRodapeGuia& e;
    DataHoraDecodificada data_;
    std::vector<TextoNaCaixa> textos_;
};

}  // namespace

std::vector<TextoNaCaixa> ListaSifs(TF_CertificadoInspecao& form, int& colunaBase, Posicao lista, Posicao titulo,
                                    const std::string& antes) {
    // The first member refers to the base and the second copies its value on entry. The destructor
    // puts that value back on every way out, including the early return and an exception from the
    // query.
    struct Restaura {
        int& base;
        const int valor;
        ~Restaura() { base = valor; }
    } restaura{colunaBase, colunaBase};
    std::vector<TextoNaCaixa> textos;
    auto imp = [&](Posicao p, const std::string& texto) {
        textos.push_back({p.linha, colunaBase + p.coluna, texto, kTexto});
    };
    form.Q_SIF.Close();
    form.Q_SIF.Open();
    // The title is queued before the test for an empty query, so it appears even when no plant is
    // listed.
    if (titulo.linha != 0) imp(titulo, "S.I.F.");
    if (form.Q_SIF.IsEmpty()) return textos;
    for (form.Q_SIF.First(); !form.Q_SIF.Eof(); form.Q_SIF.Next()) {
        imp(lista, antes + form.Q_SIF.FieldByName("SIF").AsString());
        // From column 30 with base 0 the numbers start at 30, 35 and 40. The separator and a
        // four-digit number fill the five columns exactly.
        colunaBase += 5;
    }
    return textos;
}

std::vector<std::string> PartesObservacaoPedido(const TF_CertificadoInspecao& form, const std::string& observacao) {
    std::vector<std::string> partes;
    // Cutting in QString counts UTF-16 units rather than UTF-8 bytes, so an accented letter in one
    // unit is not split between pieces.
    QString resto = QString::fromStdString(observacao);
    // A text of 200 characters gives 0 to 81 and 82 to 163, and the last 36 are left out. If the
    // first 82 are blank but more text follows, the first piece is empty and still takes its line.
    while (partes.size() < 2 && !rtl::Trim(resto.toStdString()).empty()) {
        partes.push_back(form.TrocaQuebraLinha(rtl::Trim(resto.left(82).toStdString())));
        resto.remove(0, 82);
    }
    return partes;
}

std::vector<ObservacaoCortada> ObservacoesPedidoCortadas(TF_CertificadoInspecao& form) {
    std::vector<ObservacaoCortada> cortes;
    // Outside "METODO_C" the report's cursor is not touched.
    if (!MetodoC()) return cortes;
    FormDataSet& relatorio = form.Q_Relatorio;
    for (relatorio.First(); !relatorio.Eof(); relatorio.Next()) {
        const std::string observacao = relatorio.FieldByName("OBSERVACAO_CERTIFICADO").AsString();
        std::string impresso;
        // The pieces come from the function that the block prints with, so a change to the cut
        // also changes this count.
        for (const std::string& parte : PartesObservacaoPedido(form, observacao)) impresso += parte + " ";
        const int deixados = CaracteresDeixados(observacao, impresso);
        if (deixados > 0) cortes.push_back({relatorio.FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), deixados});
    }
    // The loop ends past the last row, while the fields of a block are read from the row under the
    // cursor.
    relatorio.First();
    return cortes;
}

void ImprimeRodapeGuiaCompleto(TF_CertificadoInspecao& form, std::span<const CampoRodapeGuiaCompleto> campos,
                               EstadoRodapeGuia& estado) {
    if (MetodoC()) {
        // These members refer to the caller's variables, so the page totals stay in them after the
        // block is printed.
        estado.quantidade = form.QuantidadePagina;
        estado.peso = form.PesoPagina;
    }
    Bloco bloco(form, estado);
    for (const CampoRodapeGuiaCompleto& c : campos) {
        // the configuration is read again at every field that depends on it
        const bool depende = c.metodoC != c.outro || c.campo == CampoGuia::Origem || c.campo == CampoGuia::Sifs;
        // A field with the same place in both cases skips the configuration, and metodoC is then
        // false without harm, as both positions are equal. The origin and the SIF list are
        // excepted because their text changes too.
        const bool metodoC = depende && MetodoC();
        const Posicao p = metodoC ? c.metodoC : c.outro;
        switch (c.campo) {
        case CampoGuia::Sifs: bloco.ListaSifs(p, c.tituloSif, metodoC); break;
        case CampoGuia::ObservacaoPedido: bloco.ObservacaoPedido(p); break;
        default: bloco.Imprime(p, c.campo, metodoC); break;
        }
    }
    bloco.Fecha();
}

void ImprimeRodapeGuiaReduzido(TF_CertificadoInspecao& form, std::span<const CampoRodapeGuiaReduzido> campos,
                               EstadoRodapeGuia& estado) {
    Bloco bloco(form, estado);
    // With metodoC false, Origem prints nothing unless a transfer is checked, and Sifs or
    // ObservacaoPedido in such a table would give an empty text.
    for (const CampoRodapeGuiaReduzido& c : campos) bloco.Imprime({c.linha, c.coluna}, c.campo, false);
    bloco.Fecha();
}

}  // namespace printing
