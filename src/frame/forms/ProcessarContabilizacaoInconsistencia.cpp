/*
 * Shows recorded inconsistencies in a grid and prints them through a report bound to the same
 * query. One column table drives the grid, the report headings and the positions in the detail
 * band. The constructor builds the query, then the grid, then the report, wires the handlers and
 * ends with FormCreate, which prepares the company and period texts. Those texts reach the
 * report's labels just before printing. The constructor gives the query its SQL but doesn't open
 * it.
 */
#include "frame/forms/ProcessarContabilizacaoInconsistencia.h"

#include <QVBoxLayout>

#include "frame/Rotinas.h"
#include "platform/report/BandItems.h"
#include "platform/rtl/Format.h"

namespace frame {

// The constructor doesn't set this pointer; code that creates the form must do so if others are to
// find it here.
TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

// Columns of the grid and of the printed report, in mm for the report.
struct Coluna {
    const char* caption;
    const char* field;
    int gridWidth;
    double left, width;
    report::Alignment align;
};
// The order matters: the detail band picks its positions by index, 0 to 5, so a row inserted or
// moved here needs the same change there. Each column must end before the next begins: Documento
// starts at 78 and is 25 wide, so it ends at 103, and Descrição starts at 105.
const Coluna kColunas[] = {
    {"Empresa", "CODIGO_EMPRESA", 70, 0, 14, report::Alignment::Right},
    {"Data", "DATA", 80, 17, 18, report::Alignment::Left},
    {"Chave", "CHAVE", 90, 36, 20, report::Alignment::Right},
    {"Espécie", "ESPECIE", 80, 59, 18, report::Alignment::Left},
    {"Documento", "DOCUMENTO", 110, 78, 25, report::Alignment::Left},
    {"Descrição", "DESCRICAO", 420, 105, 92, report::Alignment::Left},
};

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(ui::Component* owner)
    : TF_Single_Form5(owner, "F_ProcessarContabilizacaoInconsistencia") {
    SetCaption("Inconsistências Contábeis");
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    SetClientSize(885, 560);

    ToolButton1 = ToolBar1->AddSeparator("ToolButton1");
    B_Imprime = ToolBar1->AddButton("B_Imprime", "&Imprime", "Imprimir o relatório");

    Q_Inconsistencia = Own<db::Query>("Data_Base");
    Q_Inconsistencia->Name = "Q_Inconsistencia";
    // I.* brings the whole DESCRICAO_ERRO for the report, while the DESCRICAO alias carries its
    // first 250 characters for the grid. A 400-character text is therefore cut on screen but not
    // in the printed field.
    Q_Inconsistencia->SQL.Text(R"(SELECT I.*,
       SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO
  FROM VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO I
 ORDER BY I.DATA, I.ESPECIE)");
    DS_Inconsistencia = Own<db::DataSource>(Q_Inconsistencia);

    cxGrid1 = new ui::Grid(Client, "cxGrid1");
    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrid1);
    for (const Coluna& c : kColunas) {
        ui::GridColumn col;
        col.Name = std::string("cxGrid1DBTableView1") + c.field;
        col.Caption = c.caption;
        col.FieldName = c.field;
        col.Width = c.gridWidth;
        col.ReadOnly = true;
        if (c.align == report::Alignment::Right) col.Alignment = Qt::AlignRight | Qt::AlignVCenter;
        // The footer counts rows; it doesn't add up the company codes. It sits on the first column
        // only.
        if (std::string(c.field) == "CODIGO_EMPRESA") {
            col.Footer = ui::SummaryKind::Count;
            col.FooterFormat = "Total:,0";
        }
        cxGrid1->AddColumn(col);
    }
    cxGrid1->ReadOnly = true;
    cxGrid1->SetDataSource(DS_Inconsistencia);

    Q_Relatorio.SetDataSet(Q_Inconsistencia);
    MontaRelatorio();

    B_Imprime->OnClick = [this] { B_ImprimeClick(); };
    OnShow = [this] { FormShow(); };
    FormCreate();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    // Cleared only when it still points at this form, so destroying an older form doesn't lose the
    // pointer to a newer one.
    if (F_ProcessarContabilizacaoInconsistencia == this) F_ProcessarContabilizacaoInconsistencia = nullptr;
}

