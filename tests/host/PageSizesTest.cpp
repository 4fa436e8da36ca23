// The page the host sizes per print export before the call.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "host/ModuleExports.h"
#include "host/PageSizes.h"
#include "printing/CertificadoInspecao.h"

// Checks the page size table in two ways: each row must name a known form export, and SizePage
// must give a fresh form's printers the expected lines and columns. The first test walks the table
// itself, while the second goes through SizePage by export name, so it also covers a name without
// a row.
TEST(PageSizes, EveryRowNamesOnePrintExportOfTheFormOnce) {
    std::set<std::string> seen;
    for (const auto& row : host::kExportPageSizes) {
        const host::KnownExport* known = host::FindKnownExport(row.exportName);
        // Stops the test here on an unknown name, because the next check dereferences the pointer.
        ASSERT_NE(known, nullptr) << row.exportName;
        EXPECT_TRUE(known->kind == host::ExportKind::CertificateForm || known->kind == host::ExportKind::StandaloneForm)
            << row.exportName;
        EXPECT_TRUE(seen.insert(row.exportName).second) << row.exportName << " has two rows";
        EXPECT_TRUE(row.printer == 1 || row.printer == 2) << row.exportName;
    }
}

// The first pair is expected on RDprint1, the second on RDprint2.
struct SizeCase {
    const char* exportName;
    int lines1, columns1, lines2, columns2;
};

TEST(PageSizes, SizesThePrinterOfTheExportAndLeavesTheOtherAsTheFormHasIt) {
    const SizeCase cases[] = {
        {"ex_impressao_certificado_sanitario_ostrani", 51, 156, 50, 92},
        {"ex_impressao_guia_transito_ostrani", 51, 156, 50, 92},
        {"ex_impressao_certificado_sanitario_ruvenzo", 44, 155, 50, 92},
        {"ex_impressao_guia_transito_kelto_alimentos", 44, 137, 50, 92},
        {"ex_impressao_guia_transito_harlisk", 49, 136, 50, 92},
        {"ex_impressao_certificado_sanitario_vastoni", 44, 136, 50, 92},  // no row: the form resource's page
        {"ex_ImpressaoGuiaTransitoVastoni", 44, 136, 50, 92},
    };
    for (const auto& c : cases) {
        // SizePage changes the printers in place, so a form kept from the ostrani case could carry
        // 51 x 156 into the vastoni case, which expects 44 x 136.
        auto form = std::make_unique<printing::TF_CertificadoInspecao>();
        host::SizePage(c.exportName, form->RDprint1, &form->RDprint2);
        EXPECT_EQ(form->RDprint1.TamanhoQteLinhas, c.lines1) << c.exportName;
        EXPECT_EQ(form->RDprint1.TamanhoQteColunas, c.columns1) << c.exportName;
        EXPECT_EQ(form->RDprint2.TamanhoQteLinhas, c.lines2) << c.exportName;
        EXPECT_EQ(form->RDprint2.TamanhoQteColunas, c.columns2) << c.exportName;
    }
}
