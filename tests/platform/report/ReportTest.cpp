#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/MemDataSet.h"
#include "platform/report/DataSetSource.h"
#include "platform/report/Report.h"
#include "platform/rtl/DateTime.h"
#include "support/FileSizeLimit.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"

using namespace report;

namespace {

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("vorla-report-" + std::to_string(getpid()) + "-" + name))
        .string();
}

Label* AddLabel(Band& band, const std::string& caption, double left, double top = 0) {
    auto* l = band.Add<Label>();
    l->Caption = caption;
    l->Left = left;
    l->Top = top;
    l->Width = 40;
    l->Height = 4;
    return l;
}

DBText* AddField(Band& band, const std::string& field, double left, const std::string& format = {}) {
    auto* t = band.Add<DBText>();
    t->DataField = field;
    t->DisplayFormat = format;
    t->Left = left;
    t->Width = 30;
    t->Height = 4;
    return t;
}

// Carriers with plates and freight values: two carriers, the first with two
// plates.
MemorySource FreightRows() {
    MemorySource src({"CARRIER", "PLATE", "VALUE", "DAY"});
    src.AddRow({"Alfa", "AAA1111", 100.5, rtl::Variant::FromDate(rtl::EncodeDate(2024, 3, 1))});
    src.AddRow({"Alfa", "AAA1111", 200.0, rtl::Variant::FromDate(rtl::EncodeDate(2024, 3, 2))});
    src.AddRow({"Alfa", "BBB2222", -50.25, rtl::Variant::FromDate(rtl::EncodeDate(2024, 3, 3))});
    src.AddRow({"Beta", "CCC3333", 1234.5, rtl::Variant::FromDate(rtl::EncodeDate(2024, 3, 4))});
    return src;
}

// The report the freight closing will need: a new page per carrier, plate
// subtotals, carrier totals, a grand total and a footer on every page.
void BuildGrouped(Report& r, MemorySource& src) {
    r.DataPipeline = &src;
    r.PageHeader.Height = 8;
    AddLabel(r.PageHeader, "Relatório de Teste", 0);
    Group& carrier = r.AddGroup("CARRIER");
    carrier.NewPage = true;
    carrier.Header.Height = 6;
    AddLabel(carrier.Header, "Transportadora :", 0);
    AddField(carrier.Header, "CARRIER", 40);
    Group& plate = r.AddGroup("PLATE");
    plate.KeepTogether = true;
    plate.Footer.Height = 5;
    AddLabel(plate.Footer, "TOTAL PLACA", 0);
    auto* plateSum = plate.Footer.Add<DBCalc>();
    plateSum->DataField = "VALUE";
    plateSum->ResetGroup = &plate;
    plateSum->DisplayFormat = "#,0.00;-#,0.00";
    plateSum->Left = 100;
    r.Detail.Height = 5;
    AddField(r.Detail, "DAY", 0, "dd/mm/yyyy");
    AddField(r.Detail, "PLATE", 30);
    AddField(r.Detail, "VALUE", 100, "#,0.00;(#,0.00)");
    carrier.Footer.Height = 5;
    AddLabel(carrier.Footer, "TOTAL", 0);
    auto* count = carrier.Footer.Add<DBCalc>();
    count->Kind = CalcKind::Count;
    count->ResetGroup = &carrier;
    count->DisplayFormat = "#,0;-#,0";
    count->Left = 30;
    auto* carrierSum = carrier.Footer.Add<DBCalc>();
    carrierSum->DataField = "VALUE";
    carrierSum->ResetGroup = &carrier;
    carrierSum->DisplayFormat = "#,0.00;-#,0.00";
    carrierSum->Left = 100;
    r.Summary.Height = 6;
    AddLabel(r.Summary, "Total Geral:", 0);
    auto* grand = r.Summary.Add<DBCalc>();
    grand->DataField = "VALUE";
    grand->DisplayFormat = "$#,0.00;-$#,0.00";
    grand->Left = 100;
    r.PageFooter.Height = 6;
    AddLabel(r.PageFooter, "Página:", 150);
    auto* pageNo = r.PageFooter.Add<SystemVariable>();
    pageNo->Left = 170;
    auto* pages = r.PageFooter.Add<SystemVariable>();
    pages->VarType = SystemVar::PageCount;
    pages->Left = 180;
}

}  // namespace