void TF_ProcessarContabilizacaoInconsistencia::MontaRelatorio() {
    report::Report& r = Relatorio;
    r.Name = "Relatorio";
    r.PaperWidth = 210, r.PaperHeight = 297;
    r.PageOrientation = report::Orientation::Portrait;
    r.MarginTop = 6.35, r.MarginLeft = 6.35, r.MarginRight = 6.35, r.MarginBottom = 19.05;
    // The report keeps the address of a member. Q_Relatorio is declared before Relatorio, so it is
    // destroyed after it and the pointer stays valid for the report's whole life.
    r.DataPipeline = &Q_Relatorio;
    // Read after the paper size and margins are set, since it depends on them: 210 - 6.35 - 6.35
    // leaves 197.3 mm.
    const double largura = r.PrintableWidthMm();

    report::Band& h = r.PageHeader;
    h.Height = 31;
    report::AddLabel(h, "Relação Inconsistências Contabilização", 0, 1, largura, 14, true, report::Alignment::Center);
    report::AddLabel(h, "Empresa:", 0, 10, 16, 9, true);
    // Created empty; the pointer is kept so that RelatorioBeforePrint can fill in the text.
    pplbEmpresa = report::AddLabel(h, "", 17, 10, 150, 9);
    pplbEmpresa->Name = "pplbEmpresa";
    report::AddLabel(h, "Período:", 0, 15, 16, 9, true);
    pplbPeriodo = report::AddLabel(h, "", 17, 15, 150, 9);
    pplbPeriodo->Name = "pplbPeriodo";
    report::AddLine(h, 24, 0, largura);
    for (const Coluna& c : kColunas) report::AddLabel(h, c.caption, c.left, 25.5, c.width, 8, true, c.align);
    report::AddLine(h, 30, 0, largura);

    report::Band& d = r.Detail;
    d.Height = 4.6;
    report::AddDBText(d, "CODIGO_EMPRESA", kColunas[0].left, 0.5, kColunas[0].width, 8, report::Alignment::Right);
    report::AddDBText(d, "DATA", kColunas[1].left, 0.5, kColunas[1].width, 8, report::Alignment::Left, "dd/mm/yyyy");
    report::AddDBText(d, "CHAVE", kColunas[2].left, 0.5, kColunas[2].width, 8, report::Alignment::Right);
    report::AddDBText(d, "ESPECIE", kColunas[3].left, 0.5, kColunas[3].width, 8, report::Alignment::Left);
    report::AddDBText(d, "DOCUMENTO", kColunas[4].left, 0.5, kColunas[4].width, 8, report::Alignment::Left);
    // Takes DESCRICAO_ERRO, not the shortened field named in kColunas[5]. It runs to the right
    // margin, 197.3 - 105 = 92.3 mm, and Stretch lets it grow below its 3.6 mm for long texts.
    auto* descricao = d.Add<report::DBMemo>("DESCRICAO_ERRO");
    descricao->DataField = "DESCRICAO_ERRO";
    descricao->Left = kColunas[5].left, descricao->Top = 0.5, descricao->Width = largura - kColunas[5].left;
    descricao->Height = 3.6;
    descricao->TextFont.Size = 8;
    descricao->Stretch = true;

    report::Band& f = r.PageFooter;
    f.Height = 7;
    report::AddLine(f, 0.5, 0, largura);
    report::AddLabel(f, "TORVANE - Sistemas Corporativos - RB", 0, 2, 90, 7);
    report::AddLabel(f, "Emissão:", 100, 2, 14, 7, true);
    // In this format nn stands for minutes, because mm is already the month.
    report::AddSystemVariable(f, report::SystemVar::PrintDateTime, 114, 2, 30, 7, "dd/mm/yyyy hh:nn")->Name =
        "ppSystemVariable1";
    report::AddLabel(f, "Pag.:", largura - 22, 2, 10, 7, true);
    report::AddSystemVariable(f, report::SystemVar::PageNo, largura - 12, 2, 12, 7, {}, report::Alignment::Right)
        ->Name = "ppSystemVariable2";

    r.BeforePrint = [this] { RelatorioBeforePrint(); };
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
    TF_Single_Form5::FormCreate();
    // Both texts are fixed when the form is created, and each later print reuses them.
    sEmpresaContabil = RetornaNomeEmpresa(EmpresaAtual().AsFloat());
    // Both dates are the day of the report.
    sPeriodoContabil = rtl::DateToStr(DataHoraServidor()) + " a " + rtl::DateToStr(DataHoraServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow() { TF_Single_Form5::FormShow(); }

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    pplbEmpresa->Caption = sEmpresaContabil;
    pplbPeriodo->Caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    Relatorio.Device = report::DeviceType::Printer;
    Relatorio.Print();
}

}  // namespace frame
