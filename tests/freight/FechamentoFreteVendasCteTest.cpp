// The CT-e of a romaneio through its detail: the manual link dialog's offer,
// ticking and linking, a link that fails, and removing a link. The rows are
// checked by SQL afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FreightFixture.h"
#include "freight/FechamentoFreteVendasDetalhe.h"
#include "freight/FechamentoFreteVendasDetalheItemCTE.h"

namespace {

using freighttest::kHoje;
using freighttest::WhenShown;
using Detalhe = freight::TF_FechamentoFreteVendasDetalhe;
using Vinculo = freight::TF_FechamentoFreteVendasDetalheItemCTE;

const char* const kSelecione = "Selecione CT-e para continuar.";
const char* const kPergunta = "Deseja Víncular o(s) CTe(s) selecionado(s).?";
const char* const kRemover = "Deseja remover o vínculo do Romaneio com o CTe ?";
const char* const kSomenteManual = "Atenção! Somente é permitido excluir o vínculo manual de CT-e´s.";

class Cte : public freighttest::RomaneioDetail {
protected:
    void SetUp() override {
        RomaneioDetail::SetUp();
        Open();
        Search(true, false, kHoje - 30, kHoje, "0");
    }

    // A CT-e of the first carrier, freight category, closed, issued today,
    // unless the change says otherwise (SQL assignments on the inserted row).
    void NovoCte(int chave, double valor, const std::string& mudanca = "") {
        server.Exec(
            "INSERT INTO VORLA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, NOTA_ENTRADA, "
            "ESPECIE, SERIE, DATA_EMISSAO, DATA_ENTRADA, VALOR_TOTAL, SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA) "
            "VALUES (" +
            std::to_string(chave) + ", 101, " + std::to_string(chave + 10000) +
            ", 'CTE', '1', TRUNC(SYSDATE), TRUNC(SYSDATE), " + std::to_string(valor) + ", 'F', 7)");
        if (!mudanca.empty())
            server.Exec("UPDATE VORLA_MAT.NOTA_ENTRADA SET " + mudanca +
                        " WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(chave));
    }

    void VinculoManual(int cte, int romaneio) {
        server.Exec(
            "INSERT INTO VORLA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, "
            "NOTA_SAIDA_RELACIONADA, TIPO, SEQUENCIAL_ROMANEIO, ORIGEM) VALUES "
            "(VORLA_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS.NEXTVAL, " +
            std::to_string(cte) + ", NULL, 'S', " + std::to_string(romaneio) + ", 'M')");
    }

    // Runs `inside` on the link dialog the add button opens; closes it
    // afterwards when `inside` left it open.
    void NoVinculo(Detalhe& d, const std::function<void(Vinculo&)>& inside) {
        bool aberto = false;
        WhenShown<Vinculo>([&](Vinculo& v) {
            aberto = true;
            inside(v);
            if (v.isVisible()) v.Close();
        });
        d.SpB_AdicionarCTE->Click();
        EXPECT_TRUE(aberto);
    }

    // The CT-e the dialog offers, by key, in key order.
    static std::vector<long long> Oferta(Vinculo& v) {
        std::vector<long long> chaves;
        db::Query& q = *v.Qr_NotaCteRomaneio;
        for (int row = 0; row < q.RecordCount(); ++row)
            chaves.push_back(q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").ValueAt(row).AsInteger());
        std::sort(chaves.begin(), chaves.end());
        return chaves;
    }

    // The CT-e the detail lists, by key, and the total they carry.
    static std::vector<long long> Listados(Detalhe& d) {
        std::vector<long long> chaves;
        db::Query& q = *d.Qr_Item_Lancamento_Cte;
        for (int row = 0; row < q.RecordCount(); ++row)
            chaves.push_back(q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").ValueAt(row).AsInteger());
        return chaves;
    }

    // Ticks an offered CT-e as a click on its box does.
    static void Marca(Vinculo& v, long long cte) {
        db::Query& q = *v.Qr_NotaCteRomaneio;
        for (int row = 0; row < q.RecordCount(); ++row)
            if (q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").ValueAt(row).AsInteger() == cte) {
                auto* m = v.Grd_VinculoManualCte->model();
                m->setData(m->index(row, 0), Qt::Checked, Qt::CheckStateRole);
                return;
            }
        ADD_FAILURE() << "not offered: " << cte;
    }

    std::string Vinculos(int romaneio) {
        return Linhas(
            "SELECT SEQUENCIAL_NOTA_ENTRADA, NVL(TO_CHAR(NOTA_SAIDA_RELACIONADA), 'sem nota'), TIPO, ORIGEM "
            "FROM VORLA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_ROMANEIO = " +
            std::to_string(romaneio) + " ORDER BY SEQUENCIAL_NOTA_ENTRADA");
    }
};

TEST_F(Cte, TheOfferHoldsTheCarriersClosedFreightCteNotLinkedYet) {
    // 510: carrier 101, its outgoing invoices left today; 7001 and 7002 are
    // linked through them, 7003 ("cte" in lower case) is free.
    NovoCte(7101, 10);                                       // issued the day the first invoice left: offered
    NovoCte(7102, 20, "CODIGO_FORNECEDOR = 102");            // another carrier
    NovoCte(7103, 30, "SEQUENCIAL_CATEGORIA_ENTRADA = 8");   // another entry category
    NovoCte(7104, 40, "DATA_EMISSAO = TRUNC(SYSDATE) - 1");  // before the first outgoing invoice
    NovoCte(7106, 60, "SITUACAO = 'A'");                     // not closed
    NovoCte(7107, 70, "ESPECIE = 'NFE'");                    // another species
    NovoCte(7108, 80);                                       // already linked by hand
    VinculoManual(7108, 510);
    NovoCte(7109, 90);  // linked by hand to another romaneio: still offered
    VinculoManual(7109, 513);
    NoDetalhe("R510", [&](Detalhe& d) {
        EXPECT_TRUE(d.SpB_AdicionarCTE->Enabled());
        NoVinculo(d, [&](Vinculo& v) {
            EXPECT_EQ(Oferta(v), (std::vector<long long>{7003, 7101, 7109}));
            EXPECT_EQ(v.Caption(), "Vínculo Manual de CT-e ao Romaneio");
            EXPECT_EQ(v.Qr_NotaCteRomaneio->FieldByName("VALOR_TOTAL").DisplayText(), "380,00");
            EXPECT_EQ(v.Grd_VinculoManualCte->FooterText(6), "480,00");
        });
    });
    // 511 (the second carrier's) is offered that carrier's CT-e until it has
    // no outgoing invoice any more.
    NoDetalhe("R511", [&](Detalhe& d) {
        NoVinculo(d, [&](Vinculo& v) { EXPECT_EQ(Oferta(v), (std::vector<long long>{7102})); });
    });
    server.Exec("DELETE FROM VORLA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 511");
    NoDetalhe("R511", [&](Detalhe& d) { NoVinculo(d, [&](Vinculo& v) { EXPECT_TRUE(Oferta(v).empty()); }); });
}

TEST_F(Cte, TickedCteAreLinkedByHandAndListed) {
    NovoCte(7101, 120);
    NoDetalhe("R510", [&](Detalhe& d) {
        d.PageControl1->SetActivePage(d.TbS_Cte);
        EXPECT_EQ(Listados(d), (std::vector<long long>{7001, 7002}));
        NoVinculo(d, [&](Vinculo& v) {
            // Ticked all, then inverted: nothing ticked, the link refused.
            v.Spb_SelecionarTodos->Click();
            v.Spb_InverterSelecao->Click();
            dialogs.ExpectMessage(kSelecione, ui::mtWarning, ui::mrOk);
            v.SpB_Vincular->Click();
            EXPECT_TRUE(v.isVisible());
            // Ticked and untold: nothing written, the dialog stays.
            Marca(v, 7003);
            Marca(v, 7101);
            dialogs.ExpectMessage(kPergunta, ui::mtConfirmation, ui::mrNo, ui::mbYesNo);
            v.SpB_Vincular->Click();
            EXPECT_TRUE(v.isVisible());
            EXPECT_EQ(Vinculos(510), "7001|2101|S|A 7002|2102|S|A");
            dialogs.ExpectMessage(kPergunta, ui::mtConfirmation, ui::mrYes, ui::mbYesNo);
            v.SpB_Vincular->Click();
            EXPECT_FALSE(v.isVisible());
        });
        EXPECT_EQ(Listados(d), (std::vector<long long>{7001, 7002, 7003, 7101}));
        EXPECT_EQ(d.Qr_Item_Lancamento_Cte->FieldByName("VALOR_TOTAL_CTE").AsFloat(), 2150 + 1430.5 + 380 + 120);
        EXPECT_EQ(d.Grd_Cte->FooterText(8), "4.080,50");
        // Linked now: no longer offered.
        NoVinculo(d, [&](Vinculo& v) { EXPECT_TRUE(Oferta(v).empty()); });
    });
    EXPECT_EQ(Vinculos(510), "7001|2101|S|A 7002|2102|S|A 7003|sem nota|S|M 7101|sem nota|S|M");
}

TEST_F(Cte, UntickingAllAndInvertingTickEveryCteAgain) {
    NovoCte(7101, 120);
    NoDetalhe("R510", [&](Detalhe& d) {
        NoVinculo(d, [&](Vinculo& v) {
            Marca(v, 7003);
            v.Spb_DesmarcarTodos->Click();
            v.Spb_InverterSelecao->Click();
            dialogs.ExpectMessage(kPergunta, ui::mtConfirmation, ui::mrYes, ui::mbYesNo);
            v.SpB_Vincular->Click();
        });
    });
    EXPECT_EQ(Vinculos(510), "7001|2101|S|A 7002|2102|S|A 7003|sem nota|S|M 7101|sem nota|S|M");
}

TEST_F(Cte, ALinkThatFailsLinksNoneOfTheTicked) {
    NovoCte(7101, 120);
    server.Exec(
        "CREATE TRIGGER VORLA_MAT.RECUSA_VINCULO BEFORE INSERT ON VORLA_MAT.NOTA_ENTRADA_DOCUMENTOS "
        "WHEN NEW.SEQUENCIAL_NOTA_ENTRADA = 7101 BEGIN SELECT RAISE(ABORT, 'ORA-20001: vínculo recusado'); END");
    NoDetalhe("R510", [&](Detalhe& d) {
        NoVinculo(d, [&](Vinculo& v) {
            v.Spb_SelecionarTodos->Click();
            dialogs.ExpectMessage(kPergunta, ui::mtConfirmation, ui::mrYes, ui::mbYesNo)
                .ExpectMessage("ORA-20001: vínculo recusado\n" + v.Q_InsereNotaEntradaDocumentos->SQL.Text(),
                               ui::mtError, ui::mrOk);
            v.SpB_Vincular->Click();
            EXPECT_TRUE(v.isVisible());
            EXPECT_FALSE(database.InTransaction());
            // The ticks are still there for another try.
            EXPECT_EQ(v.Qr_NotaCteRomaneio->FieldByName("SELECIONADO").ValueAt(0).AsInteger(), 1);
        });
        EXPECT_EQ(Listados(d), (std::vector<long long>{7001, 7002}));
    });
    EXPECT_EQ(Vinculos(510), "7001|2101|S|A 7002|2102|S|A");
}

TEST_F(Cte, OnlyAManualLinkIsRemoved) {
    VinculoManual(7003, 510);
    NoDetalhe("R510", [&](Detalhe& d) {
        d.PageControl1->SetActivePage(d.TbS_Cte);
        db::Query& lista = *d.Qr_Item_Lancamento_Cte;
        ASSERT_EQ(Listados(d), (std::vector<long long>{7001, 7002, 7003}));
        EXPECT_TRUE(d.SpB_RemoverCTE->Enabled());

        // Linked through an invoice: refused.
        ASSERT_TRUE(lista.Locate("SEQUENCIAL_NOTA_ENTRADA", rtl::Variant(7001)));
        dialogs.ExpectMessage(kRemover, ui::mtConfirmation, ui::mrYes, ui::mbYesNo)
            .ExpectMessage(kSomenteManual, ui::mtError, ui::mrOk);
        d.SpB_RemoverCTE->Click();

        // By hand: No keeps it, Yes removes it.
        ASSERT_TRUE(lista.Locate("SEQUENCIAL_NOTA_ENTRADA", rtl::Variant(7003)));
        dialogs.ExpectMessage(kRemover, ui::mtConfirmation, ui::mrNo, ui::mbYesNo);
        d.SpB_RemoverCTE->Click();
        EXPECT_EQ(Listados(d).size(), 3u);
        dialogs.ExpectMessage(kRemover, ui::mtConfirmation, ui::mrYes, ui::mbYesNo);
        d.SpB_RemoverCTE->Click();
        EXPECT_EQ(Listados(d), (std::vector<long long>{7001, 7002}));
        EXPECT_EQ(lista.FieldByName("VALOR_TOTAL_CTE").AsFloat(), 3580.5);
    });
    EXPECT_EQ(Vinculos(510), "7001|2101|S|A 7002|2102|S|A");
}

TEST_F(Cte, NothingIsRemovedFromAnEmptyListOrAClosedRomaneio) {
    NoDetalhe("R511", [&](Detalhe& d) {
        EXPECT_TRUE(d.Qr_Item_Lancamento_Cte->IsEmpty());
        EXPECT_FALSE(d.SpB_RemoverCTE->Enabled());
        EXPECT_TRUE(d.SpB_AdicionarCTE->Enabled());
    });
    server.Exec("UPDATE VORLA_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = TRUNC(SYSDATE) WHERE SEQUENCIAL_ROMANEIO = 510");
    Search(false, true, kHoje - 30, kHoje, "0");
    NoDetalhe("R510", [&](Detalhe& d) {
        EXPECT_EQ(Listados(d).size(), 2u);
        EXPECT_FALSE(d.SpB_RemoverCTE->Enabled());
        EXPECT_FALSE(d.SpB_AdicionarCTE->Enabled());
    });
}

}  // namespace