TEST(ReportLayout, GroupsTotalsAndPageFooters) {
    rtl::SetClock([] { return rtl::EncodeDateTime(2024, 5, 6, 7, 8, 9); });
    MemorySource src = FreightRows();
    Report r;
    BuildGrouped(r, src);
    const Document doc = r.Prepare();
    rtl::ResetClock();

    ASSERT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(doc.PageText(1),
              "Relatório de Teste\n"
              "Transportadora : Alfa\n"
              "01/03/2024 AAA1111 100,50\n"
              "02/03/2024 AAA1111 200,00\n"
              "TOTAL PLACA 300,50\n"
              "03/03/2024 BBB2222 (50,25)\n"
              "TOTAL PLACA -50,25\n"
              "TOTAL 3 250,25\n"
              "Página: 1 2\n");
    EXPECT_EQ(doc.PageText(2),
              "Relatório de Teste\n"
              "Transportadora : Beta\n"
              "04/03/2024 CCC3333 1.234,50\n"
              "TOTAL PLACA 1.234,50\n"
              "TOTAL 1 1.234,50\n"
              "Total Geral: $1.484,75\n"
              "Página: 2 2\n");
    // The data pipeline is left on the last record printed.
    EXPECT_EQ(src.CurrentRow(), 3);
}

TEST(ReportLayout, EmptySourcePrintsFramesAndSummaryOnly) {
    MemorySource src({"CARRIER", "PLATE", "VALUE", "DAY"});
    Report r;
    BuildGrouped(r, src);
    const Document doc = r.Prepare();
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(doc.PageText(1), "Relatório de Teste\nTotal Geral: $0,00\nPágina: 1 1\n");
}

TEST(ReportLayout, KeepTogetherMovesTheWholeGroupToTheNextPage) {
    MemorySource src({"G", "N"});
    for (int g = 1; g <= 2; ++g)
        for (int n = 1; n <= 20; ++n) src.AddRow({g, n});
    Report r;
    r.PaperHeight = 150;  // 137.3 mm of body: 27 lines of 5 mm
    r.DataPipeline = &src;
    Group& grp = r.AddGroup("G");
    grp.KeepTogether = true;
    r.Detail.Height = 5;
    AddField(r.Detail, "G", 0);
    AddField(r.Detail, "N", 20);
    const Document doc = r.Prepare();
    ASSERT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(doc.PageText(1).find("2 1\n"), std::string::npos);
    EXPECT_EQ(doc.PageText(2).rfind("2 1\n", 0), 0u);

    // Without it the second group fills the rest of the first page.
    grp.KeepTogether = false;
    const Document loose = r.Prepare();
    EXPECT_NE(loose.PageText(1).find("2 1\n"), std::string::npos);
}

TEST(ReportLayout, MemoStretchesItsBandAndALongOneRunsOnOverPages) {
    MemorySource src({"ID", "TEXT"});
    src.AddRow({1, "curto"});
    std::string longText;
    for (int i = 1; i <= 120; ++i) longText += "palavra" + std::to_string(i) + " ";
    src.AddRow({2, longText});
    src.AddRow({3, "fim"});
    Report r;
    r.PaperHeight = 120;
    r.DataPipeline = &src;
    r.Detail.Height = 5;
    AddField(r.Detail, "ID", 0);
    auto* memo = r.Detail.Add<DBMemo>();
    memo->DataField = "TEXT";
    memo->Left = 20;
    memo->Width = 40;
    memo->Height = 4;
    r.PageFooter.Height = 5;
    AddLabel(r.PageFooter, "rodapé", 0);
    const Document doc = r.Prepare();

    ASSERT_GE(doc.PageCount(), 2);
    std::string all;
    for (int p = 1; p <= doc.PageCount(); ++p) {
        const std::string text = doc.PageText(p);
        EXPECT_NE(text.find("rodapé\n"), std::string::npos) << "page " << p;
        all += text;
    }
    // Every word is printed once, in order, and the next record follows.
    std::istringstream words(all);
    std::vector<std::string> printed;
    for (std::string w; words >> w;)
        if (w.rfind("palavra", 0) == 0 || w == "fim") printed.push_back(w);
    ASSERT_EQ(printed.size(), 121u);
    for (int i = 1; i <= 120; ++i) EXPECT_EQ(printed[static_cast<std::size_t>(i - 1)], "palavra" + std::to_string(i));
    EXPECT_EQ(printed.back(), "fim");
    // No text reaches into the page footer.
    for (const Page& page : doc.Pages)
        for (const Op& op : page.Ops)
            if (const auto* t = std::get_if<TextOp>(&op); t && t->Text != "rodapé") {
                EXPECT_LE(t->Rect.bottom(), 120 - 6.35 - 5 + 1e-6) << t->Text;
            }
}

