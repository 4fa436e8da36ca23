#include "frame/forms/ProcessarContabilizacaoInconsistencia.h"

#include <QVBoxLayout>

#include "frame/Rotinas.h"
#include "platform/rtl/Format.h"

namespace frame {

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

report::Label* Rotulo(report::Band& band, const std::string& caption, double left, double top, double width,
                      double size = 8, bool bold = false, report::Alignment align = report::Alignment::Left) {
    auto* l = band.Add<report::Label>();
    l->Caption = caption;
    l->Left = left, l->Top = top, l->Width = width, l->Height = size * report::kMmPerPoint * 1.3;
    l->TextFont.Size = size;
    l->TextFont.Bold = bold;
    l->Align = align;
    return l;
}

report::DBText* Campo(report::Band& band, const std::string& field, double left, double width,
                      report::Alignment align = report::Alignment::Left, const std::string& format = {}) {
    auto* t = band.Add<report::DBText>();
    t->DataField = field;
    t->Left = left, t->Top = 0.5, t->Width = width, t->Height = 3.6;
    t->TextFont.Size = 8;
    t->Align = align;
    t->DisplayFormat = format;
    return t;
}

report::Line* Linha(report::Band& band, double top, double width) {
    auto* l = band.Add<report::Line>();
    l->Left = 0, l->Top = top, l->Width = width, l->Height = 0;
    return l;
}

// Columns of the grid and of the printed report, in mm for the report.
struct Coluna {
    const char* caption;
    const char* field;
    int gridWidth;
    double left, width;
    report::Alignment align;
};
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
    if (F_ProcessarContabilizacaoInconsistencia == this) F_ProcessarContabilizacaoInconsistencia = nullptr;
}

void TF_ProcessarContabilizacaoInconsistencia::MontaRelatorio() {
    report::Report& r = Relatorio;
    r.Name = "Relatorio";
    r.PaperWidth = 210, r.PaperHeight = 297;
    r.PageOrientation = report::Orientation::Portrait;
    r.MarginTop = 6.35, r.MarginLeft = 6.35, r.MarginRight = 6.35, r.MarginBottom = 19.05;
    r.DataPipeline = &Q_Relatorio;
    const double largura = r.PrintableWidthMm();

    report::Band& h = r.PageHeader;
    h.Height = 31;
    Rotulo(h, "Relação Inconsistências Contabilização", 0, 1, largura, 14, true, report::Alignment::Center);
    Rotulo(h, "Empresa:", 0, 10, 16, 9, true);
    pplbEmpresa = Rotulo(h, "", 17, 10, 150, 9);
    pplbEmpresa->Name = "pplbEmpresa";
    Rotulo(h, "Período:", 0, 15, 16, 9, true);
    pplbPeriodo = Rotulo(h, "", 17, 15, 150, 9);
    pplbPeriodo->Name = "pplbPeriodo";
    Linha(h, 24, largura);
    for (const Coluna& c : kColunas) Rotulo(h, c.caption, c.left, 25.5, c.width, 8, true, c.align);
    Linha(h, 30, largura);

    report::Band& d = r.Detail;
    d.Height = 4.6;
    Campo(d, "CODIGO_EMPRESA", kColunas[0].left, kColunas[0].width, report::Alignment::Right);
    Campo(d, "DATA", kColunas[1].left, kColunas[1].width, report::Alignment::Left, "dd/mm/yyyy");
    Campo(d, "CHAVE", kColunas[2].left, kColunas[2].width, report::Alignment::Right);
    Campo(d, "ESPECIE", kColunas[3].left, kColunas[3].width);
    Campo(d, "DOCUMENTO", kColunas[4].left, kColunas[4].width);
    auto* descricao = d.Add<report::DBMemo>("DESCRICAO_ERRO");
    descricao->DataField = "DESCRICAO_ERRO";
    descricao->Left = kColunas[5].left, descricao->Top = 0.5, descricao->Width = largura - kColunas[5].left;
    descricao->Height = 3.6;
    descricao->TextFont.Size = 8;
    descricao->Stretch = true;

    report::Band& f = r.PageFooter;
    f.Height = 7;
    Linha(f, 0.5, largura);
    Rotulo(f, "TORVANE - Sistemas Corporativos - RB", 0, 2, 90, 7);
    Rotulo(f, "Emissão:", 100, 2, 14, 7, true);
    auto* emissao = f.Add<report::SystemVariable>("ppSystemVariable1");
    emissao->VarType = report::SystemVar::PrintDateTime;
    emissao->DisplayFormat = "dd/mm/yyyy hh:nn";
    emissao->Left = 114, emissao->Top = 2, emissao->Width = 30, emissao->Height = 3.2;
    emissao->TextFont.Size = 7;
    Rotulo(f, "Pag.:", largura - 22, 2, 10, 7, true);
    auto* pagina = f.Add<report::SystemVariable>("ppSystemVariable2");
    pagina->VarType = report::SystemVar::PageNo;
    pagina->Left = largura - 12, pagina->Top = 2, pagina->Width = 12, pagina->Height = 3.2;
    pagina->TextFont.Size = 7;
    pagina->Align = report::Alignment::Right;

    r.BeforePrint = [this] { RelatorioBeforePrint(); };
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
    TF_Single_Form5::FormCreate();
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
