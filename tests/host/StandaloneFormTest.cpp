// The host's stand-alone form before a print: the items the user typed, read
// from their file, in the form's item query; the company of the session.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>

#include "host/StandaloneForm.h"
#include "platform/db/Database.h"
#include "support/ServerFixture.h"

using host::ItemAvulso;
using host::ReadItems;

namespace {

// The name is not opened. It is there for the error messages, which have to begin with it.
std::vector<ItemAvulso> read(const std::string& text) {
    std::istringstream in(text);
    return ReadItems(in, "itens.txt");
}

}  // namespace

TEST(StandaloneItems, ReadsOneItemALine) {
    // Each line brings its own difficulty: a byte order mark with a CRLF ending, an empty line,
    // spaces around the fields with a decimal point, an empty kind, and an empty description with
    // a weight lacking its leading zero.
    const auto items = read(
        "\xEF\xBB\xBF"
        "PICANHA BOVINA;1234,5;10;CAIXA\r\n"
        "\n"
        "  FÍGADO BOVINO ; 620.25 ;  31 ; SACO  \n"
        "AMOSTRA SEM ESPECIE;0,5;1;\n"
        ";,5;0;CAIXA");  // no final line break
    // Five lines give four items, as the empty one is skipped. The test stops here on a mismatch
    // because the checks below index the list.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].descricao, "PICANHA BOVINA");
    EXPECT_DOUBLE_EQ(items[0].peso, 1234.5);
    EXPECT_DOUBLE_EQ(items[0].volume, 10);
    EXPECT_EQ(items[0].natureza, "CAIXA");
    EXPECT_EQ(items[1].descricao, "FÍGADO BOVINO");
    EXPECT_DOUBLE_EQ(items[1].peso, 620.25);
    EXPECT_DOUBLE_EQ(items[1].volume, 31);
    EXPECT_EQ(items[1].natureza, "SACO");
    EXPECT_EQ(items[2].natureza, "");
    EXPECT_EQ(items[3].descricao, "");
    EXPECT_DOUBLE_EQ(items[3].peso, 0.5);
    // An empty file is a list without items, not an error.
    EXPECT_TRUE(read("").empty());
}

TEST(StandaloneItems, ALineThatIsNotAnItemIsNamedWithWhy) {
    struct Refused {
        std::string text;
        const char* says;
    };
    const Refused cases[] = {
        {"PICANHA;10;1", "line 1: an item is description;weight;volumes;kind, not 3 field(s)"},
        {"PICANHA;10;1;CAIXA;EXTRA", "not 5 field(s)"},
        {"A;1;1;CAIXA\n\nPICANHA;1.234,5;1;CAIXA", "line 3: the weight \"1.234,5\" is not a number"},
        {"PICANHA;;1;CAIXA", "the weight \"\" is not a number"},
        {"PICANHA;-10;1;CAIXA", "the weight \"-10\""},
        {"PICANHA;10 kg;1;CAIXA", "the weight \"10 kg\""},
        {"PICANHA;10;um;CAIXA", "the volumes \"um\" are not a number"},
        {"PICANHA;10;,;CAIXA", "the volumes \",\""},
        {"PICANHA;1e3;1;CAIXA", "the weight \"1e3\""},
        {"PICANHA;" + std::string(400, '9') + ";1;CAIXA", "is not a number"},  // beyond any double
        {"F\xCDGADO;10;1;CAIXA", "line 1: not UTF-8 text"},
    };
    for (const auto& c : cases) {
        try {
            read(c.text);
            // ADD_FAILURE records the failure without leaving the loop, so the remaining cases
            // still run.
            ADD_FAILURE() << c.text << " was read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.text << ": " << e.what();
            // rfind with position 0 can match only at the start, so this means "begins with".
            EXPECT_EQ(std::string(e.what()).rfind("itens.txt line ", 0), 0u) << e.what();
        }
    }
}

TEST(StandaloneItems, AFileThatCannotBeOpenedIsNamed) {
    try {
        host::ReadItemsFile("/nonexistent/itens.txt");
        ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cannot open the items file /nonexistent/itens.txt");
    }
}

TEST(StandaloneForm, OpensTheTypedItemsInOrderAndTheSessionsCompany) {
    testsupport::ServerDatabase server;  // demo companies: 2 is Sinop - MT
    db::Database database{"Data_Base"};
    database.Attach(server.Handle());
    // The company is set before the form is prepared, because the preparation opens the company
    // query for the session as it stands then.
    server.SetCompany(2);
    auto form = std::make_unique<printing::TF_CertificadoInspecaoAvulsa>();
    // a second preparation replaces the items of the first
    host::PrepareStandaloneForm(*form, {{"OUTRO", 1, 1, "X"}});
    // The quotes and the semicolon would break SQL text or a separated list put together without
    // escaping, and the empty item has to survive as a row of its own.
    host::PrepareStandaloneForm(*form,
                                {{"MIÚDO D'ÁGUA", 12.5, 3, "CAIXA"}, {"", 0, 0, ""}, {"CAPA; 'x'", 7, 1, "SACO"}});

    auto& q = form->Q_Certificado_Avulsa;
    std::vector<std::string> rows;
    // Rows are compared in the order the query yields them, which has to be the order typed.
    // std::to_string prints six decimals, so a weight of 12.5 appears as 12.500000.
    for (q.First(); !q.Eof(); q.Next())
        rows.push_back(q.FieldByName("DESCRICAO").AsString() + "|" + std::to_string(q.FieldByName("PESO").AsFloat()) +
                       "|" + std::to_string(q.FieldByName("VOLUME").AsFloat()) + "|" +
                       q.FieldByName("NATUREZA").AsString());
    EXPECT_EQ(rows, (std::vector<std::string>{"MIÚDO D'ÁGUA|12.500000|3.000000|CAIXA", "|0.000000|0.000000|",
                                              "CAPA; 'x'|7.000000|1.000000|SACO"}));
    EXPECT_EQ(form->Q_Empresa.FieldByName("DESCRICAO_CIDADE").AsString(), "Sinop - MT");
    // the scratch rows belong to the host's session, not to the plant's tables
    EXPECT_EQ(server.Count("FROM sqlite_master WHERE name LIKE '%CERTIFICADO_AVULSO%'"), 0);
}
