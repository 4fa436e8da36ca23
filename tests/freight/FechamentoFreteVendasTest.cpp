// The freight-closing list through the form, on the demo data, with the
// dialogs answered by script. The clock is fixed at 2026-12-17 15:00 before
// the demo is made, so the demo's dates are relative to that day.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FreightFixture.h"
#include "frame/lookup/PesquisaGlobal5.h"
#include "frame/lookup/PesquisasGlobais.h"
#include "freight/ExFechamentoFrete.h"
#include "freight/FechamentoFreteVendas.h"
#include "freight/FechamentoFreteVendasDetalheViagem.h"
#include "freight/FechamentoFreteVendasHistorico.h"
#include "platform/db/Database.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "support/ScriptedServices.h"
#include "support/ServerFixture.h"
#include "support/TestPaths.h"
#include "support/WindowWait.h"

namespace {

using freight::TF_FechamentoFreteVendas;
using freighttest::FreightList;
using freighttest::kHoje;
using freighttest::WhenShown;

// The spreadsheet reader the export tests share.
std::string SheetReader() {
    // The two places are tried in this order under the source folder, and the first that exists is
    // used. With neither there, the caller gets an empty path.
    for (const char* where : {"/tests/support/read_sheet.py", "/tests/platform/ui/read_sheet.py"})
        if (std::filesystem::exists(testsupport::sourceDir() + where)) return testsupport::sourceDir() + where;
    return {};
}

using Keys = std::vector<std::string>;

// Open() shows the form and the test sets no criteria, so these six rows come from the form's own
// starting values. They are the same rows that the "pending today" case further down gets by
// setting each criterion itself.
TEST_F(FreightList, FirstSearchListsTodaysPendingRowsOfTheCurrentCompany) {
    Open();
    EXPECT_EQ(form->DBLookupComboBox2->Text(), " 01 - Frigorífico Vorla S.A.");
    EXPECT_EQ(form->Q_Empresa->RecordCount(), 2);  // company 3 is not the user's
    EXPECT_EQ(Listed(), (Keys{"R500", "R510", "R511", "R512", "R513", "V1"}));
}

// Searches company 1 first, then moves the box to company 2 by keyboard and reads the list again
// without pressing the search button, so the new rows can come from nothing but the choice itself.
TEST_F(FreightList, CompanyBoxStandsForTheCompanyCodeAndChoosingOneSearches) {
    Open();
    // The key as the list holds it: the company's code, not its text.
    const rtl::Variant chave = form->DBLookupComboBox2->KeyValue();
    // The type is checked apart from the value, so a key held as text fails here even if it would
    // convert to 1.
    EXPECT_NE(chave.Type(), rtl::VarType::Text);
    EXPECT_EQ(chave.AsFloat(), 1.0);

    // The period is widened to three days back before the company changes, because company 2's
    // R524 is expected within this period and choosing a company does not touch the dates.
    Search(true, false, kHoje - 3, kHoje, "0");
    // The key click below needs the window active and the box focused, so the test stops here if
    // the window never becomes active.
    ASSERT_TRUE(testsupport::WaitUntilActive(form.get()));
    form->DBLookupComboBox2->SetFocus();
    // One step down from company 1 lands on company 2. The box's key, the current row of Q_Empresa
    // and the list must all follow it.
    QTest::keyClick(form->DBLookupComboBox2, Qt::Key_Down);  // the user picks the second company
    EXPECT_EQ(form->DBLookupComboBox2->KeyValue().AsFloat(), 2.0);
    EXPECT_EQ(form->Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat(), 2.0);
    EXPECT_EQ(Listed(), (Keys{"R524"}));
}

// Runs a table of criteria through one open form. Each case sets both boxes, both dates and the
// carrier, and no case leaves both boxes unticked, so none depends on the case before it.
TEST_F(FreightList, StatusPeriodAndCarrierChooseTheRowsInTheirOrder) {
    Open();
    struct Case {
        const char* what;
        bool pendentes, fechados;
        // Whole days, both ends included: with de and ate both today, a row leaving today at 23:59
        // is still listed.
        double de, ate;
        // The text as typed into the carrier edit, not a number, so that "abc" can be tried. "0"
        // stands for every carrier.
        const char* transportadora;
        // Compared with Listed() as a whole, so a right set of rows in the wrong order fails too.
        Keys rows;
    };
    const Case cases[] = {
        // 513 leaves at 23:59 of the last day of the period.
        {"pending today", true, false, kHoje, kHoje, "0", {"R500", "R510", "R511", "R512", "R513", "V1"}},
        {"closed today", false, true, kHoje, kHoje, "0", {"R514"}},
        {"both today", true, true, kHoje, kHoje, "0", {"R500", "R510", "R511", "R512", "R513", "R514", "V1"}},
        {"closed since yesterday", false, true, kHoje - 1, kHoje, "0", {"R514", "V2"}},
        {"one carrier", true, true, kHoje, kHoje, "102", {"R511", "R514", "V1"}},
        {"carrier as letters is every carrier",
         true,
         false,
         kHoje,
         kHoje,
         "abc",
         {"R500", "R510", "R511", "R512", "R513", "V1"}},
        {"nothing left yesterday", true, false, kHoje - 1, kHoje - 1, "0", {}},
        // A trip is listed by its date, not by its departure (the day after).
        {"trip by its date", true, false, kHoje - 10, kHoje - 10, "0", {"V3"}},
        {"not by its departure", true, false, kHoje - 9, kHoje - 9, "0", {}},
        // A week: 523 is paid by the client (modality 1) and never listed;
        // trips after every romaneio, by date.
        {"a week, both",
         true,
         true,
         kHoje - 7,
         kHoje,
         "0",
         {"R500", "R510", "R511", "R512", "R513", "R514", "R520", "R521", "V2", "V1"}},
    };
    for (const auto& c : cases) {
        Search(c.pendentes, c.fechados, c.de, c.ate, c.transportadora);
        EXPECT_EQ(Listed(), c.rows) << c.what;
    }
}

// The first search leaves the status at closed, which gives R514. Unticking both boxes must
// neither empty the list nor fall back to the pending rows, so R514 stays.
TEST_F(FreightList, NeitherBoxTickedKeepsThePreviousStatus) {
    Open();
    Search(false, true, kHoje, kHoje, "0");
    Search(false, false, kHoje, kHoje, "0");
    EXPECT_EQ(Listed(), (Keys{"R514"}));
}

// Checks the approval of each row twice, in the query's field and in the grid's check box, since
// the box is drawn from the field's "S" or "N".
TEST_F(FreightList, ApprovedIsNoWhenAnyEntryIsPendingOrSeen) {
    Open();
    Search(true, true, kHoje - 7, kHoje, "0");
    // 510 and 513 have pending entries, 521 a seen one, trip 1 a pending one;
    // 511 and 512 have no entries; 514, 520 and trip 2 are approved.
    const std::pair<const char*, const char*> expected[] = {
        {"R510", "N"}, {"R511", "S"}, {"R512", "S"}, {"R513", "N"}, {"R514", "S"},
        {"R520", "S"}, {"R521", "N"}, {"V1", "N"},   {"V2", "S"},
    };
    // Listed() walks the records by index from 0, so a key's position here is also its row for
    // ValueAt and for the grid.
    const Keys rows = Listed();
    for (const auto& [key, situacao] : expected) {
        // A key that is not listed gives rows.size(), which the next line catches before it is
        // used as a row number.
        const int row = static_cast<int>(std::find(rows.begin(), rows.end(), key) - rows.begin());
        ASSERT_LT(row, static_cast<int>(rows.size())) << key;
        EXPECT_EQ(form->Q_Romaneio->FieldByName("SITUACAO_APROVACAO").ValueAt(row).AsString(), situacao) << key;
        EXPECT_EQ(form->grdRomaneio->CellChecked(row, 0), std::string(situacao) == "S") << key;
    }
}

// Shows one form three times under a changed session: a company the user may not use, a permitted
// one, and a user with no company. With company 3 the box stays blank while the list holds company
// 1's rows.
TEST_F(FreightList, CompanyOutsideThePermittedOnesShowsNoNameAndTheFirstCompanyIsSearched) {
    server.SetCompany(3);
    Open();
    EXPECT_EQ(form->DBLookupComboBox2->Text(), "");
    EXPECT_EQ(Listed(), (Keys{"R500", "R510", "R511", "R512", "R513", "V1"}));

    // The company is changed while the form is open, so the form is hidden and shown again:
    // showing it is what makes it take the new company.
    server.SetCompany(2);
    form->Hide();
    form->Show();
    EXPECT_EQ(form->DBLookupComboBox2->Text(), " 02 - Frigorífico Vorla S.A. - Filial Norte");
    // R524 needs the wider period, as in the company box test above.
    Search(true, false, kHoje - 3, kHoje, "0");
    EXPECT_EQ(Listed(), (Keys{"R524"}));

    // A user without any company sees an empty list.
    server.SetUser("NINGUEM");
    form->Hide();
    form->Show();
    EXPECT_EQ(form->DBLookupComboBox2->Text(), "");
    EXPECT_TRUE(Listed().empty());
}

// Follows the menu handlers rather than the item names: Novo1 runs the search, and Localiza1 opens
// the detail on a new trip.
TEST_F(FreightList, MenuItemsNovoSearchesAndLocalizaCreatesATripAsTheirHandlersSay) {
    Open();
    // Ticking the box would search by itself. With its signals blocked, R514 can enter the list
    // only through the click on Novo1.
    form->CheckBox3->blockSignals(true);
    form->CheckBox3->SetChecked(true);
    form->CheckBox3->blockSignals(false);
    form->Novo1->Click();
    EXPECT_EQ(Listed(), (Keys{"R500", "R510", "R511", "R512", "R513", "R514", "V1"}));
    EXPECT_EQ(form->Novo1->Caption(), "Novo");
    EXPECT_EQ(form->Localiza1->Caption(), "Localiza");

    // Ctrl+L: the trip detail on a new trip row of the company, keyed by the trips' sequence.
    bool novo = false;
    // The handler is set before the trigger because the detail is modal: trigger() returns once
    // the window has closed, and the handler runs from a timer inside that modal loop.
    freighttest::WhenShown<freight::TF_FechamentoFreteVendasDetalheViagem>(
        [&](freight::TF_FechamentoFreteVendasDetalheViagem& d) {
            db::Query& q = *form->Q_Romaneio;
            novo = q.State() == db::DataSetState::Insert;
            // The demo holds three trips, so the sequence gives 4 for the new one.
            EXPECT_EQ(q.FieldByName("ID_VIAGEM_TRANSPORTADORA").AsInteger(), 4);
            EXPECT_EQ(q.FieldByName("CODIGO_EMPRESA").AsInteger(), 1);
            // An empty romaneio number is what marks a row as a trip; Listed() tells "V" rows from
            // "R" rows in the same way.
            EXPECT_TRUE(q.FieldByName("SEQUENCIAL_ROMANEIO").IsNull());
            // The new row counts as a pending change, so closing asks whether to save it. The
            // answer is queued before Close() because the question comes up during that call.
            dialogs.ExpectMessage("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation, ui::mrNo);
            d.Close();
        });
    ASSERT_TRUE(form->Localiza1->Enabled());
    form->Localiza1->trigger();
    // Still false if the detail never showed, so this also proves that the window opened.
    EXPECT_TRUE(novo);
    // Answering No discards the inserted row: the server still has the three demo trips.
    EXPECT_EQ(server.Count("FROM VORLA_VEN.VIAGEM_TRANSPORTADORA"), 3);
}

// Moves through the list row by row and checks that each button and its menu item agree. Deletion
// depends on the row being an open trip, history on the row having been closed.
TEST_F(FreightList, DeleteOnlyOnOpenTripsHistoryOnlyWithHistory) {
    Open();
    Search(true, true, kHoje - 7, kHoje, "0");
    struct Case {
        const char* row;
        bool exclui, historico;
    };
    const Case cases[] = {
        {"R513", false, false},  // open romaneio
        {"R514", false, true},   // closed romaneio
        {"V1", true, false},     // open trip
        {"V2", false, true},     // closed trip
        {"R520", false, true},
    };
    for (const auto& c : cases) {
        // The buttons follow the current record, so moving the query is enough; no click in the
        // grid is needed.
        ASSERT_TRUE(GoTo(c.row)) << c.row;
        EXPECT_EQ(form->b_Exclui->Enabled(), c.exclui) << c.row;
        EXPECT_EQ(form->Exlui1->Enabled(), c.exclui) << c.row;
        EXPECT_EQ(form->B_Historico->Enabled(), c.historico) << c.row;
        EXPECT_EQ(form->Histrico1->Enabled(), c.historico) << c.row;
    }
    // New trips are made on any row; the detail follows the list's rows.
    EXPECT_TRUE(form->B_Localiza->Enabled());
    EXPECT_TRUE(form->b_detalhe->Enabled());
    EXPECT_TRUE(form->Detalhes1->Enabled());
    // No row falls on the day thirty days back, which gives the empty list where there is no row
    // to show in detail.
    Search(false, true, kHoje - 30, kHoje - 30, "0");
    EXPECT_FALSE(form->b_detalhe->Enabled());
    EXPECT_FALSE(form->Detalhes1->Enabled());
    // The captions are crossed with the member names: B_Localiza reads "Novo" and creates trips,
    // while b_Novo reads "Localiza" and is the search button that Search() clicks.
    EXPECT_EQ(form->B_Localiza->Caption(), "&Novo");
    EXPECT_EQ(form->b_Novo->Caption(), "&Localiza");
}

// Refuses the deletion from the button, then accepts it from the menu item, so both ways in are
// covered. V1 stays current after the No, which is why the second click needs no new GoTo.
TEST_F(FreightList, DeletingAnOpenTripAsksAndDeletesIt) {
    Open();
    ASSERT_TRUE(GoTo("V1"));
    dialogs.ExpectMessage("Deseja excluir registro?", ui::mtConfirmation, ui::mrNo);
    form->b_Exclui->Click();
    EXPECT_EQ(server.Count("FROM VORLA_VEN.VIAGEM_TRANSPORTADORA WHERE ID_VIAGEM_TRANSPORTADORA = 1"), 1);

    dialogs.ExpectMessage("Deseja excluir registro?", ui::mtConfirmation, ui::mrYes);
    form->Exlui1->Click();
    EXPECT_EQ(server.Count("FROM VORLA_VEN.VIAGEM_TRANSPORTADORA WHERE ID_VIAGEM_TRANSPORTADORA = 1"), 0);
    EXPECT_EQ(Listed(), (Keys{"R500", "R510", "R511", "R512", "R513"}));
    // The deletion must finish its own transaction; one left open would carry over into whatever
    // the screen does next.
    EXPECT_FALSE(database.InTransaction());
}

// Covers the bulk buttons first, then the vehicle check that each tick runs, once with an inactive
// vehicle during a bulk tick and once with a missing vehicle on a single one.
TEST_F(FreightList, TicksAllNoneAndInvertedRunTheRowCheck) {
    Open();
    // One digit per row in list order: R500, R510, R511, R512, R513, V1.
    auto ticks = [&] {
        std::string s;
        for (int row = 0; row < form->Q_Romaneio->RecordCount(); ++row)
            s += form->Q_Romaneio->FieldByName("SELECIONADO").ValueAt(row).AsString();
        return s;
    };
    ASSERT_TRUE(GoTo("R512"));
    form->b_SelecionarTodos->Click();
    EXPECT_EQ(ticks(), "111111");
    EXPECT_EQ(form->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsString(), "512");  // back where it was
    form->b_InverterSelecao->Click();
    EXPECT_EQ(ticks(), "000000");
    // Row 1 is R510, so the ticks are "010000" and inverting them gives "101111".
    form->grdRomaneio->Source()->SetValue(1, "SELECIONADO", rtl::Variant(1));  // one box in the grid
    form->b_InverterSelecao->Click();
    EXPECT_EQ(ticks(), "101111");
    form->b_DesmarcarTodos->Click();
    EXPECT_EQ(ticks(), "000000");

    // A vehicle that became inactive stops the ticking at its row.
    server.Exec("UPDATE VORLA_VEN.ROMANEIO SET CODIGO_VEICULO = 34 WHERE SEQUENCIAL_ROMANEIO = 512");
    // Searching again reads the changed vehicle from the server and drops the earlier ticks.
    form->b_Novo->Click();
    dialogs.ExpectMessage("Atenção! Veículo encontra-se Inativo no sistema. Verifique!", ui::mtInformation, ui::mrOk);
    // The refusal ends in an EAbort after its message. The guard takes it here as it would for a
    // real click, so the test can go on to look at what is left.
    ui::Guard([&] { form->b_SelecionarTodos->Click(); });  // as a click runs it
    // R500, R510 and R511 were ticked before R512 was refused; R513 and V1 were never reached.
    EXPECT_EQ(ticks(), "111000");
    // The refused row stays current, in editing, with its plate and vehicle cleared.
    db::Query& q = *form->Q_Romaneio;
    EXPECT_EQ(q.FieldByName("SEQUENCIAL_ROMANEIO").AsString(), "512");
    EXPECT_EQ(q.State(), db::DataSetState::Edit);
    EXPECT_TRUE(q.FieldByName("PLACA_VEICULO").IsNull());
    EXPECT_TRUE(q.FieldByName("VEICULO_DESCRICAO").IsNull());
    // The plate was cleared in the list's row being edited, not in the table, which still has it.
    EXPECT_EQ(server.Count("FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 512 AND PLACA_VEICULO IS NOT NULL"), 1);

    // A vehicle that does not exist refuses a single tick.
    server.Exec("UPDATE VORLA_VEN.ROMANEIO SET CODIGO_VEICULO = 99 WHERE SEQUENCIAL_ROMANEIO = 513");
    form->b_Novo->Click();
    dialogs.ExpectMessage("Atenção! Veículo não localizado. Verifique!", ui::mtWarning, ui::mrOk);
    // Row 4 is R513. It is ticked alone because ticking all rows would stop earlier at R512, still
    // on vehicle 34. Without a guard the EAbort reaches the test.
    EXPECT_THROW(form->grdRomaneio->Source()->SetValue(4, "SELECIONADO", rtl::Variant(1)), rtl::EAbort);
    EXPECT_EQ(ticks(), "000000");
}

// Tries the category check through both of its ways in: ticking the trip's box, and posting a
// category code typed into its row.
TEST_F(FreightList, TripCategoryMustExistAndDifferFromTheSalesParameterOne) {
    const char* const kInvalida =
        "Categoria de Viagem Inválida ou Está configurada no Cadastro de Parâmetros de Vendas !";
    // The trip's category became the one of the company's sales parameters (1): its tick is refused.
    server.Exec(
        "UPDATE VORLA_VEN.VIAGEM_TRANSPORTADORA SET ID_CATEGORIA_VIAGEM = 1 WHERE ID_VIAGEM_TRANSPORTADORA = 1");
    Open();
    ASSERT_TRUE(GoTo("V1"));
    // RecNo counts from 1, the grid's rows from 0.
    const int row = form->Q_Romaneio->RecNo() - 1;
    dialogs.ExpectMessage(kInvalida, ui::mtError, ui::mrOk);
    EXPECT_THROW(form->grdRomaneio->Source()->SetValue(row, "SELECIONADO", rtl::Variant(1)), rtl::EAbort);
    // Column 10 is "Enviar", the tick box; the refused tick must not show there.
    EXPECT_FALSE(form->grdRomaneio->CellChecked(row, 10));

    // A code typed for the trip, as its detail saves it: one that does not exist is refused,
    // another one is taken and its id goes with the row.
    const struct {
        int codigo;
        // Code 9 does not exist, 1 is the one in the sales parameters, 3 exists and differs from
        // it, so 3 alone is accepted.
        bool aceita;
    } casos[] = {{9, false}, {1, false}, {3, true}};
    db::Query& q = *form->Q_Romaneio;
    for (const auto& c : casos) {
        q.Edit();
        q.FieldByName("COD_CATEGORIA").AsFloat = c.codigo;
        if (!c.aceita) {
            dialogs.ExpectMessage(kInvalida, ui::mtError, ui::mrOk);
            EXPECT_THROW(q.Post(), rtl::EAbort) << c.codigo;
            // A refused post leaves the row in editing with the typed code still in it, so the
            // Cancel below is needed before the next code is tried.
            EXPECT_EQ(q.State(), db::DataSetState::Edit) << c.codigo;
            q.Cancel();
            continue;
        }
        q.Post();
        EXPECT_EQ(q.FieldByName("ID_CATEGORIA_VIAGEM").AsInteger(), 3);
    }
}

// Exports the list, then reads the file back with a separate script, so the check rests on what
// was written and not on what the grid reports.
TEST_F(FreightList, SpreadsheetLeavesOutTheCheckBoxColumns) {
    Open();
    const std::string file = server.Folder() + "/romaneios.xls";
    dialogs.ExpectSave(file);
    dialogs.ExpectMessage("Exportação do grid concluída.", ui::mtInformation, ui::mrOk);
    form->btnExportaExcel->Click();
    ASSERT_TRUE(std::filesystem::exists(file));
    // The two check box columns are missing from the file but must still be visible in the grid
    // once the export is over.
    EXPECT_TRUE(form->grdRomaneioDBSITUACAO_APROVACAO->Visible);
    EXPECT_TRUE(form->grdRomaneioDBTableView1SELECIONADO->Visible);

    QProcess p;
    p.start("/usr/bin/python3", {QString::fromStdString(SheetReader()), QString::fromStdString(file)});
    // The limit is in milliseconds, two minutes, to leave room for a slow start of the
    // interpreter.
    ASSERT_TRUE(p.waitForFinished(120000));
    const std::string cells = p.readAllStandardOutput().toStdString();
    // The first title sits at position 0, 0, so leaving out the approval column, the grid's column
    // 0, leaves no gap before it. On failure the script's whole output is printed.
    EXPECT_NE(cells.find(R"([0, 0, "text", "Romaneio"])"), std::string::npos) << cells;
    EXPECT_NE(cells.find("Valor Frete"), std::string::npos);
    EXPECT_EQ(cells.find("Aprovado"), std::string::npos);
    EXPECT_EQ(cells.find("Enviar"), std::string::npos);

    // An empty list exports nothing: no dialog at all.
    Search(false, true, kHoje - 30, kHoje - 30, "0");
    // Confirms that the list really is empty, since otherwise the click below would test something
    // else.
    ASSERT_TRUE(form->Q_Romaneio->IsEmpty());
    form->btnExportaExcel->Click();
}

// A known code gives the carrier's name. Letters, 0 and a code with no carrier each clear the
// label, so no name from the case before is left standing.
TEST_F(FreightList, CarrierCodeShowsItsNameLettersShowNone) {
    Open();
    const std::pair<const char*, std::string> cases[] = {
        {"102", freighttest::kTransportadora102}, {"abc", ""}, {"0", ""}, {"999", ""}};
    for (const auto& [code, name] : cases) {
        form->edtTransportadora->SetText(code);
        // SetText moves no focus, so the exit handler is called directly.
        form->edtTransportadoraExit();
        EXPECT_EQ(form->lbl_Transportadora->Caption(), name) << code;
    }
    // Leaving the edit does not search.
    EXPECT_EQ(Listed(), (Keys{"R500", "R510", "R511", "R512", "R513", "V1"}));
}

// Opens the lookup three times on the same form: taking carrier 102, cancelling, then taking the
// row for every carrier. The cancel comes second so that there is a value for it to leave alone.
TEST_F(FreightList, CarrierLookupFillsTheEditAndTheNameOrLeavesThemWhenCancelled) {
    Open();
    // Set before the click, because the click does not return until the modal lookup has closed.
    WhenShown<frame::TF_PesquisaGlobal5>([](frame::TF_PesquisaGlobal5& p) {
        ASSERT_TRUE(p.Query->Locate("Código", rtl::Variant(102)));
        p.B_OKClick();
    });
    form->b_Transportadora->Click();
    EXPECT_EQ(form->edtTransportadora->Text(), "102");
    EXPECT_EQ(form->lbl_Transportadora->Caption(), freighttest::kTransportadora102);

    WhenShown<frame::TF_PesquisaGlobal5>([](frame::TF_PesquisaGlobal5& p) { p.B_CancelaClick(); });
    form->b_Transportadora->Click();
    EXPECT_EQ(form->edtTransportadora->Text(), "102");

    // "< Todas >" is the lookup's first row: code 0, every carrier.
    WhenShown<frame::TF_PesquisaGlobal5>([](frame::TF_PesquisaGlobal5& p) {
        ASSERT_TRUE(p.Query->Locate("Código", rtl::Variant(0)));
        p.B_OKClick();
    });
    form->b_Transportadora->Click();
    EXPECT_EQ(form->edtTransportadora->Text(), "0");
    EXPECT_EQ(form->lbl_Transportadora->Caption(), "");
}

// Compares row colours by status while one open row is current, because the current row has a
// background of its own.
TEST_F(FreightList, ClosedRowsAreRedAndTheFooterSumsTheFreight) {
    Open();
    Search(true, true, kHoje, kHoje, "0");
    const Keys rows = Listed();
    const int fechado = static_cast<int>(std::find(rows.begin(), rows.end(), "R514") - rows.begin());
    const int aberto = static_cast<int>(std::find(rows.begin(), rows.end(), "R513") - rows.begin());
    ASSERT_TRUE(GoTo("R513"));
    EXPECT_EQ(form->grdRomaneio->StyleOf(fechado, 1).Text, QColor(Qt::red));
    // R513 is the current row, so the row above it, R512, stands for an ordinary open row.
    EXPECT_NE(form->grdRomaneio->StyleOf(aberto - 1, 1).Text, QColor(Qt::red));
    EXPECT_EQ(form->grdRomaneio->StyleOf(aberto, 1).Background, QColor(0x0A, 0x24, 0x6A));
    // 500: 0; 510: 2,338.50; 511, 512: 0; 513: 2,115.00; 514: 650.00; trip 1: 0.
    EXPECT_EQ(form->grdRomaneio->FooterText(8), "5.103,50");
}

// Checks the column widths on a short list and on a longer one, then goes back to the short list
// to check the row colours, both as the grid states them and as they are painted.
TEST_F(FreightList, ColumnsFillTheWidthAndEveryOtherRowIsShaded) {
    Open();
    // The columns are measured against the viewport, whose size is settled once the window is on
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), testsupport::kWindowTimeoutMs));
    ui::Grid& grid = *form->grdRomaneio;
    int widths = 0;
    for (int c = 0; c < grid.ColumnCount(); ++c)
        if (!grid.isColumnHidden(c)) widths += grid.columnWidth(c);
    // Equal, not merely close: a smaller sum would leave a strip empty at the right, a larger one
    // would need sideways scrolling.
    EXPECT_EQ(widths, grid.viewport()->width());
    EXPECT_GT(grid.columnWidth(7), 187);  // "Razão Social" takes its share of the room
    // Every title and every value whole, but for carriers' names longer
    // than the room there is once no other column has any to give.
    Search(true, true, kHoje - 21, kHoje, "0");
    // Lets pending layout work run, so that the widths read next belong to the new rows.
    QApplication::processEvents();
    const std::vector<std::string> cortados = freighttest::TextosCortados(grid);
    // rfind from position 0 asks whether the text starts with the prefix. TextosCortados() adds
    // the colon for values alone, so a cut title fails here, even that of "Razão Social".
    for (const std::string& c : cortados) EXPECT_EQ(c.rfind("Razão Social: ", 0), 0u) << c;
    if (!cortados.empty()) {
        // A name may be cut only when no visible column has room to spare; ColunasComFolga()
        // leaves a dozen pixels per column out of account.
        EXPECT_EQ(freighttest::ColunasComFolga(grid), std::vector<std::string>{});
    }
    widths = 0;
    for (int c = 0; c < grid.ColumnCount(); ++c)
        if (!grid.isColumnHidden(c)) widths += grid.columnWidth(c);
    EXPECT_EQ(widths, grid.viewport()->width());
    // Returns to the six known rows, since the row numbers in the table below depend on them.
    Search(true, false, kHoje, kHoje, "0");

    // R500 (current), R510, R511, R512, R513, V1: the second, fourth and sixth rows are shaded.
    ASSERT_EQ(Listed(), (Keys{"R500", "R510", "R511", "R512", "R513", "V1"}));
    const QColor branco(Qt::white), par(0xF1, 0xF0, 0xED), enviar(0xFF, 0xFF, 0xCC);
    const struct {
        int row, column;
        QColor background;
    } cells[] = {
        // clang-format off
        {1, 2, par}, {2, 2, branco}, {3, 2, par}, {4, 2, branco}, {5, 2, par},
        {1, 10, enviar}, {2, 10, enviar},  // the "Enviar" column keeps its own colour
        {0, 2, QColor(0x0A, 0x24, 0x6A)},   // the current row
        // clang-format on
    };
    // Grabbed once, after the list has settled, so all the cells are compared within the same
    // picture.
    const QImage shown = grid.viewport()->grab().toImage();
    for (const auto& c : cells) {
        EXPECT_EQ(grid.StyleOf(c.row, c.column).Background, c.background) << c.row << "," << c.column;
        // What the screen shows, at the right end of the cell, where no text reaches.
        const QRect cell = grid.visualRect(grid.model()->index(c.row, c.column));
        // Three pixels in from the right edge and at mid-height, inside the cell and clear of its
        // border.
        const QPoint spot(cell.right() - 3, cell.center().y());
        // The picture is in device pixels and the cell in logical ones: at a ratio of 2, the point
        // (100, 20) is read at (200, 40).
        EXPECT_EQ(shown.pixelColor(spot * shown.devicePixelRatio()), c.background) << c.row << "," << c.column;
    }
}

