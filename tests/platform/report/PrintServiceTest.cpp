#include <gtest/gtest.h>

#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"
#include "support/RecordingPrinter.h"

namespace {

struct OnePage {
    report::MemorySource rows{{"NOME"}};
    report::Report r;
    OnePage() {
        rows.AddRow({rtl::Variant("Transportes Alfa")});
        r.DataPipeline = &rows;
        r.Detail.Height = 5;
        auto* t = r.Detail.Add<report::DBText>();
        t->DataField = "NOME";
        t->Width = 60;
        t->Height = 4;
        r.ShowPrintDialog = false;
    }
    bool To(report::DeviceType device) {
        r.Device = device;
        return r.Print();
    }
};

// The platform's default, played by a recording printer taken off the
// test's slot.
struct DefaultPrinter {
    testsupport::RecordingPrinter printer;
    DefaultPrinter() {
        report::SetPrintService(nullptr);
        report::SetDefaultPrintService(&printer);
    }
    ~DefaultPrinter() { report::SetDefaultPrintService(nullptr); }
};

}  // namespace

TEST(PrintService, WithoutAnyServiceAReportCannotBePrintedOrPreviewed) {
    OnePage doc;
    EXPECT_THROW(doc.To(report::DeviceType::Printer), rtl::Exception);
    EXPECT_THROW(doc.To(report::DeviceType::Screen), rtl::Exception);
}

TEST(PrintService, AnInstalledServiceComesBeforeTheDefaultUntilItIsRemoved) {
    OnePage doc;
    DefaultPrinter platform;
    EXPECT_TRUE(doc.To(report::DeviceType::Printer));
    {
        testsupport::RecordingPrinter script;
        EXPECT_TRUE(doc.To(report::DeviceType::Printer));
        doc.To(report::DeviceType::Screen);
        EXPECT_EQ(script.printed.size(), 1u);
        EXPECT_EQ(script.previewed.size(), 1u);
    }
    doc.To(report::DeviceType::Screen);
    EXPECT_EQ(platform.printer.printed.size(), 1u);
    EXPECT_EQ(platform.printer.previewed.size(), 1u);
}
