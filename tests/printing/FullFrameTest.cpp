#include "CertificateFixture.h"

#include "printing/fullframe/ImpressaoCertificadoSanitarioTremosa.h"
#include "printing/fullframe/ImpressaoCertificadoSanitarioTremosaMaritu.h"
#include "printing/fullframe/ImpressaoGuiaTransitoTremosa.h"
#include "printing/fullframe/ImpressaoTremosaCorandi.h"
#include "printing/fullframe/ImpressaoTremosaUbatem.h"
#include "support/ScriptedServices.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

using printing::TF_CertificadoInspecao;
using testsupport::CertificateFixture;
using testsupport::ExpectGolden;

namespace {

// A full-frame document as the host prints it: its export (for the page the
// host sizes), its layout routine and whether it goes out as a transit guide.
struct Documento {
    const char* exportName;
    CertificateFixture::Layout layout;
    bool guia;
};

const Documento kTremosa{"ex_impressao_certificado_sanitario_tremosa", printing::ImpressaoCertificadoSanitarioTremosa,
                         false};
const Documento kCorandi{"ex_impressao_certificado_sanitario_tremosa_corandi",
                         printing::ImpressaoCertificadoSanitarioTremosaCorandi, false};
const Documento kCorandiGuia{"ex_impressao_guia_transito_tremosa_corandi",
                             printing::ImpressaoGuiaTransitoTremosaCorandi, true};
const Documento kMaritu{"ex_impressao_certificado_sanitario_tremosa_maritu",
                        printing::ImpressaoCertificadoSanitarioTremosaMaritu, false};
const Documento kUbatem{"ex_ImpressaoCertificadoSanitarioTremosaUbatem",
                        printing::ImpressaoCertificadoSanitarioTremosaUbatem, false};
const Documento kUbatemGuia{"ex_ImpressaoGuiaTransitoTremosaUbatem", printing::ImpressaoGuiaTransitoTremosaUbatem,
                            true};
const Documento kTremosaGuia{"ex_impressao_guia_transito_tremosa", printing::ImpressaoGuiaTransitoTremosa, true};

const Documento* const kTodos[] = {&kTremosa, &kCorandi, &kCorandiGuia, &kMaritu,
                                   &kUbatem,  &kUbatemGuia, &kTremosaGuia};

// An observation of n characters whose digits show where each chunk starts.
std::string Digitos(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += static_cast<char>('0' + i % 10);
    return s;
}

class FullFrame : public CertificateFixture {
public:
    FullFrame() {
        // a trailer: the plates differ from the vehicle's plate
        server.Exec("UPDATE VORLA_VEN.ROMANEIO SET PLACA_REBOQUE = 'QBA4D56' WHERE SEQUENCIAL_ROMANEIO = 500");
    }

    // n rows of an order, products from `primeiro` on, on one invoice issued
    // on 10/03/2026 (five days before the fixture's today).
    void Rows(int pedido, int primeiro, int n, int comestivel, const std::string& observacao = {}) {
        AddOrder(pedido, 10, observacao);
        AddInvoice(pedido, pedido, 45870 + pedido);
        server.Exec("UPDATE VORLA_MAT.NOTA_SAIDA SET DATA_EMISSAO = ORA_TEXT_TO_DATE('2026-03-10')"
                    " WHERE SEQUENCIAL_NOTA_SAIDA = " +
                    std::to_string(pedido));
        for (int i = 0; i < n; ++i) {
            const int produto = primeiro + i;
            char descricao[64];
            std::snprintf(descricao, sizeof descricao, comestivel == 1 ? "CORTE BOVINO %03d RESFRIADO" : "SEBO %03d",
                          produto);
            AddProduct(produto, descricao, comestivel, comestivel == 1 ? "CAIXA" : "TAMBOR");
            AddItem(pedido, produto, 10 * produto, 1234.5 * produto);
        }
    }

    void PrimeiraVariante() {
        server.Exec("UPDATE VORLA_FIS.EMPRESA SET IMPRIME_DADOS_CERTIFICADO = 1 WHERE CODIGO_EMPRESA = 1");
    }

    // Prints the document as the host does for its export (the page sized
    // for it); `ajuste` changes the form after the host's preparation.
    void Print(const Documento& d, const std::vector<long long>& pedidos = {1},
               void (*ajuste)(TF_CertificadoInspecao&) = nullptr) {
        if (ajuste) afterPrepare = ajuste;
        CertificateFixture::Print(d.layout, pedidos, 77, d.guia, d.exportName);
    }

    int Pages() const { return form->RDprint1.pageCount(); }
};

struct DumpCase {
    const char* golden;
    const Documento* documento;
    void (*dados)(FullFrame&);
    void (*ajuste)(TF_CertificadoInspecao&) = nullptr;
    std::vector<long long> pedidos = {1};
};

}  // namespace

