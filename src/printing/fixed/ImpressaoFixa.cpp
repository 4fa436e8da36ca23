/*
 * Drives a fixed-position print from a form, a report query and a layout's constant parameters.
 * Imprime prepares the printer, the report, the parties, the observation and the date, then prints
 * rows, closing line, observation and last frame block in that order. The steps share one cursor,
 * linha, with the page totals: whatever prints body text moves linha on, and Cheia() tells when
 * QuebraPagina must run before the next text. Frame blocks are built afresh at each break from the
 * totals, the kept parties and the report row then under the cursor.
 */
#include "printing/fixed/ImpressaoFixa.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>

#include "frame/Rotinas.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "printing/Caixas.h"
#include "printing/ObservacaoCortada.h"
#include "printing/fixed/Composicao.h"
#include "printing/fixed/DataFaturamento.h"

namespace printing::fixed {

namespace {

// The first `n` characters (all when n is 0).
std::string Corta(const std::string& texto, int n) { return n > 0 ? rtl::Copy(texto, 1, n) : texto; }

// A text at its place in a style of ImpF, or with Imp's default style.
TextoNaCaixa NaCaixa(int linha, int coluna, std::string texto, Estilo estilo) {
    // kPadrao is -1, which is no real style: it is raised to 0 for the cast, and the last flag
    // tells that the default style is meant.
    return {linha, coluna, std::move(texto), static_cast<lineprinter::Style>(std::max(0, estilo)), estilo == kPadrao};
}

// Memo1 as it was at the start, given back on every way out of the print.
class GuardaMemo {
public:
    // The text is copied here, so the guard must be built before anything joins, fills or cuts the
    // memo.
    GuardaMemo(TMemo& memo, MemoDepois depois) : memo_(memo), depois_(depois), texto_(memo.Text) {}
    // Intocado matches neither test, so the joined order text, the filler or the cut then stays in
    // the form.
    ~GuardaMemo() {
        if (depois_ == MemoDepois::Restaurado) memo_.Text = texto_;
        if (depois_ == MemoDepois::Aparado) memo_.Text = rtl::Trim(texto_);
    }
    // A copied guard would write the old text back a second time, at a moment nobody expects.
    GuardaMemo(const GuardaMemo&) = delete;
    GuardaMemo& operator=(const GuardaMemo&) = delete;

private:
    TMemo& memo_;
    MemoDepois depois_;
    std::string texto_;
};

}  // namespace

// The field is read only when a row came back; otherwise the sender prints as an empty text.
std::string RazaoSocialBrescalo() {
    db::Query empresa;
    empresa.SQL.Add("Select Razao_Social");
    empresa.SQL.Add("  from vorla_fis.empresa");
    empresa.SQL.Add(" where codigo_empresa = 3");
    empresa.Open();
    return empresa.IsEmpty() ? std::string() : empresa.FieldByName("Razao_Social").GetAsString();
}

// A memo already within the limit returns untouched, line breaks included. Otherwise the text is
// rebuilt: with maximo 3 and two typed lines that each show as two pieces, both pieces of the
// first and one of the second are kept.
void CortaLinhasMemo(TMemo& memo, std::size_t maximo) {
    if (memo.Lines().size() <= maximo) return;
    // Shown lines are pieces of the typed lines in order: the text kept is
    // the typed lines whose pieces all stay and the first pieces of the next.
    QString texto = QString::fromStdString(memo.Text);
    // The pair must be replaced before the lone carriage return, or each CR LF would turn into two
    // breaks and count an extra empty line.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::string kept;
    std::size_t restantes = maximo;
    bool primeira = true;
    for (const QString& digitada : texto.split(QLatin1Char('\n'))) {
        if (restantes == 0) break;
        // The scratch memo takes the same name, width and wrapping, so that one typed line breaks
        // where it does in the real memo.
        TMemo uma(memo.Name, memo.Width, memo.WordWrap);
        uma.Text = digitada.toStdString();
        std::vector<std::string> pedacos = uma.Lines();
        if (pedacos.empty()) pedacos.emplace_back();  // an empty typed line shows as one line
        // Only typed lines get a break between them; pieces of one typed line are joined without
        // one, since the wrap is not part of the text.
        if (!primeira) kept += "\r\n";
        primeira = false;
        for (std::size_t i = 0; i < pedacos.size() && restantes > 0; ++i, --restantes) kept += pedacos[i];
    }
    memo.Text = kept;
}

// The parameters are kept by reference, and g points inside them, so they must outlive the object;
// the layouts pass constants. Any printer number other than 1 selects RDprint2.
ImpressaoFixa::ImpressaoFixa(Formulario& form, const Parametros& parametros)
    : f(form), p(parametros), g(parametros.corpo), rd(parametros.impressora == 1 ? form.RDprint1 : form.RDprint2) {}

// The order of the steps matters: the report is settled and put on its first row before parties,
// order text and date are read from it, and the memo is guarded before the order text is joined
// into it.
void ImpressaoFixa::Imprime() {
    AjustaImpressora();
    if (p.recarregaPedidos) RecarregaPedidos();
    TrocaRelatorio();
    f.Q_Relatorio.First();

    GuardaPartes();
    GuardaMemo guarda(f.Memo1, p.memoDepois);
    // The observation is the typed one followed by an order's: the first
    // row's joined into the memo, or the orders grid's current order's.
    const std::string digitada = f.Memo1.Text;
    // The typed text was copied just above because this call may rewrite Memo1; the notice about
    // cut text needs the two parts separately.
    std::string doPedido = JuntaObservacao();
    std::int64_t pedido = f.Q_Relatorio.FieldByName("SEQUENCIAL_PEDIDO").AsInteger();
    GuardaData();
    // Memo already includes whatever was joined above. MemoEPedido takes the order text from
    // DBMemo1 instead, so the order number is also replaced, to name the order that text came
    // from.
    switch (p.textoObservacao) {
    case TextoObservacao::Memo: observacao = f.Memo1.Text; break;
    case TextoObservacao::MemoEPedido:
        observacao = rtl::Trim(f.Memo1.Text + " " + f.DBMemo1.Text());
        doPedido = f.DBMemo1.Text();
        pedido = f.Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsInteger();
        break;
    }

    // Before the first line is printed: the clerk hears of text the
    // observation has no room for, and whose.
    ConfirmaObservacaoCortada(CorteDaObservacao(pedido, digitada, doPedido, ObservacaoDeixada()));

    linha = g.primeiraLinha;
    pesoPagina = 0;
    quantidadePagina = 0;
    // Starting with the first row's invoice keeps that row from being taken for a change of
    // invoice, which would put out an empty page.
    if (p.quebraPorNota) nota = f.Q_Relatorio.FieldByName("NOTAS").AsFloat();
    Inicio();

    Linhas();
    LinhaFechamento();
    ImprimeObservacao();
    if (p.colunaTemperatura > 0)
        Imprime(linha, p.colunaTemperatura, "Temp.: " + f.edGrau1.Text + " " + f.edGrau2.Text, kTexto);
    // The last page gets its block here and not from a break, so a print without any page break
    // still has one.
    ImprimeRodape(Final);

    // The flags are cleared only after the last block, because the consignee and destination
    // fields read Diversos while it prints.
    if (p.limpaDiversos) {
        f.DiversosVerificado = false;
        f.Diversos = false;
    }
}

// The printer adjusted here is chosen apart from the one printed on, and the two may differ. Lines
// and columns use 0 for "leave as is"; margins use -1, because 0 is a margin that can be set.
void ImpressaoFixa::AjustaImpressora() {
    const AjusteImpressora& a = p.ajuste;
    if (a.impressora == 0) return;
    lineprinter::LinePrinter& impressora = a.impressora == 1 ? f.RDprint1 : f.RDprint2;
    if (a.linhas > 0) impressora.TamanhoQteLinhas = a.linhas;
    if (a.colunas > 0) impressora.TamanhoQteColunas = a.colunas;
    if (a.margemEsquerda >= 0) impressora.margemEsquerda = static_cast<std::uint8_t>(a.margemEsquerda);
    if (a.margemSuperior >= 0) impressora.margemSuperior = static_cast<std::uint8_t>(a.margemSuperior);
}

// Key 0 holds the orders selected in the orders grid, whatever it held.
void ImpressaoFixa::RecarregaPedidos() {
    // The key is emptied before the selection is looked at, so with no order selected it ends up
    // empty and does not keep an earlier print's orders.
    frame::LimpaClausulaIn(0);
    FormDataSet& pedidos = *f.DBGrid2.DataSet;
    if (f.DBGrid2.SelectedRows.empty()) return;
    // Reading the selected orders moves the grid's own cursor, so its place is remembered here and
    // given back after the loop.
    const FormBookmark atual = pedidos.GetBookmark();
    for (FormBookmark selecionado : f.DBGrid2.SelectedRows) {
        pedidos.GotoBookmark(selecionado);
        frame::InsereClausulaIn(0, rtl::Variant(pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
    }
    if (atual) pedidos.GotoBookmark(atual);
}

// All cases but DoHost replace what Q_Relatorio holds, which is why Imprime calls First() only
// after this step.
void ImpressaoFixa::TrocaRelatorio() {
    switch (p.relatorio) {
    case Relatorio::DoHost: break;
    case Relatorio::Composicao: AbreComposicao(f.Q_Relatorio, FormaComposicao::PorNota); break;
    case Relatorio::ComposicaoComObservacao:
        AbreComposicao(f.Q_Relatorio, FormaComposicao::PorNotaComObservacao);
        break;
    case Relatorio::ComposicaoImpressaoInteira: RecarregaRelatorioComposicao(f.Q_Relatorio); break;
    }
}

// Returns the order's text alone while the memo receives the joined text. A blank order text
// leaves the memo exactly as typed, outer blanks included.
std::string ImpressaoFixa::JuntaObservacao() {
    if (p.juncao == Juncao::Nenhuma) return {};
    const std::string pedido = Coluna("OBSERVACAO_CERTIFICADO");
    if (rtl::Trim(pedido).empty()) return {};
    // The outer Trim below does not reach blanks at the joint: "A " and "B" give "A B" with
    // MemoAparado, but "A  B", with two blanks, with Memo.
    const std::string memo = p.juncao == Juncao::MemoAparado ? rtl::Trim(f.Memo1.Text) : f.Memo1.Text;
    f.Memo1.Text = rtl::Trim(memo + " " + pedido);
    return pedido;
}

// Reads the parties once, from the first row, so every page's kept names agree even when later
// rows differ. The lambda sets sender and shipper only when the name matches exactly, and its
// result tells the caller whether to fill them another way.
void ImpressaoFixa::GuardaPartes() {
    auto brescalo = [&]() {
        if (Coluna("REMETENTE") == "BRESCALO") {
            remetente = RazaoSocialBrescalo();
            embarcador = "FRIGORIFICO LORVENA LTDA";
            return true;
        }
        return false;
    };
    switch (p.partes) {
    case Partes::Brescalo:
        consignatario = Coluna("CONSIGNATARIO");
        if (!brescalo()) {
            remetente = Coluna("REMETENTE");
            embarcador = Coluna("EMBARCADOR");
        }
        break;
    case Partes::SoConsignatario: consignatario = Coluna("CONSIGNATARIO"); break;
    // When the name rule holds, the typed sender and shipper are ignored, but the typed consignee
    // still counts.
    case Partes::DigitadasOuBrescalo:
        consignatario = DigitadoOu(f.edit_consignatario, Coluna("CONSIGNATARIO"));
        if (!brescalo()) {
            remetente = DigitadoOu(f.edit_remetente, Coluna("REMETENTE"));
            embarcador = DigitadoOu(f.edit_embarcador, Coluna("EMBARCADOR"));
        }
        break;
    case Partes::Digitadas:
        consignatario = DigitadoOu(f.edit_consignatario, Coluna("CONSIGNATARIO"));
        remetente = DigitadoOu(f.edit_remetente, Coluna("REMETENTE"));
        embarcador = DigitadoOu(f.edit_embarcador, Coluna("EMBARCADOR"));
        break;
    case Partes::DigitadasComSif: {
        // Trimmed before the test, so an edit holding only blanks falls back to the row's
        // consignee.
        const std::string consignatarioDigitado = rtl::Trim(f.edit_consignatario.Text);
        consignatario = !consignatarioDigitado.empty() ? consignatarioDigitado : Coluna("CONSIGNATARIO");
        // The prefix goes before typed names too: with SIF_EMPRESA 12 and a typed sender ABC, the
        // kept sender is "12 - ABC".
        const std::string sif = Coluna("SIF_EMPRESA") + " - ";
        remetente = sif + DigitadoOu(f.edit_remetente, Coluna("REMETENTE"));
        embarcador = sif + DigitadoOu(f.edit_embarcador, Coluna("REMETENTE"));
        break;
    }
    }
}

// A date of 0 in the edit means none was typed. Hoje leaves data at 0 and lets each frame block
// ask the clock, so a print running past midnight can show two dates.
void ImpressaoFixa::GuardaData() {
    const double digitada = f.edit_data_emissao.Date;
    switch (p.data) {
    case Data::Hoje: break;
    case Data::EmissaoOuHoje: data = digitada > 0 ? digitada : rtl::Date(); break;
    case Data::EmissaoOuServidor: data = digitada > 0 ? digitada : frame::DataHoraServidor(); break;
    case Data::EmissaoOuRelatorio:
        data = digitada > 0 ? digitada : f.Q_Relatorio.FieldByName("DATA_EMISSAO").AsDateTime();
        break;
    case Data::EmissaoOuFaturamento: data = digitada > 0 ? digitada : DataFaturamento(Coluna("CODIGO_EMPRESA")); break;
    case Data::Faturamento: data = DataFaturamento(Coluna("CODIGO_EMPRESA")); break;
    }
}

// The invoice is tested before the room: NovaNota puts linha back to the top, so a new invoice on
// a full page causes one break, not two. Room is tested before a row and not after it, so with N =
// 12 twelve rows stay on one page and only a thirteenth breaks it. The loop ends because Linha
// moves the report on.
void ImpressaoFixa::Linhas() {
    FormDataSet& r = f.Q_Relatorio;
    while (!r.Eof()) {
        if (p.quebraPorNota && r.FieldByName("NOTAS").AsFloat() != nota) NovaNota();
        if (Cheia()) QuebraPagina(QuebraCorpo);
        Linha();
    }
}

// A page of its own for the next invoice: the block shows the finished one.
void ImpressaoFixa::NovaNota() {
    // The block must come before the resets: it still needs the finished invoice's totals and its
    // number in nota, which is moved on last.
    ImprimeRodape(QuebraNota);
    linha = g.primeiraLinha;
    linhasDaNota = 0;
    produtosNaPagina = 0;
    rd.NovaPagina();
    pesoPagina = 0;
    quantidadePagina = 0;
    nota = f.Q_Relatorio.FieldByName("NOTAS").AsFloat();
}

// Prints the row under the cursor, adds it to the page totals and moves on. The totals add the
// field values themselves, not the rounded texts that are printed.
void ImpressaoFixa::Linha() {
    FormDataSet& r = f.Q_Relatorio;
    const double peso = r.FieldByName("PESO").AsFloat();
    const double quantidade = r.FieldByName(g.colunaQuantidade).AsFloat();
    ImprimeNasCaixas(
        rd, {NaCaixa(linha, g.descricao, Corta(Coluna("DESCRICAO"), g.corteDescricao), g.estiloDescricao),
             NaCaixa(linha, g.peso, AlinhaDireita(rtl::FormatFloat(",0.000", peso), g.larguraPeso), g.estiloNumeros),
             NaCaixa(linha, g.quantidade, AlinhaDireita(rtl::FormatFloat(",0.00", quantidade), g.larguraQuantidade),
                     g.estiloNumeros),
             NaCaixa(linha, g.natureza, Coluna(g.colunaNatureza), g.estiloNumeros)});
    ++linhasDaNota;
    ++produtosNaPagina;
    pesoPagina += peso;
    quantidadePagina += quantidade;
    // AposLinha may print lines of its own and move linha, so the row's line is set aside first.
    const int linhaDoProduto = linha;
    ++linha;
    AposLinha();
    linhaUltimoProduto = linhaDoProduto;
    // The report moves only after AposLinha, so that a layout's extra lines still read the row
    // just printed.
    r.Next();
    f.VerificaDiversos();
}

// The block is printed while the totals still hold this page's sums; the new page and the clearing
// follow. linhasDaNota is left alone, because the invoice goes on over the break.
void ImpressaoFixa::QuebraPagina(Bloco bloco) {
    ImprimeRodape(bloco);
    if (p.colunaContinua > 0) {
        // Never over the text of the body: below what the page printed when
        // it holds no row (observation lines only), and beside what lies at
        // its place.
        const bool naLinhaDoProduto = p.continua == Continua::LinhaDoProduto && produtosNaPagina > 0;
        ImprimeMarca(rd, naLinhaDoProduto ? linhaUltimoProduto : linha, p.colunaContinua, "CONTINUA...",
                     static_cast<lineprinter::Style>(std::max(0, p.estiloContinua)), p.estiloContinua == kPadrao);
    }
    linha = g.primeiraLinha;
    // The zero also puts linhaUltimoProduto out of use until the new page has a row, so the old
    // page's line is never taken for the mark.
    produtosNaPagina = 0;
    rd.NovaPagina();
    // A page that holds only observation lines therefore shows zero totals in its block.
    pesoPagina = 0;
    quantidadePagina = 0;
}

// A full body with no text to follow prints nothing here, which saves a page holding asterisks
// alone.
void ImpressaoFixa::LinhaFechamento() {
    bool imprime = false;
    switch (p.fechamento) {
    case Fechamento::Nenhum: return;
    case Fechamento::MemoOuEspaco: imprime = !f.Memo1.Lines().empty() || !Cheia(); break;
    case Fechamento::ObservacaoOuEspaco: imprime = !observacao.empty() || !Cheia(); break;
    }
    if (!imprime) return;
    if (Cheia()) QuebraPagina(QuebraFechamento);
    // At the top of a page there are no rows to close, so the asterisks are left out. This covers
    // both a report without rows and the page just begun by the break above.
    if (linha != g.primeiraLinha) {
        Imprime(linha, p.colunaAsteriscos, ReplicaCaracter(u'*', p.asteriscos), p.estiloAsteriscos);
        ++linha;
    }
}

// What the observation step will print of the text, worked out as it does
// it, without printing: up to three chunks, chunks down to a last character,
// or the memo's lines after its filler and its cut.
int ImpressaoFixa::ObservacaoDeixada() {
    // Each case repeats the lengths and cuts of its printing method, so a change in Pedacos,
    // PedacosSemFim or LinhasDoMemo must be made here too, or the notice will not match the paper.
    switch (p.observacao) {
    case Observacao::Nenhuma: return 0;
    case Observacao::Pedacos: {
        const int n = Comprimento(rtl::Trim(observacao));
        const int limites[3] = {1, p.W, 2 * p.W + 1};
        // k ends as the number of chunks that will print. With W = 126 the limits are 1, 126 and
        // 253: 200 characters give k = 2, and so do 253, of which the first 252 are printed.
        int k = 0;
        while (k < 3 && n > limites[k]) ++k;
        return CaracteresDeixados(observacao, rtl::Copy(observacao, 1, k * p.W));
    }
    case Observacao::PedacosSemFim: {
        std::string resto = observacao;
        std::string impresso;
        // The first test counts the two source texts, each trimmed; the later ones count what is
        // left after a chunk. With 127 characters and W = 126, one chunk is taken and the single
        // character left ends the loop.
        int n = Comprimento(rtl::Trim(f.Memo1.Text) + rtl::Trim(f.DBMemo1.Text()));
        while (n >= 2) {
            impresso += rtl::Copy(resto, 1, p.W);
            resto = rtl::Copy(resto, p.W + 1, Comprimento(resto));
            n = Comprimento(rtl::Trim(resto));
        }
        return CaracteresDeixados(observacao, impresso);
    }
    case Observacao::LinhasMemo: {
        const LinhasMemo& m = p.linhas;
        // The filler and the cut are tried on a scratch memo of the same shape, so the form's text
        // is not changed before the clerk has answered.
        TMemo memo(f.Memo1.Name, f.Memo1.Width, f.Memo1.WordWrap);
        memo.Text = f.Memo1.Text;
        if (m.enchimento > 0 && (m.enchimentoSempre || !memo.Text.empty()))
            memo.Text = rtl::Trim(memo.Text) + ReplicaTexto(" X", m.enchimento);
        if (m.maximo > 0) CortaLinhasMemo(memo, static_cast<std::size_t>(m.maximo));
        const std::vector<std::string> linhas = memo.Lines();
        std::string impresso;
        // Copy counts characters from 1, so the first position is 1 and not 0.
        int posicao = 1;
        for (const std::string& l : linhas) {
            switch (m.modo) {
            case LinhaMemo::Corta: impresso += " " + rtl::Copy(l, 1, m.largura); break;
            case LinhaMemo::Justifica: impresso += " " + JustificaTexto(l, m.largura); break;
            case LinhaMemo::PorPosicao:
                if (posicao < m.limite) impresso += rtl::Copy(memo.Text, posicao, m.largura);
                posicao += m.largura;
                break;
            }
        }
        // The comparison is with the form's own text, so filler that was cut off does not count as
        // lost observation.
        return CaracteresDeixados(f.Memo1.Text, impresso);
    }
    }
    return 0;
}

void ImpressaoFixa::ImprimeObservacao() {
    switch (p.observacao) {
    case Observacao::Nenhuma: break;
    case Observacao::Pedacos: Pedacos(); break;
    case Observacao::PedacosSemFim: PedacosSemFim(); break;
    case Observacao::LinhasMemo: LinhasDoMemo(); break;
    }
}

// Up to three chunks of W: the first beyond one character, the second beyond
// W, the third beyond 2W + 1; lengths count the trimmed text, the chunks are
// cut from the text as it is.
void ImpressaoFixa::Pedacos() {
    // The length is taken once, for the whole text, so the number of chunks is settled before any
    // page break.
    const int n = Comprimento(rtl::Trim(observacao));
    const int limites[3] = {1, p.W, 2 * p.W + 1};
    for (int k = 0; k < 3; ++k) {
        if (n <= limites[k]) break;
        // The third chunk has a break kind of its own, which lets a frame table print other fields
        // in that block.
        if (Cheia()) QuebraPagina(k == 2 ? QuebraTerceiroPedaco : QuebraObservacao);
        // With W = 126 the chunks start at characters 1, 127 and 253. Each is trimmed only after
        // it is cut, so trimming does not shift the next one.
        const std::string pedaco = rtl::Copy(observacao, k * p.W + 1, p.W);
        Imprime(linha, p.colunaObservacao, f.TrocaQuebraLinha(rtl::Trim(pedaco)), p.estiloObservacao);
        ++linha;
        if (k == 2 && p.temperaturaAposTerceiro) {
            Imprime(linha, p.colunaObservacao, f.edGrau1.Text + " " + f.edGrau2.Text, kTexto);
            ++linha;
        }
    }
}

// Chunks of W as long as two characters or more are left: a last single
// character is not printed.
void ImpressaoFixa::PedacosSemFim() {
    std::string resto = observacao;
    int n = Comprimento(rtl::Trim(f.Memo1.Text) + rtl::Trim(f.DBMemo1.Text()));
    while (n >= 2) {
        if (Cheia()) QuebraPagina(QuebraObservacao);
        Imprime(linha, p.colunaObservacao, f.TrocaQuebraLinha(rtl::Trim(rtl::Copy(resto, 1, p.W))), p.estiloObservacao);
        // Asking for the full length is enough, since Copy stops at the end of the text; once
        // nothing is left, n becomes 0 and the loop ends.
        resto = rtl::Copy(resto, p.W + 1, Comprimento(resto));
        n = Comprimento(rtl::Trim(resto));
        ++linha;
    }
}

// Memo1 line by line, "OBS:" on its first line and at the top of a page.
void ImpressaoFixa::LinhasDoMemo() {
    const LinhasMemo& m = p.linhas;
    // The form's memo itself is filled and cut here; GuardaMemo decides whether that outlasts the
    // print. The filler goes first because it can add shown lines, which the limit must then
    // count.
    if (m.enchimento > 0 && (m.enchimentoSempre || !f.Memo1.Text.empty()))
        f.Memo1.Text = rtl::Trim(f.Memo1.Text) + ReplicaTexto(" X", m.enchimento);
    if (m.maximo > 0) CortaLinhasMemo(f.Memo1, static_cast<std::size_t>(m.maximo));

    const std::vector<std::string> linhas = f.Memo1.Lines();
    int posicao = 1;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (Cheia()) QuebraPagina(QuebraObservacao);
        // After a break linha is back at the first line, so the label is repeated on the new page.
        if (i == 0 || linha == g.primeiraLinha) Imprime(linha, m.colunaRotulo, "OBS:", m.estiloRotulo);
        switch (m.modo) {
        case LinhaMemo::Corta: Imprime(linha, m.coluna, " " + rtl::Copy(linhas[i], 1, m.largura), m.estilo); break;
        case LinhaMemo::Justifica:
            Imprime(linha, m.coluna, " " + JustificaTexto(linhas[i], m.largura), m.estilo);
            break;
        case LinhaMemo::PorPosicao:
            // With largura 100 and limite 250, positions 1, 101 and 201 print and 301 does not. A
            // line past the limit prints no text but still takes up its place, since linha moves
            // on below.
            if (posicao < m.limite)
                Imprime(linha, m.coluna, f.TrocaQuebraLinha(rtl::Trim(rtl::Copy(f.Memo1.Text, posicao, m.largura))),
                        m.estilo);
            posicao += m.largura;
            break;
        }
        ++linha;
    }
}

// No room is checked here, so a layout calling this must test Cheia() and break the page itself
// beforehand.
void ImpressaoFixa::LinhaPreenchida(std::string& texto, int coluna, int largura) {
    Imprime(linha, coluna, f.TrocaQuebraLinha(LinhaPreenchidaComX(texto, largura)), kTexto);
    ++linha;
}

// Builds all fields of one block and sends them to the printer in a single call. The date is
// decoded first because the day, month and year fields read data_.
void ImpressaoFixa::ImprimeRodape(Bloco bloco) {
    DecodificaDataHora(data_, p.data == Data::Hoje ? rtl::Date() : data);
    std::vector<TextoNaCaixa> textos;
    for (const CampoRodape& c : p.rodape) {
        if (!(c.blocos & bloco)) continue;
        // No value means the field is left out of the block, which differs from an empty text:
        // that one is still handed on.
        if (const auto texto = Texto(c)) textos.push_back(NaCaixa(c.linha, c.coluna, *texto, c.estilo));
    }
    ImprimeNasCaixas(rd, textos);
}

// The transfer edit is tried first, then the field's own source. Cases that return from inside the
// switch do not pass through Corta; for totals, tamanho is a width to align in and not a number of
// characters to keep.
std::optional<std::string> ImpressaoFixa::Texto(const CampoRodape& c) {
    if (c.transferencia && f.CheckBox2.Checked) {
        const std::string& digitado = (f.*c.transferencia).Text;
        // With Marcada even an empty edit takes the place, leaving it blank on paper; with
        // MarcadaEPreenchida an empty edit falls through to the field's own value.
        if (c.quando == Transfere::Marcada || !digitado.empty()) return Corta(digitado, c.tamanho);
    }
    std::string t;
    switch (c.campo) {
    case Campo::Notas: t = Coluna("NOTAS"); break;
    // Uses the kept nota and not the row's NOTAS, because at a change of invoice the cursor is
    // already on the next one.
    case Campo::NotaEmImpressao: t = rtl::FloatToStr(nota); break;
    case Campo::Serie: t = f.edSerie.Text; break;
    case Campo::PesoPagina: return AlinhaDireita(rtl::FormatFloat(",0.000", pesoPagina), c.tamanho);
    case Campo::QuantidadePagina: return AlinhaDireita(rtl::FormatFloat(",0.00", quantidadePagina), c.tamanho);
    case Campo::Temperatura: t = f.edGrau1.Text + " " + f.edGrau2.Text; break;
    case Campo::TemperaturaRotulada: t = "Temp.: " + f.edGrau1.Text + " " + f.edGrau2.Text; break;
    case Campo::Remetente: t = remetente; break;
    case Campo::RemetenteDaLinha: t = Coluna("REMETENTE"); break;
    case Campo::RemetenteComSif: t = Coluna("SIF_EMPRESA") + " - " + remetente; break;
    // Diversos is read as each block prints, so blocks of the same print can differ if it changes
    // between rows.
    case Campo::Consignatario: t = f.Diversos ? "DIVERSOS" : consignatario; break;
    case Campo::Embarcador: t = embarcador; break;
    case Campo::EmbarcadorDaLinha: t = Coluna("EMBARCADOR"); break;
    case Campo::EmbarcadorComSif: t = Coluna("SIF_EMPRESA") + " - " + embarcador; break;
    case Campo::EmbarcadorSifEmpresa:
        t = Coluna("SIF_EMPRESA") + " - " + f.Q_Empresa.FieldByName("NOME_EMPRESA").AsString();
        break;
    case Campo::NomeEmpresa: t = f.Q_Empresa.FieldByName("NOME_EMPRESA").AsString(); break;
    case Campo::Destino: t = f.Diversos ? "DIVERSOS" : Coluna("DESTINO"); break;
    case Campo::SoDiversos:
        if (!f.Diversos) return std::nullopt;
        t = "DIVERSOS";
        break;
    case Campo::DestinoSemDiversos:
        if (f.Diversos) return std::nullopt;
        t = Coluna("DESTINO");
        break;
    case Campo::MeioTransporte: t = Coluna("MEIO_TRANSPORTE"); break;
    case Campo::PlacaVeiculo: t = Coluna("PLACA_VEICULO"); break;
    case Campo::PontoEmbarque: t = Coluna("PONTO_EMBARQUE"); break;
    case Campo::Origem: t = Coluna("ESTABELECIMENTO_ORIGEM"); break;
    case Campo::OrigemSePreenchida:
        t = Coluna("ESTABELECIMENTO_ORIGEM");
        if (t.empty()) return std::nullopt;
        break;
    case Campo::OrigemOuSif:
        t = Coluna("ESTABELECIMENTO_ORIGEM");
        if (t.empty()) t = "S.I.F " + Coluna("SIF");
        break;
    case Campo::MarcaFantasia: t = Coluna("NOME_FANTASIA") + " - S.I.F.: " + Coluna("SIF_EMPRESA"); break;
    case Campo::Fixo: t = c.texto; break;
    case Campo::FixoComSif: t = c.texto + Coluna("SIF"); break;
    case Campo::HoraLacre:
        // A time of zero counts as not filled in, so midnight does not print here; HoraLacreSempre
        // prints it.
        if (f.AdrockDateTimeEdit3.Time == 0) return std::nullopt;
        t = HoraLacre(f.AdrockDateTimeEdit3.Time);
        break;
    case Campo::HoraLacreSempre: t = HoraLonga(f.AdrockDateTimeEdit3.Time); break;
    case Campo::NumeroLacre: t = Coluna("NUMERO_LACRE"); break;
    case Campo::LacreSif: t = Coluna("NUMERO_LACRE") + " / S.I.F " + Coluna("SIF"); break;
    case Campo::LacreSifSeLacre:
        if (Coluna("NUMERO_LACRE").empty()) return std::nullopt;
        t = Coluna("NUMERO_LACRE") + " / S.I.F " + Coluna("SIF");
        break;
    case Campo::Vias: t = Vias(f.edVias); break;
    case Campo::ViasSePositivas:
        if (ValorControle(f.edVias) <= 0) return std::nullopt;
        t = Vias(f.edVias);
        break;
    case Campo::ViasDigitadas: t = f.edVias.Text; break;
    case Campo::ViasDigitadasSePositivas:
        if (ValorControle(f.edVias) <= 0) return std::nullopt;
        t = f.edVias.Text;
        break;
    case Campo::Cidade: t = Coluna("CIDADE"); break;
    case Campo::CidadeEmpresa: return AlinhaDireita(f.Q_Empresa.FieldByName("CIDADE").AsString(), c.tamanho);
    // The date parts come from data_, so this method depends on ImprimeRodape having decoded the
    // date for the current block.
    case Campo::Dia: return DiaDaData(data_);
    case Campo::Mes: return NomeMes(data_.Mes);
    case Campo::AnoAA: return AnoDaData(data_, 2);
    case Campo::AnoAAAA: return AnoDaData(data_, 4);
    }
    // A tamanho of 0 keeps the whole text; 21 keeps the first 21 characters.
    return Corta(t, c.tamanho);
}

// Prints at the line it is given and does not move linha; callers move it themselves.
void ImpressaoFixa::Imprime(int l, int coluna, const std::string& texto, Estilo estilo) {
    ImprimeNasCaixas(rd, {NaCaixa(l, coluna, texto, estilo)});
}

std::string ImpressaoFixa::Coluna(const char* nome) { return f.Q_Relatorio.FieldByName(nome).AsString(); }

}  // namespace printing::fixed
