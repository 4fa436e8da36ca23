// The Vastoni transit guide: one geometry for edible and inedible products,
// today's date, the copies always printed.
#include <gtest/gtest.h>

#include "CertificateFixture.h"
#include "printing/compact/ImpressaoGuiaTransitoVastoni.h"

using printing::ImpressaoGuiaTransitoVastoni;
using testsupport::CertificateFixture;
using testsupport::ExpectGolden;

namespace {
using Pos = std::pair<int, int>;
}

// Twenty-three rows at ten to a page fill two pages and leave three rows for a third, so page 2
// still continues and page 3 closes the document.
TEST(VastoniGuide, PagesOfTenRowsWithTheBlockFromLine26) {
    CertificateFixture f;
    f.AddEdibleRows(23);
    f.AddLot(501, 1, 1, "1234");
    f.form->Memo1.Text = "GUIA EMITIDA PARA TRANSITO ESTADUAL";
    f.Print(ImpressaoGuiaTransitoVastoni, {1}, 15, true, "ex_ImpressaoGuiaTransitoVastoni");
    ExpectGolden("vastoni_guia_23_linhas", f.Dump());
    EXPECT_EQ(f.form->RDprint1.pageCount(), 3);
    EXPECT_EQ(f.At(2, "CONTINUA..."), Pos(26, 125));
    // A text that the page does not hold is reported at (0, 0).
    EXPECT_EQ(f.At(3, "CONTINUA..."), Pos(0, 0));
    EXPECT_EQ(f.TextAt(3, 34, 70), "00");  // copies, though edVias says none
    // Number 15 printed with the last flag true is marked as G/15.
    EXPECT_EQ(f.Mark(501), "G/15");
}

TEST(VastoniGuide, InedibleProductsKeepTheGeometry) {
    CertificateFixture f;
    f.AddOrder(1);
    f.AddInvoice(1, 1, 45871);
    f.AddProduct(1, "SEBO BOVINO INDUSTRIAL", 0, "TAMBOR");
    f.AddItem(1, 1, 12, 2400);
    f.Print(ImpressaoGuiaTransitoVastoni, {1}, 15, true);
    EXPECT_EQ(f.At(1, "SEBO BOVINO"), Pos(15, 5));
    EXPECT_EQ(f.At(1, "45871"), Pos(26, 20));
}