// Reads the history window from inside its handler into variables of the test, so that the
// comparisons are made after the window has closed.
TEST_F(FreightList, HistoryListsTheRowsClosingsNewestFirst) {
    Open();
    Search(false, true, kHoje - 7, kHoje, "0");
    ASSERT_TRUE(GoTo("R520"));
    std::vector<std::string> seen, cortados;
    std::string romaneio;
    WhenShown<freight::TF_FechamentoFreteVendasHistorico>([&](freight::TF_FechamentoFreteVendasHistorico& h) {
        db::Query& q = *h.Q_HistoricoFechamento;
        for (q.First(); !q.Eof(); q.Next())
            seen.push_back(q.FieldByName("DESCRICAO_TIPO").AsString() + "|" + q.FieldByName("USUARIO").AsString() +
                           "|" + q.FieldByName("JUSTIFICATIVA").AsString());
        // The walk ended past the last row, so the cursor goes back to the first before the
        // caption and the grid are read.
        q.First();
        romaneio = h.DBText1->Caption();
        // Its dates with their time and the whole justification are read.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&h, testsupport::kWindowTimeoutMs));
        cortados = freighttest::TextosCortados(*h.DBGrid1);
        // The click on B_Historico returns once this window is closed.
        h.Close();
    });
    form->B_Historico->Click();
    EXPECT_EQ(romaneio, "520");
    EXPECT_EQ(cortados, std::vector<std::string>{});
    // R520 was closed, reopened and closed again. The reopening, in the middle, is the entry that
    // carries a justification.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "FECHADO|DEMO|",
                        "CANCELADO|BRUNO|Diárias do motorista lançadas depois do fechamento; reabrir para incluir.",
                        "FECHADO|DEMO|"}));
}