// Each case prints on a fresh database and compares the pages with its
// golden dump, which was checked line by line and column by column against
// the layout's tables.
TEST(FullFrameLayouts, PrintPagesAsTheGoldenDumps) {
    const DumpCase cases[] = {
        // Tremosa certificate: N 18 edible, 14 inedible; the observation after row N − b
        {"tremosa_17_rows_one_chunk", &kTremosa, [](FullFrame& f) { f.Rows(1, 1, 17, 1, Digitos(60)); }},
        {"tremosa_18_rows_one_chunk", &kTremosa, [](FullFrame& f) { f.Rows(1, 1, 18, 1, Digitos(60)); }},
        // the last page holds more than N − b rows: its chunks run out of room
        {"tremosa_33_rows_two_chunks", &kTremosa, [](FullFrame& f) { f.Rows(1, 1, 33, 1, Digitos(200)); }},
        {"tremosa_5_rows_no_observation", &kTremosa, [](FullFrame& f) { f.Rows(1, 1, 5, 1); }},
        {"tremosa_inedible_12_rows_two_chunks", &kTremosa, [](FullFrame& f) { f.Rows(1, 1, 12, 0, Digitos(200)); }},
        {"tremosa_observation_of_1", &kTremosa, [](FullFrame& f) { f.Rows(1, 1, 3, 1, Digitos(1)); }},
        {"tremosa_observation_of_120", &kTremosa, [](FullFrame& f) { f.Rows(1, 1, 3, 1, Digitos(120)); }},
        {"tremosa_observation_of_121", &kTremosa, [](FullFrame& f) { f.Rows(1, 1, 3, 1, Digitos(121)); }},
        // " 0" is a temperature; a consignee of blanks prints its blanks
        {"tremosa_typed_values", &kTremosa, [](FullFrame& f) { f.Rows(1, 1, 3, 1, "MANTER RESFRIADO"); },
         [](TF_CertificadoInspecao& form) {
             form.edGrau1.Text = " 0";
             form.edit_consignatario.Text = "   ";
             form.edit_notas.Text = "99001";
             form.edSerie.Text = "1";
             form.edit_data_emissao.Date = rtl::EncodeDate(2026, 3, 12);
             form.edVias.Text = "3";
             form.AdrockDateTimeEdit3.Time = rtl::EncodeTime(7, 45, 0);
             form.EdtSIF.Text = "9999";
             form.Memo1.Text = "CARGA LACRADA";
         }},
        // Corandi: 12 body lines, PLACA_VEICULO, today's date; the guide's columns of its own
        {"corandi_guide_inedible_23_rows", &kCorandiGuia, [](FullFrame& f) { f.Rows(1, 1, 23, 0, Digitos(60)); }},
        {"corandi_certificate_inedible_23_rows", &kCorandi, [](FullFrame& f) { f.Rows(1, 1, 23, 0, Digitos(60)); }},
        {"corandi_guide_edible_first_variant", &kCorandiGuia,
         [](FullFrame& f) {
             f.Rows(1, 1, 13, 1);
             f.PrimeiraVariante();
         }},
        // Maritu: "XXXXXX" for no seal time, a cut consignee, the seal number at 112 and 115
        {"maritu_edible_two_pages", &kMaritu, [](FullFrame& f) { f.Rows(1, 1, 17, 1); },
         [](TF_CertificadoInspecao& form) { form.edit_consignatario.Text = "DISTRIBUIDORA DE CARNES NOBRES DO CENTRO"; }},
        {"maritu_inedible_two_pages_diversos", &kMaritu, [](FullFrame& f) { f.Rows(1, 1, 17, 0, Digitos(130)); },
         [](TF_CertificadoInspecao& form) {
             form.Diversos = true;
             form.DiversosVerificado = true;
             form.AdrockDateTimeEdit3.Time = rtl::EncodeTime(6, 30, 0);
         }},
        // Ubatem: the guide's year at 148 on the edible last page of the first variant
        {"ubatem_guide_edible_first_variant", &kUbatemGuia,
         [](FullFrame& f) {
             f.Rows(1, 1, 19, 1);
             f.PrimeiraVariante();
         }},
        {"ubatem_certificate_inedible", &kUbatem, [](FullFrame& f) { f.Rows(1, 1, 3, 0, Digitos(200)); }},
        // Tremosa guide: pages of their own per page program
        {"tremosa_guide_edible_first_variant", &kTremosaGuia,
         [](FullFrame& f) {
             f.Rows(1, 1, 19, 1);
             f.PrimeiraVariante();
         }},
        {"tremosa_guide_inedible_18_rows", &kTremosaGuia,
         [](FullFrame& f) {
             f.Rows(1, 1, 18, 0, Digitos(60));
             f.PrimeiraVariante();
         }},
        // The first row has no observation, the last row has one: it gets
        // lines of its own at the foot of the last page.
        {"tremosa_observation_only_on_the_last_row", &kTremosa,
         [](FullFrame& f) {
             f.Rows(1, 1, 2, 1);
             f.Rows(2, 3, 3, 1, Digitos(200));
         },
         nullptr, {1, 2}},
        {"tremosa_observation_only_on_the_last_row_full_page", &kTremosa,
         [](FullFrame& f) {
             f.Rows(1, 1, 14, 1);
             f.Rows(2, 15, 3, 1, Digitos(200));
         },
         nullptr, {1, 2}},
        // An observation beyond eight chunks is cut to them.
        {"tremosa_observation_beyond_eight_chunks", &kTremosa,
         [](FullFrame& f) { f.Rows(1, 1, 11, 1, Digitos(1000)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        FullFrame f;
        c.dados(f);
        f.Print(*c.documento, c.pedidos, c.ajuste);
        ExpectGolden(c.golden, f.Dump());
        EXPECT_TRUE(f.form->Q_Relatorio.Eof());
    }
}

TEST(FullFrameLayouts, UbatemPrintsTheSamePagesForEdibleAndInedibleProducts) {
    std::string dumps[2];
    for (int comestivel : {0, 1}) {
        FullFrame f;
        f.Rows(1, 1, 20, 1, Digitos(150));
        f.server.Exec("UPDATE VORLA_VEN.PRODUTO SET COMESTIVEL = " + std::to_string(comestivel));
        f.Print(kUbatem);
        dumps[comestivel] = f.Dump();
    }
    EXPECT_EQ(dumps[0], dumps[1]);
}

// Three rows: two products of order 1, one of order 2; a lot of each, and a
// lot of order 1's first product from another plant.
TEST(FullFrameLayouts, CertificatesMarkEveryRowsLotsGuidesOnlyTheFirstRowsOnce) {
    for (const Documento* d : kTodos) {
        SCOPED_TRACE(d->exportName);
        FullFrame f;
        f.Rows(1, 1, 2, 1);
        f.Rows(2, 3, 1, 1);
        f.AddLot(501, 1, 1, "1234");
        f.AddLot(502, 1, 2, "1234");
        f.AddLot(503, 2, 3, "1234");
        f.AddLot(504, 1, 1, "4321");
        f.Print(*d, {1, 2});
        const std::string marca = d->guia ? "G/77" : "C/77";
        EXPECT_EQ(f.Mark(501), marca);
        EXPECT_EQ(f.Mark(502), d->guia ? "<null>/<null>" : marca);
        EXPECT_EQ(f.Mark(503), d->guia ? "<null>/<null>" : marca);
        EXPECT_EQ(f.Mark(504), "<null>/<null>");
    }
}

TEST(FullFrameLayouts, ACertificateFormPrintingAGuideMarksWithG) {
    FullFrame f;
    f.Rows(1, 1, 1, 1);
    f.AddLot(501, 1, 1, "1234");
    f.CertificateFixture::Print(printing::ImpressaoCertificadoSanitarioTremosa, {1}, 91, true, kTremosa.exportName);
    EXPECT_EQ(f.Mark(501), "G/91");
}

// An order without invoiced products, and one whose only invoice is
// cancelled (the report is empty, so the edible query looks for order 0).
TEST(FullFrameLayouts, OrdersWithoutProductsAreRefusedWithNothingPrintedOrMarked) {
    for (const bool cancelada : {false, true}) {
        for (const Documento* d : kTodos) {
            SCOPED_TRACE(std::string(d->exportName) + (cancelada ? ", cancelled invoice" : ", no invoice"));
            FullFrame f;
            f.AddOrder(1);
            if (cancelada) {
                f.AddInvoice(1, 1, 45871, "C");
                f.AddProduct(1, "PICANHA BOVINA", 1);
                f.AddItem(1, 1, 10, 100);
            }
            f.AddLot(501, 1, 1, "1234");
            testsupport::ScriptedDialogs dialogs;
            dialogs.ExpectMessage("Não há produtos para imprimir!", ui::mtError, ui::mrOk,
                                  ui::MsgDlgButtons{ui::mbOK});
            EXPECT_THROW(f.Print(*d), rtl::EAbort);
            EXPECT_TRUE(dialogs.Done());
            EXPECT_EQ(f.Pages(), 1);
            EXPECT_TRUE(f.form->RDprint1.report().pages.at(0).prints.empty());
            EXPECT_EQ(f.Mark(501), "<null>/<null>");
        }
    }
}

// A lot that cannot be marked stops the print where its mark stands: a
// guide marks its first row's lots before printing anything; a certificate
// marks each row's before printing it, so the first row and its lots stay.
TEST(FullFrameLayouts, AFailingLotMarkStopsThePrintAndKeepsWhatWasDone) {
    struct FailCase {
        const Documento* documento;
        int bloqueado;       // the lot whose update fails
        std::size_t prints;  // what was printed before
        const char* marca501;
    };
    const FailCase cases[] = {
        {&kTremosaGuia, 501, 0, "<null>/<null>"},
        {&kUbatemGuia, 501, 0, "<null>/<null>"},
        {&kTremosa, 502, 4, "C/77"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.documento->exportName);
        FullFrame f;
        f.Rows(1, 1, 2, 1);
        f.AddLot(501, 1, 1, "1234");
        f.AddLot(502, 1, 2, "1234");
        f.server.Exec(R"(CREATE TRIGGER RECUSA_LOTE BEFORE UPDATE ON "VORLA_PCP.LOTE_ENTRADA"
                         WHEN OLD.ID_LOTE_ENTRADA = )" + std::to_string(c.bloqueado) + R"(
                         BEGIN SELECT RAISE(ABORT, 'ORA-20001: lote bloqueado'); END)");
        EXPECT_THROW(f.Print(*c.documento), rtl::EDatabaseError);
        const auto prints = f.form->RDprint1.report().pages.at(0).prints;
        ASSERT_EQ(prints.size(), c.prints);
        if (c.prints > 0) {
            EXPECT_EQ(prints[0].text, "CORTE BOVINO 001 RESFRIADO");
        }
        EXPECT_EQ(f.Mark(501), c.marca501);
        EXPECT_EQ(f.Mark(502), "<null>/<null>");
    }
}

namespace {

// The statements the connection runs, as sent.
int Collect(unsigned, void* context, void* statement, void*) {
    if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement)))
        static_cast<std::vector<std::string>*>(context)->push_back(sql);
    return 0;
}

bool AnyHolds(const std::vector<std::string>& statements, const std::string& start, const std::string& tag) {
    for (const auto& s : statements)
        if (s.find(start) != std::string::npos && s.find(tag) != std::string::npos) return true;
    return false;
}

}  // namespace

