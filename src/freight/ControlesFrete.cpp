/*
 * Builds the groups of controls that the freight detail windows share: the table of totals by
 * state and kind, the entry grid, the buttons beside it and the line of totals below it. Each
 * function creates its controls under the parent it receives and returns the outermost piece. The
 * data texts and buttons that a form needs later come back through pointers the form supplies.
 * Nothing is remembered between calls, so two windows can each build their own set.
 */
#include "freight/ControlesFrete.h"

#include <QGridLayout>
#include <QHeaderView>

#include <utility>

namespace freight {

// The twelve addresses in alvos must all point to a member of the caller, because each is
// dereferenced without a test. Grid row 0 holds the column titles and column 0 the captions, hence
// the + 1 on both indexes. For r = 1 and c = 2 the cell is named DBT_AprovadoDemons, reads
// VALOR_APROVADO_DEMONS and sits at row 2, column 3.
ui::GroupBox* SituacaoLancamentos(QWidget* parent, db::DataSource* valores, const CelulasSituacao& alvos) {
    auto* box = new ui::GroupBox(parent, "gbSituacaoLancamentos", "Situação Lançamentos");
    box->setFixedWidth(400);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setVerticalSpacing(2);
    const char* const colunas[] = {"Crédito", "Débito", "Demonstrativo"};
    const char* const tipos[] = {"CREDITO", "DEBITO", "DEMONS"};
    const char* const sufixos[] = {"Credito", "Debito", "Demons"};
    // The titles, field suffixes and name suffixes are read with the same c, so the three arrays
    // must keep one order, which is also the column order of CelulasSituacao.
    for (int c = 0; c < 3; ++c) {
        auto* l = new ui::Label(box, "LabelSituacao" + std::to_string(c), colunas[c]);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setStyleSheet("font-weight: bold;");
        grid->addWidget(l, 0, c + 1);
    }
    struct Linha {
        const char* caption;
        const char* campo;  // VALOR_<campo>_CREDITO, _DEBITO, _DEMONS
        const char* nome;
    };
    const Linha linhas[] = {
        {"Valor Pendente ou Vistado", "PENDENTE", "Pendente"},
        {"Valor Aprovado", "APROVADO", "Aprovado"},
        {"Valor Reprovado", "REPROVADO", "Reprovado"},
        {"Valor Total", "TOTAL", "Total"},
    };
    for (int r = 0; r < 4; ++r) {
        const Linha& l = linhas[r];
        grid->addWidget(new ui::Label(box, std::string("LabelValor") + l.nome, l.caption), r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            // A reference to the form's own pointer: the assignment below fills the form's member,
            // not a local copy.
            ui::DBText*& alvo = *alvos.celulas[r][c];
            alvo = Dado(box, "DBT_" + std::string(l.nome) + sufixos[c], valores,
                        std::string("VALOR_") + l.campo + "_" + tipos[c]);
            alvo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(alvo, r + 1, c + 1);
        }
    }
    // The caption column takes the spare width, which keeps the amounts together at the right.
    grid->setColumnStretch(0, 1);
    return box;
}

// The columns are in place before the data source is attached at the end, so the first display
// already has them.
ui::DBGrid* GradeLancamentos(QWidget* parent, db::DataSource* itens, std::initializer_list<ui::GridColumn> colunas) {
    auto* grade = new ui::DBGrid(parent, "DBGrid2");
    grade->ReadOnly = true;
    for (const ui::GridColumn& c : colunas) grade->AddColumn(c);
    grade->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grade->horizontalHeader()->setStyleSheet("QHeaderView::section { font-weight: bold; }");
    grade->WidenToContents = true;
    grade->SetDataSource(itens);
    return grade;
}

// No click handler is set here; the caller attaches its own through the three pointers. The
// buttons belong to parent, but the returned layout has no owner until the caller adds it to one
// of its own.
QVBoxLayout* BotoesLancamentos(QWidget* parent, ui::SpeedButton** adiciona, ui::SpeedButton** modifica,
                               ui::SpeedButton** exclui) {
    auto* botoes = new QVBoxLayout();
    *adiciona = new ui::SpeedButton(parent, "b_adiciona", "+");
    (*adiciona)->SetHint("Adicionar lançamento");
    *modifica = new ui::SpeedButton(parent, "b_modifica", "...");
    (*modifica)->SetHint("Alterar ou consultar o lançamento");
    *exclui = new ui::SpeedButton(parent, "b_exclui", "-");
    (*exclui)->SetHint("Excluir o lançamento");
    // The list copies the three pointers, so the buttons must have been created by this point.
    for (ui::SpeedButton* b : {*adiciona, *modifica, *exclui}) {
        b->setFixedSize(28, 26);
        b->setStyleSheet(kBotaoLateral);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    return botoes;
}

QHBoxLayout* TotaisLancamentos(QWidget* page, db::DataSource* valores, ui::DBText** bruto, ui::DBText** despesa,
                               ui::DBText** liquido) {
    auto* totais = new QHBoxLayout();
    // The leading stretch pushes the captions and amounts to the right edge.
    totais->addStretch(1);
    *bruto = Dado(page, "DBT_ValorBruto", valores, "VALOR_BRUTO");
    *despesa = Dado(page, "DBT_ValorDespesa", valores, "VALOR_DESPESA");
    *liquido = Dado(page, "DBT_ValorLiquido", valores, "VALOR_LIQUIDO");
    // The pairs copy the pointers just assigned; built any earlier they would hold whatever the
    // caller's variables contained.
    const std::pair<const char*, ui::DBText*> campos[] = {
        {"Total Crédito", *bruto}, {"Total Débito", *despesa}, {"Valor Líquido", *liquido}};
    int n = 0;
    for (const auto& [caption, texto] : campos) {
        // The counter is raised before use, so the labels are LabelTotal1 to LabelTotal3.
        totais->addWidget(new ui::Label(page, "LabelTotal" + std::to_string(++n), caption));
        texto->setMinimumWidth(90);
        texto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totais->addWidget(texto);
        totais->addSpacing(12);
    }
    return totais;
}

}  // namespace freight