TEST(ReportLayout, WrapKeepsLineEndsAndCutsWordsWiderThanTheLine) {
    Font f;
    const auto lines = WrapText("um dois\r\ntrês\n\nABCDEFGHIJKLMNOPQRSTUVWXYZ", f, 20);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "um dois");
    EXPECT_EQ(lines[1], "três");
    EXPECT_EQ(lines[2], "");
    std::string joined;
    for (std::size_t i = 3; i < lines.size(); ++i) {
        EXPECT_LE(TextWidthMm(f, lines[i]), 20.0) << lines[i];
        joined += lines[i];
    }
    EXPECT_EQ(joined, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST(ReportValues, DisplayFormats) {
    struct Case {
        rtl::Variant value;
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {1234.5, "#,0.00;-#,0.00", "1.234,50"},
        {-1234.5, "#,0.00;(#,0.00)", "(1.234,50)"},
        {7, "", "7"},
        {2.5, "", "2,5"},
        {rtl::Variant::FromDate(rtl::EncodeDateTime(2024, 1, 2, 13, 45, 0)), "dd/mm/yyyy hh:nn", "02/01/2024 13:45"},
        {rtl::Variant::FromDate(rtl::EncodeDate(2024, 1, 2)), "", "02/01/2024"},
        {"texto", "#,0.00", "texto"},
        {rtl::Variant(), "#,0.00", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatValue(c.value, c.format), c.text) << c.text;
}

TEST(ReportOutput, PdfHoldsTheTextsWithEmbeddedLiberationFonts) {
    MemorySource src = FreightRows();
    Report r;
    BuildGrouped(r, src);
    r.PageOrientation = Orientation::Landscape;
    r.Device = DeviceType::PDF;
    r.TextFileName = TempPath("grouped.pdf");
    ASSERT_TRUE(r.Print());

    const std::string text = testsupport::PdfToText(r.TextFileName);
    for (const char* expected : {"Relatório de Teste", "Transportadora :", "Beta", "TOTAL PLACA", "(50,25)",
                                 "Total Geral:", "$1.484,75", "Página:"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(testsupport::PdfPageCount(r.TextFileName), 2);
    EXPECT_NE(testsupport::RunCommand("pdfinfo '" + r.TextFileName + "'").find("842 x 595"),
              std::string::npos);  // A4 landscape

    const std::string fonts = testsupport::RunCommand("pdffonts '" + r.TextFileName + "'");
    EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
    // Every font line says "emb yes".
    std::size_t lines = 0, embedded = 0, pos = fonts.find("----");
    for (pos = fonts.find('\n', pos); pos != std::string::npos && pos + 1 < fonts.size();
         pos = fonts.find('\n', pos + 1)) {
        const std::string line = fonts.substr(pos + 1, fonts.find('\n', pos + 1) - pos - 1);
        if (line.empty()) continue;
        ++lines;
        if (line.find(" yes ") != std::string::npos) ++embedded;
    }
    EXPECT_GT(lines, 0u);
    EXPECT_EQ(lines, embedded) << fonts;
    std::filesystem::remove(r.TextFileName);
}

TEST(ReportOutput, UnwritablePdfPathIsAnError) {
    Report r;
    r.Device = DeviceType::PDF;
    r.TextFileName = "/nonexistent-folder/x.pdf";
    EXPECT_THROW(r.Print(), rtl::EFCreateError);
}

// The PDF writer itself tells nothing of a device that fails: a full disk
// must still be an error, and the earlier file must stay whole.
TEST(ReportOutput, AFullDiskIsAnErrorAndLeavesTheEarlierPdf) {
    MemorySource src = FreightRows();
    Report r;
    BuildGrouped(r, src);
    r.Device = DeviceType::PDF;
    r.TextFileName = TempPath("full-disk.pdf");
    ASSERT_TRUE(r.Print());
    const std::string earlier = testsupport::PdfToText(r.TextFileName);
    const auto size = std::filesystem::file_size(r.TextFileName);
    ASSERT_GT(size, 8192u);
    {
        testsupport::FileSizeLimit fullDisk(4096);
        EXPECT_THROW(r.Print(), rtl::EFCreateError);
    }
    EXPECT_EQ(std::filesystem::file_size(r.TextFileName), size);
    EXPECT_EQ(testsupport::PdfToText(r.TextFileName), earlier);
    std::filesystem::remove(r.TextFileName);
}

TEST(ReportOutput, PageImagesDrawShapesAndImages) {
    Report r;
    r.Title.Height = 60;
    auto* box = r.Title.Add<Shape>();
    box->Left = 10, box->Top = 10, box->Width = 50, box->Height = 20;
    box->Brush = Qt::black;
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    auto* img = r.Title.Add<Image>();
    img->Picture = picture;
    img->Left = 100, img->Top = 10, img->Width = 20, img->Height = 20;
    const Document doc = r.Prepare();
    const QImage page = PageImage(doc, 1, 50.8);  // 2 pixels per mm
    EXPECT_EQ(page.width(), 420);
    EXPECT_EQ(page.height(), 594);
    // Page coordinates: margins 6.35 mm added.
    EXPECT_EQ(page.pixelColor(2 * 35, 2 * 25), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(2 * 116, 2 * 26), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(2 * 90, 2 * 25), QColor(Qt::white));
}

// Runs of dark and light pixels along row y, from its first dark pixel to its last.
std::vector<int> Runs(const QImage& page, int y) {
    auto dark = [&](int x) { return qGray(page.pixel(x, y)) < 128; };
    int x0 = 0, x1 = page.width() - 1;
    while (x0 < x1 && !dark(x0)) ++x0;
    while (x1 > x0 && !dark(x1)) --x1;
    std::vector<int> runs;
    if (!dark(x0)) return runs;
    for (int x = x0, start = x0; x <= x1 + 1; ++x)
        if (x == x1 + 1 || dark(x) != dark(start)) {
            runs.push_back(x - start);
            start = x;
        }
    return runs;
}

// A picture of bars (a barcode) is drawn as bars of its module, not scaled
// into its box: whole pixels on a page image, exact rectangles in a PDF,
// which then holds no picture of them.
TEST(ReportOutput, BarPicturesAreDrawnAsBarsOfTheirModule) {
    Report r;
    r.Title.Height = 30;
    const char* pattern = "1011101";  // narrow bar, space, wide bar, space, narrow bar
    QImage picture(7, 5, QImage::Format_RGB32);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 5; ++y) picture.setPixel(x, y, pattern[x] == '1' ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    auto* bars = r.Title.Add<Image>();
    bars->Picture = picture;
    bars->BarModuleMm = 0.254;
    bars->Left = 20, bars->Top = 10, bars->Width = 40, bars->Height = 10;
    const Document doc = r.Prepare();

    const std::pair<double, int> modules[] = {{96, 1}, {100, 1}, {300, 3}, {400, 4}};
    for (const auto& [dpi, m] : modules) {
        const QImage page = PageImage(doc, 1, dpi);
        const int y = static_cast<int>((6.35 + 15) * dpi / 25.4);  // the middle of the box
        EXPECT_EQ(Runs(page, y), (std::vector<int>{m, m, 3 * m, m, m})) << dpi << " dpi";
        EXPECT_EQ(Runs(page, static_cast<int>((6.35 + 21) * dpi / 25.4)), std::vector<int>{}) << "below the box";
    }

    r.Device = DeviceType::PDF;
    r.TextFileName = TempPath("bars.pdf");
    ASSERT_TRUE(r.Print());
    const std::string images = testsupport::RunCommand("pdfimages -list '" + r.TextFileName + "'");
    EXPECT_EQ(images.find(" image "), std::string::npos) << images;
    const auto png = testsupport::PdfPagePng(r.TextFileName, 1, 400);
    const QImage page(QString::fromStdString(png.string()));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(Runs(page, static_cast<int>((6.35 + 15) * 400 / 25.4)), (std::vector<int>{4, 4, 12, 4, 4}));
    std::filesystem::remove(png);
    std::filesystem::remove(r.TextFileName);
}

TEST(ReportOutput, PrinterAndPreviewGoThroughTheService) {
    MemorySource src = FreightRows();
    Report r;
    BuildGrouped(r, src);
    {
        testsupport::RecordingPrinter printer;
        r.Device = DeviceType::Printer;
        r.ShowPrintDialog = false;
        EXPECT_TRUE(r.Print());
        r.Device = DeviceType::Screen;
        r.Print();
        ASSERT_EQ(printer.printed.size(), 1u);
        EXPECT_EQ(printer.dialogShown, std::vector<bool>{false});
        EXPECT_EQ(printer.printed[0].PageCount(), 2);
        ASSERT_EQ(printer.previewed.size(), 1u);
    }
    testsupport::RecordingPrinter cancelled(false);
    r.Device = DeviceType::Printer;
    r.ShowPrintDialog = true;
    EXPECT_FALSE(r.Print());
    EXPECT_TRUE(cancelled.printed.empty());
}

TEST(ReportOutput, TheReportsPrinterTravelsWithItsDocument) {
    Report r;
    AddLabel(r.Title, "x", 0);
    testsupport::RecordingPrinter printer;
    r.Device = DeviceType::Printer;
    r.ShowPrintDialog = false;
    r.Print();
    r.PrinterName = "Escritório PDF";
    r.Print();
    ASSERT_EQ(printer.printed.size(), 2u);
    EXPECT_EQ(printer.printed[0].PrinterName, "");
    EXPECT_EQ(printer.printed[1].PrinterName, "Escritório PDF");
}

// A form-like report without records: a title and three sub-details printed
// once each, in order, then the summary; a part that does not fit moves to
// the next page and the document says where each named band went.
TEST(ReportLayout, SubDetailsPrintOnceAfterTheTitleAndNamedBandsArePlaced) {
    Report r;
    r.PaperHeight = 100;  // 87.3 mm of body
    r.Title.Name = "title";
    r.Title.Height = 20;
    AddLabel(r.Title, "TITLE", 0);
    const char* names[] = {"first", "second", "third"};
    for (const char* name : names) {
        Band& b = r.AddSubDetail(name);
        b.Height = 25;
        AddLabel(b, name, 0);
    }
    r.Summary.Name = "summary";
    r.Summary.Height = 30;
    AddLabel(r.Summary, "SUMMARY", 0);

    Document doc = r.Prepare();
    ASSERT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(doc.PageText(1), "TITLE\nfirst\nsecond\n");
    EXPECT_EQ(doc.PageText(2), "third\nSUMMARY\n");
    struct Placed {
        const char* name;
        int page;
        double top;
    };
    const Placed placed[] = {
        {"title", 1, 6.35}, {"first", 1, 26.35}, {"second", 1, 51.35}, {"third", 2, 6.35}, {"summary", 2, 31.35}};
    for (const auto& p : placed) {
        const BandPlacement* b = doc.FindBand(p.name);
        ASSERT_NE(b, nullptr) << p.name;
        EXPECT_EQ(b->PageNo, p.page) << p.name;
        EXPECT_NEAR(b->TopMm, p.top, 1e-6) << p.name;
    }

    // A hidden band takes no space and is not placed.
    r.Title.Visible = false;
    r.SubDetails()[1]->Visible = false;
    doc = r.Prepare();
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(doc.PageText(1), "first\nthird\nSUMMARY\n");
    EXPECT_EQ(doc.FindBand("second"), nullptr);
    EXPECT_EQ(doc.FindBand("title"), nullptr);
    EXPECT_NEAR(doc.FindBand("summary")->TopMm, 56.35, 1e-6);
}

// Items are drawn in band order; an opaque label covers what lies below it.
TEST(ReportOutput, ZOrderAndOpaqueLabels) {
    Report r;
    r.Title.Height = 30;
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    auto* img = r.Title.Add<Image>("picture");
    img->Picture = red;
    img->KeepAspect = false;
    img->Left = 0, img->Top = 0, img->Width = 20, img->Height = 20;
    auto* cover = r.Title.Add<Label>("cover");
    cover->Left = 0, cover->Top = 0, cover->Width = 20, cover->Height = 20;
    cover->Color = Qt::white;
    auto colourAt = [&] { return PageImage(r.Prepare(), 1, 50.8).pixelColor(2 * 16, 2 * 16); };
    EXPECT_EQ(colourAt(), QColor(Qt::white));
    r.Title.BringToFront(img);
    EXPECT_EQ(r.Title.Items.back().get(), img);
    EXPECT_EQ(colourAt(), QColor(Qt::red));
    r.Title.SendToBack(img);
    EXPECT_EQ(r.Title.Items.front().get(), img);
    EXPECT_EQ(colourAt(), QColor(Qt::white));
    cover->Color = QColor();  // transparent again
    EXPECT_EQ(colourAt(), QColor(Qt::red));
}

TEST(ReportData, DataSetFieldsFeedTheBandsAndTheDataSetEndsOnTheLastRecord) {
    db::MemDataSet ds;
    ds.AddFieldDef("CARRIER", db::FieldType::String, 20);
    ds.AddFieldDef("PLATE", db::FieldType::String, 10);
    ds.AddFieldDef("VALUE", db::FieldType::Float);
    ds.AddFieldDef("DAY", db::FieldType::DateTime);
    ds.Open();
    MemorySource rows = FreightRows();
    for (int i = 0; i < rows.RecordCount(); ++i) {
        ds.Append();
        for (const char* f : {"CARRIER", "PLATE", "VALUE", "DAY"}) ds.FieldByName(f).SetValue(rows.Value(i, f));
        ds.Post();
    }
    ds.First();
    DataSetSource src(&ds);
    Report r;
    MemorySource unused({"X"});
    BuildGrouped(r, unused);
    r.DataPipeline = &src;
    const Document doc = r.Prepare();
    ASSERT_EQ(doc.PageCount(), 2);
    EXPECT_NE(doc.PageText(1).find("03/03/2024 BBB2222 (50,25)\nTOTAL PLACA -50,25\nTOTAL 3 250,25\n"),
              std::string::npos)
        << doc.PageText(1);
    EXPECT_NE(doc.PageText(2).find("Total Geral: $1.484,75\n"), std::string::npos) << doc.PageText(2);
    EXPECT_EQ(ds.RecNo(), 4);
}

TEST(ReportLayout, PageHeadersAndFootersShowTheRecordsOfTheirPage) {
    MemorySource src = FreightRows();
    Report r;
    BuildGrouped(r, src);
    AddField(r.PageHeader, "CARRIER", 100);
    AddField(r.PageFooter, "PLATE", 0);
    const Document doc = r.Prepare();
    ASSERT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(doc.PageText(1).substr(0, doc.PageText(1).find('\n')), "Relatório de Teste Alfa");
    EXPECT_EQ(doc.PageText(2).substr(0, doc.PageText(2).find('\n')), "Relatório de Teste Beta");
    EXPECT_NE(doc.PageText(1).find("BBB2222 Página: 1 2"), std::string::npos) << doc.PageText(1);
    EXPECT_NE(doc.PageText(2).find("CCC3333 Página: 2 2"), std::string::npos) << doc.PageText(2);
}