// The change-request tags the layouts' statements carry.
TEST(FullFrameLayouts, StatementsCarryTheLayoutsTags) {
    struct TagCase {
        const Documento* documento;
        const char* comestivel;  // in the edible query ("" for none)
        const char* lotes;       // in the select of lots
        const char* atualizacao; // in the update of a lot
    };
    const TagCase cases[] = {
        {&kTremosa, "", "/*PRG# 6111*/", ""},
        {&kCorandi, "", "/*PRG# 6111*/", ""},
        {&kCorandiGuia, "", "", ""},
        {&kMaritu, "", "/*PRG# 6111*/", ""},
        {&kUbatem, "", "/*PRG# 8274*/", "/*PRG# 8274*/"},
        {&kUbatemGuia, "/*PRG# 8273*/", "/*PRG# 8273*/", "/*PRG# 8273*/"},
        {&kTremosaGuia, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.documento->exportName);
        FullFrame f;
        f.Rows(1, 1, 1, 1);
        f.AddLot(501, 1, 1, "1234");
        std::vector<std::string> statements;
        sqlite3_trace_v2(f.server.Handle(), SQLITE_TRACE_STMT, Collect, &statements);
        f.Print(*c.documento);
        sqlite3_trace_v2(f.server.Handle(), 0, nullptr, nullptr);

        auto tagged = [&](const char* start, const char* tag) {
            return *tag ? AnyHolds(statements, start, tag) : !AnyHolds(statements, start, "/*PRG#");
        };
        EXPECT_TRUE(AnyHolds(statements, "COMESTIVEL", "SEQUENCIAL_PEDIDO"));
        EXPECT_TRUE(tagged("COMESTIVEL", c.comestivel));
        EXPECT_TRUE(AnyHolds(statements, "LE.ID_LOTE_ENTRADA", "SEQUENCIAL_PRODUTO"));
        EXPECT_TRUE(tagged("LE.ID_LOTE_ENTRADA", c.lotes));
        EXPECT_TRUE(AnyHolds(statements, "SET TIPO_DOCUMENTO", "ID_LOTE_ENTRADA"));
        EXPECT_TRUE(tagged("SET TIPO_DOCUMENTO", c.atualizacao));
        EXPECT_EQ(f.Mark(501), c.documento->guia ? "G/77" : "C/77");
    }
}