// ---------------------------------------------------------------- the export

class FreightExport : public FreightList {};

// The two clocks may differ by three hours either way, the limit included; one second more and the
// message comes up instead of the form.
TEST_F(FreightExport, ModalUseChecksTheClocksToTheSecond) {
    struct Case {
        double offset;
        bool shown;
    };
    // Offsets are in days: 0.125 is three hours, and a second is 1/86400 of a day.
    const double second = 1.0 / 86400;
    const Case cases[] = {{0.125, true}, {-0.125, true}, {0.125 + second, false}, {-0.125 - second, false}};
    for (const auto& c : cases) {
        server.SetServerClockOffset(c.offset);
        bool shown = false;
        if (c.shown) {
            WhenShown<TF_FechamentoFreteVendas>([&](TF_FechamentoFreteVendas& f) {
                // True only if the window that came up is the one the global pointer holds and it
                // runs modally.
                shown = &f == freight::F_FechamentoFreteVendas && f.Modal();
                f.Close();
            });
        } else {
            dialogs.ExpectMessage("Data/hora do servidor é muito diferente do computador local.", ui::mtWarning,
                                  ui::mrOk, ui::MsgDlgButtons{ui::mbOK});
        }
        Ex_F_FechamentoFreteVendas(nullptr, true);
        EXPECT_EQ(shown, c.shown) << c.offset;
        // After modal use the global pointer is empty again, whether the form was shown or
        // refused.
        EXPECT_EQ(freight::F_FechamentoFreteVendas, nullptr);
    }
}

TEST_F(FreightExport, TwoModelessCallsMakeTwoFormsThatOnlyHideWhenClosed) {
    // A whole day apart, far beyond the three hours that modal use accepts.
    server.SetServerClockOffset(1);  // no clock check for modeless use
    Ex_F_FechamentoFreteVendas(nullptr, false);
    // A QPointer turns null when its form is deleted, so the later check on it can tell a hidden
    // form from a destroyed one.
    QPointer<TF_FechamentoFreteVendas> first = freight::F_FechamentoFreteVendas;
    Ex_F_FechamentoFreteVendas(nullptr, false);
    // The second call replaces the global pointer, so the first form can be reached only through
    // the pointer saved above.
    QPointer<TF_FechamentoFreteVendas> second = freight::F_FechamentoFreteVendas;
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_TRUE(first->isVisible() && second->isVisible());
    EXPECT_EQ(second->Q_Romaneio->RecordCount(), 6);

    first->Close();
    // Events posted by the close are handled before the form is checked for being still there.
    QApplication::processEvents();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    // Closing only hid the first form and the second is still open, so the test deletes both
    // itself.
    delete first.data();
    delete second.data();
    EXPECT_EQ(freight::F_FechamentoFreteVendas, nullptr);
}

}  // namespace
