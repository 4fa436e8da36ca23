/*
 * Prints one document from the tables in Parametros by moving a single counter, linha, down the
 * page. Imprime settles geometry and parties first, then prints the report rows and lets
 * FimDoCorpo and ImprimeRodape close the document. QuebraPagina puts the frame block on a full
 * page and starts the next one. The frame block draws on the page totals, the kept parties, the
 * form and the row under the cursor, so the order in which totals are cleared and the cursor moves
 * decides what it prints.
 */
#include "printing/compact/ImpressaoCompacta.h"

#include <QString>

#include "frame/Rotinas.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "printing/Caixas.h"
#include "printing/ObservacaoCortada.h"
#include "printing/compact/LotesEntrada.h"

namespace printing::compact {

namespace {

// The first `count` characters of a text; all of it when count is 0.
std::string Corta(const std::string& text, int count) { return count <= 0 ? text : PrimeirosCaracteres(text, count); }

}  // namespace

ImpressaoCompacta::ImpressaoCompacta(TF_CertificadoInspecao& form, const Parametros& parametros)
    : f(form), rd(form.RDprint1), p(parametros) {}

void ImpressaoCompacta::Imprime() {
    if (p.comestivel != Comestivel::Nenhum) comestivel = ConsultaComestivel(p.marcadorComestivel);

    // Without an edible query comestivel stays -1, so PorComestivel then takes the alternative
    // just as it does for 0.
    bool alternativa = false;
    switch (p.escolha) {
    case Escolha::Unica: break;
    case Escolha::PorComestivel: alternativa = comestivel != 1; break;
    case Escolha::PorModeloGuia: alternativa = f.ModeloGuia != 0; break;
    case Escolha::PorMetodoC: alternativa = MetodoC(); break;
    }
    g = alternativa ? p.alternativa : p.geometria;
    AjustaGeometria(g);
    // Set after the adjustment, so a shortened body also holds for the observation: N cut from 12
    // to 10 makes nObservacao 10.
    if (g.nObservacao == 0) g.nObservacao = g.N;
    linha = g.primeiraLinha;
    pesoPagina = 0;
    quantidadePagina = 0;

    f.Q_Relatorio.First();
    GuardaPartes();
    ConfirmaObservacoesCortadas(ObservacoesCortadas());

    // The lots are marked before anything is printed.
    if (!f.Q_Relatorio.IsEmpty()) MarcaLotesEntrada(f, p.marcadorLotes);

    while (!f.Q_Relatorio.Eof()) {
        // Tested before a row rather than after it, so a page filled exactly by the last row is
        // not broken here.
        if (CheiaDeProdutos()) QuebraPagina(true);
        Linha();
    }
    FimDoCorpo();
    ImprimeRodape();
}

void ImpressaoCompacta::GuardaPartes() {
    primeiroDestino = Coluna("DESTINO");
    if (p.partes == Partes::PrimeiraLinha) {
        consignatario = Coluna("CONSIGNATARIO");
        return;
    }
    consignatario = Corta(DigitadoOu(f.edit_consignatario, Coluna("CONSIGNATARIO")), p.corteConsignatarioGuardado);
    // Trimmed after the cut, which can itself leave a blank at the end; a consignee taken from the
    // row keeps its blanks.
    if (p.consignatarioAparado && !rtl::Trim(f.edit_consignatario.Text).empty())
        consignatario = rtl::Trim(consignatario);
    remetente = DigitadoOu(f.edit_remetente, Coluna("REMETENTE"));
    embarcador = DigitadoOu(f.edit_embarcador, Coluna("EMBARCADOR"));
    dataEmissao = f.edit_data_emissao.Date > 0 ? f.edit_data_emissao.Date : rtl::Date();
}

// One product row with its page totals, then the next row.
void ImpressaoCompacta::Linha() {
    const double peso = f.Q_Relatorio.FieldByName("PESO").AsFloat();
    const double quantidade = f.Q_Relatorio.FieldByName("QUANTIDADE").AsFloat();
    ImprimeNasCaixas(
        rd, {{linha, g.descricao, Coluna("DESCRICAO"), kTexto},
             {linha, g.peso, AlinhaDireita(rtl::FormatFloat(",0.000", peso), 15), kTexto},
             {linha, g.quantidade, AlinhaDireita(rtl::FormatFloat(",0.00", quantidade), g.larguraQuantidade), kTexto},
             {linha, g.natureza, Coluna("NATUREZA_VOLUME"), kTexto}});
    // Taken before the production text can move linha on, so that "CONTINUA..." under
    // UltimoProduto lands on the line of the product itself.
    linhaUltimoProduto = linha;
    ++produtos;
    if (p.linhaProducaoValidade && f.CheckBox1.Checked) {
        // the product's production and validity on a line of its own, crossed out to the width
        const std::string producao = rtl::Trim(Coluna("producao_validade_produto"));
        if (!producao.empty()) {
            ++linha;
            ImpF(linha, p.colunaObservacao, producao + ReplicaCaracter(u'*', p.W - Comprimento(producao)));
        }
    }
    quantidadePagina += quantidade;
    pesoPagina += peso;
    f.Q_Relatorio.Next();
    ++linha;
    f.PrimeiroConsignatario = consignatario;
    f.PrimeiroDestino = primeiroDestino;
    f.QuantidadePagina = quantidadePagina;
    f.PesoPagina = pesoPagina;
    f.VerificaDiversos();
}

// A row with a production text uses two lines, so the lines used can go from 11 to 13 with N = 12;
// cheiaAoPassar sees that page as full, while the other test holds at exactly 12.
bool ImpressaoCompacta::CheiaDeProdutos() const {
    return g.cheiaAoPassar ? linha - g.primeiraLinha >= g.N : linha - g.primeiraLinha == g.N;
}

bool ImpressaoCompacta::CheiaDeObservacao() const {
    return g.cheiaAoPassar ? linha - g.primeiraLinha >= g.nObservacao : linha - g.primeiraLinha == g.nObservacao;
}

void ImpressaoCompacta::FimDoCorpo() {
    std::string obs;
    switch (p.observacao) {
    case Observacao::Tres:
        obs = rtl::Trim(f.edObsGeral.Text) + rtl::Trim(f.Memo1.Text) + rtl::Trim(f.DBMemo1.Text());
        break;
    case Observacao::TresComBranco:
        obs = rtl::Trim(f.edObsGeral.Text) + " " + rtl::Trim(f.Memo1.Text) + " " + rtl::Trim(f.DBMemo1.Text());
        break;
    case Observacao::SoMemo: obs = rtl::Trim(f.Memo1.Text); break;
    }
    obs = frame::JuntaLinhas(obs);
    // TresComBranco joins three empty texts into two blanks, hence the trimmed test: it keeps a
    // bare "OBS: " from printing.
    if (!rtl::Trim(obs).empty()) obs = "OBS: " + obs;

    // In chunks of the body's width, the last one padded with asterisks.
    QString resto = QString::fromStdString(obs);
    // Counted in QString characters, not UTF-8 bytes, so accented letters do not shorten a line:
    // with W = 76, a text of 100 gives one line of 76 and one of 24 plus 52 asterisks. W must be
    // above 0 when there is text, or nothing is removed and the loop does not end.
    while (!resto.isEmpty()) {
        if (CheiaDeObservacao()) QuebraPagina(false);
        const QString pedaco = resto.left(p.W);
        resto.remove(0, p.W);
        ImpF(linha, p.colunaObservacao,
             pedaco.toStdString() + ReplicaCaracter(u'*', p.W - static_cast<int>(pedaco.size())));
        ++linha;
    }

    // The body lines left empty are crossed out; a page the observation
    // filled gets none and no new page.
    while (linha - g.primeiraLinha < g.nObservacao) {
        ImpF(linha, p.colunaObservacao, ReplicaCaracter(u'*', p.W));
        ++linha;
    }
}

// The frame block goes first because it can print the page totals and moves linha, which
// "CONTINUA..." may use; only then are the counter and the totals reset for the new page.
void ImpressaoCompacta::QuebraPagina(bool noCorpo) {
    ImprimeRodape();
    const bool ultimoProduto =
        p.continua == Continua::UltimoProduto || (p.continua == Continua::UltimoProdutoNoCorpo && noCorpo);
    if (p.continua != Continua::Nenhum)
        ImprimeMarca(rd, ultimoProduto ? linhaUltimoProduto : linha, g.colunaContinua, "CONTINUA...", kTexto);
    linha = g.primeiraLinha;
    rd.NovaPagina();
    pesoPagina = 0;
    quantidadePagina = 0;
}

// Needs a geometry with a rodape; a layout that leaves it null must override this step.
void ImpressaoCompacta::ImprimeRodape() { ImprimeBloco(*g.rodape); }

void ImpressaoCompacta::ImprimeBloco(const BlocoRodape& bloco) {
    if (!bloco.antesSoComestivelZero || comestivel == 0) linha += bloco.antes;
    const int primeira = linha;
    // Decoded ahead of the fields because Texto reads day, month and year from data_. Emissao
    // needs Partes::Guardadas, since GuardaPartes leaves dataEmissao at 0 under PrimeiraLinha.
    DecodificaDataHora(data_, p.data == DataRodape::Hoje ? rtl::Date() : dataEmissao);
    std::vector<TextoNaCaixa> textos;
    for (const CampoRodape& c : bloco.campos) {
        if ((c.opcoes & SoComestivel) && comestivel != 1) continue;
        bool naOutra = false;
        switch (c.outra) {
        case Outra::Nunca: break;
        case Outra::NaoComestivel: naOutra = comestivel != 1; break;
        case Outra::Transferencia: naOutra = f.CheckBox2.Checked; break;
        }
        const int coluna = (naOutra ? c.colunaOutra : c.coluna) + ((c.opcoes & Desloca) ? g.S : 0);
        textos.push_back({bloco.fixo ? c.linha : primeira + c.linha - bloco.ancora, coluna, Texto(c.campo), c.estilo});
    }
    ImprimeNasCaixas(rd, textos);
    linha += bloco.depois;
}

void ImpressaoCompacta::ImpF(int l, int coluna, const std::string& texto, Estilo estilo) {
    ImprimeNasCaixas(rd, {{l, coluna, texto, estilo}});
}

std::string ImpressaoCompacta::Coluna(const char* nome) { return f.Q_Relatorio.FieldByName(nome).AsString(); }

// Day, month and year are meaningful only once ImprimeBloco has decoded the block's date, and the
// row's columns depend on where the cursor stands at the call.
std::string ImpressaoCompacta::Texto(Campo campo) {
    const bool transferencia = f.CheckBox2.Checked;
    // A transfer wins even when daLinha is false; otherwise that flag leaves the field empty. A
    // row without ESTABELECIMENTO_ORIGEM falls back on MARCA and SIF, as in "ABC - S.I.F 123".
    auto origem = [&](bool daLinha) -> std::string {
        if (transferencia) return f.edtEstabelecimentoOrigem.Text;
        if (!daLinha) return {};
        const std::string estabelecimento = Coluna("ESTABELECIMENTO_ORIGEM");
        return !estabelecimento.empty() ? estabelecimento : Coluna("MARCA") + " - S.I.F " + Coluna("SIF");
    };
    switch (campo) {
    case Campo::Notas: return !f.edit_notas.Text.empty() ? f.edit_notas.Text : Coluna("NOTAS");
    case Campo::Serie: return f.edSerie.Text;
    case Campo::PesoPagina: return AlinhaDireita(rtl::FormatFloat(",0.000", pesoPagina), 15);
    case Campo::QuantidadePagina: return AlinhaDireita(rtl::FormatFloat(",0.000", quantidadePagina), 9);
    case Campo::Temperatura: return f.edGrau1.Text + " " + f.edGrau2.Text;
    case Campo::PontoEmbarque: return transferencia ? f.edtPontoEmbarque.Text : Coluna("PONTO_EMBARQUE");
    case Campo::Marca: return transferencia ? f.edtMarca.Text : Coluna("MARCA");
    case Campo::Origem: return origem(true);
    case Campo::OrigemSoMetodoC: return origem(MetodoC());
    case Campo::RemetenteDaLinha: return transferencia ? f.edtRemetente.Text : Coluna("REMETENTE");
    case Campo::RemetenteGuardado: return transferencia ? f.edtRemetente.Text : remetente;
    case Campo::EmbarcadorDaLinha: return transferencia ? f.edtEmbarcador.Text : Coluna("EMBARCADOR");
    case Campo::EmbarcadorGuardado: return transferencia ? f.edtEmbarcador.Text : embarcador;
    case Campo::Embarcador: return embarcador;
    case Campo::Consignatario:
        // Typed text comes first and takes the block's own cut; the kept consignee has its
        // separate cut in GuardaPartes.
        if (!f.edit_consignatario.Text.empty()) return Corta(f.edit_consignatario.Text, p.corteConsignatarioRodape);
        return f.Diversos ? "DIVERSOS" : consignatario;
    case Campo::Destino:
        if (!f.edit_destino.Text.empty()) return f.edit_destino.Text;
        return f.Diversos ? "DIVERSOS" : Coluna("DESTINO");
    case Campo::Rodoviario: return "RODOVIARIO - " + Coluna("PLACA_VEICULO");
    case Campo::SoRodoviario: return "RODOVIARIO";
    case Campo::MeioTransporte: return Coluna("MEIO_TRANSPORTE");
    case Campo::HoraLacre: return HoraLacre(f.AdrockDateTimeEdit3.Time);
    case Campo::NumeroLacre: return Coluna("NUMERO_LACRE");
    case Campo::Vias: return Vias(f.edVias);
    case Campo::ViasSePositivas: return ViasSePositivas(f.edVias);
    case Campo::CidadeEmpresa: return AlinhaDireita(f.Q_Empresa.FieldByName("CIDADE").AsString() + ",", 30);
    case Campo::CidadeDaLinha: return AlinhaDireita(Coluna("CIDADE"), 24);
    case Campo::CidadeDaLinhaVirgula: return AlinhaDireita(Coluna("CIDADE") + ",", 24);
    case Campo::Dia: return DiaDaData(data_);
    case Campo::Mes: return NomeMes(data_.Mes);
    case Campo::AnoAA: return AnoDaData(data_, 2);
    case Campo::AnoAAAA: return AnoDaData(data_, 4);
    }
    return {};
}

}  // namespace printing::compact
