// The expense entries of a romaneio through its detail and the entry dialog:
// the checks before an entry is stored, the dialog's lookups and value
// fields, viewing, deleting, the totals by kind and state, and the header's
// trip category. The rows are checked by SQL afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <functional>
#include <string>

#include "FreightFixture.h"
#include "freight/FechamentoFreteVendasDetalhe.h"
#include "freight/FechamentoFreteVendasDetalheItem.h"
#include "support/WindowWait.h"

namespace {

using freight::TF_FechamentoFreteVendasDetalheItem;
using freighttest::kHoje;
using freighttest::WhenShown;
using Detalhe = freight::TF_FechamentoFreteVendasDetalhe;
using Item = TF_FechamentoFreteVendasDetalheItem;

// The header of a romaneio of the demo.
std::string Cabecalho(int romaneio) {
    // The subquery stands in for a value, both in comparisons and in VALUES lists, so the romaneio
    // may have only one header row. With none it yields NULL, the comparison matches nothing, and
    // a count comes back as 0.
    return "(SELECT SEQUENCIAL_CONTROLE FROM VORLA_FRO.LANCAMENTO_DESPESA WHERE SEQUENCIAL_ROMANEIO = " +
           std::to_string(romaneio) + ")";
}

// Each test arms NoDialogo first and then clicks the detail's button, because the checks on the
// dialog run while that click is still being handled. What was stored can only be counted after
// the click has returned.
class Lancamentos : public freighttest::RomaneioDetail {
protected:
    // Runs `inside` on the entry dialog as soon as it shows, from the click
    // that follows; closes it afterwards, its entry dropped, when `inside`
    // left it open.
    void NoDialogo(const std::function<void(Item&)>& inside) {
        // The handler outlives this call, so it keeps its own copy of `inside`. The callers'
        // lambdas refer to locals of the test, which works because the click follows in the same
        // scope.
        WhenShown<Item>([this, inside](Item& i) {
            // Set before the wait, so a dialog that shows but fails to become active still counts
            // as opened.
            dialogoAberto_ = true;
            // The tests compare ActiveControl and move the focus between edits, which needs an
            // active window.
            ASSERT_TRUE(testsupport::WaitUntilActive(&i));
            inside(i);
            // A successful save has already closed the dialog, so there is no pending entry left
            // to drop.
            if (!i.isVisible()) return;
            // The pending insert or edit is cancelled before closing, so the shared table is back
            // to browsing for the next case.
            if (i.MainTable) i.MainTable->Cancel();
            i.Close();
            // If Close leaves the dialog up, done(0) ends it; otherwise the click that opened it
            // would not return.
            if (i.isVisible()) i.done(0);
        });
    }

    // Goes to the entry of a type in the entry list.
    static bool NaEntrada(Detalhe& d, int tipo) {
        // This moves the current row of the list, which is the row that changing, viewing and
        // deleting then work on. It returns false when the romaneio has no entry of the type, so
        // callers assert it.
        return d.Q_Item_Lancamento_Despesa->Locate("SEQUENCIAL_TIPO_DESPESA", rtl::Variant(tipo));
    }

    // GoogleTest builds a new fixture object for each test, so this starts false there. Within a
    // test nothing lowers it again, and a loop has to do so itself.
    bool dialogoAberto_ = false;
};

// ---------------------------------------------------------------- storing

TEST_F(Lancamentos, AnEntryIsCheckedAndItsUnitValueDerivedBeforeItIsStored) {
    // An empty string switches a step off: the loop tests the first character of a field before it
    // types, expects a message or chooses which outcome to check.
    struct Case {
        const char* what;
        const char* codigo;
        const char* grupo;       // "" keeps the type's
        const char* quantidade;  // "" leaves it
        const char* valor;
        const char* fornecedor;  // "" keeps the carrier
        const char* observacao;
        const char* recusa;    // "" is stored
        const char* foco;      // the control that takes the focus on a refusal
        const char* unitario;  // stored: the unit value and the quantity
        const char* quantidadeGravada;
    };
    const char* const kManual =
        "ATENÇÃO: A Despesa informada NÃO esta Liberada para ser feito Lançamento Manual. Cadastro de Tipo Despesa "
        "campo \"Permite Lançamento Manual! ";
    // The unit value is the total divided by the quantity: 100 / 4 gives 25 and 350 / 2 gives 175.
    // A quantity of 0 or a total of -10 is still stored, with unit value 0. Type 26 is stored
    // without an observation, while type 18 insists on one of at least 15 characters; 15 blanks
    // meet the length but get the message for a missing text.
    const Case cases[] = {
        {"100 in 4", "26", "", "4", "100", "", "", "", "", "25", "4"},
        {"100 in none", "26", "", "0", "100", "", "", "", "", "0", "0"},
        {"negative total", "26", "", "2", "-10", "", "", "", "", "0", "2"},
        {"unknown code", "999", "", "1", "10", "", "", "Tipo de Despesa Inválido! ", "DBEdit2", "", ""},
        {"no manual entries", "5", "1", "1", "10", "", "", kManual, "DBEdit2", "", ""},
        {"bad group", "26", "99", "1", "10", "", "", "Grupo de Despesa Inválido! ", "DBEdit9", "", ""},
        {"bad supplier", "26", "", "1", "10", "999", "", "Fornecedor Inválido! ", "DBEdit8", "", ""},
        {"14 characters", "18", "", "1", "350", "", "Diaria  extra!", "A observação deve ter no mínimo 15 caracteres!",
         "DBMemo1", "", ""},
        {"15 blanks", "18", "", "1", "350", "", "               ", "É necessário informar a observação!", "DBMemo1", "",
         ""},
        {"15 characters", "18", "", "2", "350", "", "Diaria do dia 1", "", "", "175", "2"},
        // A type whose observation rule is 2 asks for none; it asks for no value either.
        {"rule 2", "40", "", "1", "", "", "", "", "", "0", "1"},
    };
    // All the cases share one detail window, so the entry of a refused case must be dropped before
    // the next one starts.
    Open();
    NoDetalhe("R513", [&](Detalhe& d) {
        for (const auto& c : cases) {
            // Counted afresh for each case, since the entries stored by earlier cases stay in the
            // romaneio.
            const long long antes =
                server.Count("FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE SEQUENCIAL_CONTROLE = " + Cabecalho(513));
            // Lowered here so that the check after the click speaks of this case and not of the
            // one before.
            dialogoAberto_ = false;
            NoDialogo([&](Item& i) {
                // The code goes in first: choosing a type fills the group and switches the value
                // edit on or off, so a group typed earlier would be overwritten.
                Digita(i.DBEdit2, c.codigo, i.DBEdit9);
                if (*c.grupo) Digita(i.DBEdit9, c.grupo, i.DBEdit5);
                // The type just chosen may have disabled an edit, as type 40 does with the value;
                // the text is then left out.
                if (*c.quantidade && i.DBEdit5->isEnabled()) Digita(i.DBEdit5, c.quantidade, i.DBEdit6);
                if (*c.valor && i.DBEdit6->isEnabled()) Digita(i.DBEdit6, c.valor, i.DBEdit8);
                if (*c.fornecedor) {
                    // Queued before the typing, because leaving the supplier edit brings the
                    // message up while Digita is still running.
                    dialogs.ExpectMessage("Fornecedor inexistente ou inativo!", ui::mtError, ui::mrOk);
                    Digita(i.DBEdit8, c.fornecedor, i.DBMemo1);
                }
                if (*c.observacao) Digita(i.DBMemo1, c.observacao, i.DBEdit2);
                // The supplier's edit has the focus back: leaving it for the save tells again.
                if (*c.fornecedor) dialogs.ExpectMessage("Fornecedor inexistente ou inativo!", ui::mtError, ui::mrOk);
                // Messages are queued in the order they appear. For the bad supplier the lookup's
                // message comes first, on leaving the edit, and the refusal of the save second.
                if (*c.recusa) dialogs.ExpectMessage(c.recusa, ui::mtError, ui::mrOk);
                i.B_Grava->Click();
                if (*c.recusa) {
                    EXPECT_TRUE(i.isVisible()) << c.what;  // the dialog stays, on the field to mend
                    // A failure here leaves only this lambda, so NoDialogo still closes the
                    // dialog.
                    ASSERT_NE(i.ActiveControl(), nullptr) << c.what;
                    EXPECT_EQ(i.ActiveControl()->objectName().toStdString(), c.foco) << c.what;
                } else {
                    EXPECT_FALSE(i.isVisible()) << c.what;
                }
            });
            // The lambda above runs inside this click, which returns once the dialog is gone.
            d.b_adiciona->Click();
            // Without this check a click that opened nothing would pass for a refusal, as the
            // count would not change either.
            EXPECT_TRUE(dialogoAberto_) << c.what;
            const long long depois =
                server.Count("FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE SEQUENCIAL_CONTROLE = " + Cabecalho(513));
            if (*c.recusa) {
                // A refused case ends here, because the newest row would belong to an earlier
                // case.
                EXPECT_EQ(depois, antes) << c.what;
                continue;
            }
            // Must hold before the row is read: with no new row, MAX would pick an older entry and
            // compare the wrong values.
            ASSERT_EQ(depois, antes + 1) << c.what;
            // The columns come back joined by bars, so the first case reads 25|4|M|103. M marks a
            // manual entry, and 103 is the carrier, kept because no stored case types a supplier.
            EXPECT_EQ(Linhas("SELECT VALOR_UNITARIO, QUANTIDADE, ORIGEM, CODIGO_FORNECEDOR "
                             "FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE SEQUENCIAL_ITEM_LANCAMENTO = "
                             "(SELECT MAX(SEQUENCIAL_ITEM_LANCAMENTO) FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA)"),
                      std::string(c.unitario) + "|" + c.quantidadeGravada + "|M|103")
                << c.what;
            // The list and the totals were read again.
            EXPECT_EQ(d.Q_Item_Lancamento_Despesa->RecordCount(), depois) << c.what;
        }
    });
}

// ---------------------------------------------------------------- the dialog

TEST_F(Lancamentos, ATypeFitsTheValueFieldsAndFillsTheGroupOfANewEntryOnly) {
    Open();
    NoDetalhe("R513", [&](Detalhe& d) {
        NoDialogo([&](Item& i) {
            EXPECT_EQ(i.DBText1->Caption(), freighttest::kTransportadora103);  // the carrier, named on showing
            // The 55 is there to be lost: it shows that choosing type 40 clears a value already
            // typed.
            Digita(i.DBEdit6, "55", i.DBEdit8);
            Digita(i.DBEdit2, "40", i.DBEdit9);  // quantity 1, value 0
            // The dialog edits the current row of the detail's own table, so its fields can be
            // read here before anything is saved.
            db::DataSet& item = *d.Q_Item_Lancamento_Despesa;
            EXPECT_EQ(i.DBText2->Caption(), "Peso Conferido na Balança");
            EXPECT_EQ(item.FieldByName("ID_GRUPO_DESPESA").AsInteger(), 1);
            EXPECT_EQ(i.DBText3->Caption(), "Frete");
            EXPECT_TRUE(i.DBEdit5->isEnabled());
            // Compared with the application's palette instead of fixed colours: an open edit has
            // the Base colour, a closed one the Window colour.
            EXPECT_EQ(i.DBEdit5->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
            EXPECT_FALSE(i.DBEdit6->isEnabled());
            EXPECT_EQ(i.DBEdit6->Text(), "");
            // The value becomes NULL, not 0, so the edit is empty as well.
            EXPECT_TRUE(item.FieldByName("VALOR_DESPESA").IsNull());
            EXPECT_EQ(i.DBEdit6->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Window));
            // Another type asks for both again.
            Digita(i.DBEdit2, "26", i.DBEdit9);
            EXPECT_TRUE(i.DBEdit6->isEnabled());
            // While the entry is new its group follows the type each time, here from 1 to 3.
            EXPECT_EQ(item.FieldByName("ID_GRUPO_DESPESA").AsInteger(), 3);
            // A code not open to manual entries: no description, nothing else changes.
            Digita(i.DBEdit2, "5", i.DBEdit9);
            EXPECT_EQ(i.DBText2->Caption(), "");
            EXPECT_EQ(item.FieldByName("ID_GRUPO_DESPESA").AsInteger(), 3);
        });
        // NoDialogo cancels this new entry, so the list is left with the stored ones for the
        // second half.
        d.b_adiciona->Click();

        // 513's manual unloading (group 3) becomes a driver's daily (group 4): its group stays.
        ASSERT_TRUE(NaEntrada(d, 26));
        NoDialogo([&](Item& i) {
            EXPECT_FALSE(i.DBEdit2->ReadOnly());
            Digita(i.DBEdit2, "18", i.DBEdit9);
            EXPECT_EQ(i.DBText2->Caption(), "Diária de Motorista");
            // The entry already exists, so only the description follows the new type; its group is
            // not replaced by 4.
            EXPECT_EQ(d.Q_Item_Lancamento_Despesa->FieldByName("ID_GRUPO_DESPESA").AsInteger(), 3);
        });
        d.b_modifica->Click();
    });
}

TEST_F(Lancamentos, AnInactiveSupplierIsToldOnOpeningAnEditableEntryAndViewingLooksNothingUp) {
    // All entries of the header get the inactive supplier, manual and automatic alike, so the two
    // halves differ only in whether the entry can be edited. It runs before the window opens, so
    // that the list reads the changed rows.
    server.Exec("UPDATE VORLA_FRO.ITEM_LANCAMENTO_DESPESA SET CODIGO_FORNECEDOR = 202 WHERE SEQUENCIAL_CONTROLE = " +
                Cabecalho(513));
    Open();
    NoDetalhe("R513", [&](Detalhe& d) {
        ASSERT_TRUE(NaEntrada(d, 26));  // manual
        // Expected before the change button is clicked, as the lookup runs while the dialog opens.
        // The focus then lands on the supplier edit.
        dialogs.ExpectMessage("Fornecedor inexistente ou inativo!", ui::mtError, ui::mrOk);
        NoDialogo([&](Item& i) {
            EXPECT_EQ(i.ActiveControl(), i.DBEdit8);
            EXPECT_EQ(i.DBText1->Caption(), "Borracharia Estrela ME");  // the name it had stays
        });
        d.b_modifica->Click();

        ASSERT_TRUE(NaEntrada(d, 5));  // automatic: only seen, nothing looked up
        NoDialogo([&](Item& i) {
            EXPECT_FALSE(i.p_OrigemM);
            EXPECT_EQ(i.DBText1->Caption(), "Borracharia Estrela ME");
            // Leaving this edit is what triggers the lookup in an editable entry. No message is
            // queued here, since a read-only entry must not raise one.
            i.DBEdit8->setFocus();
            i.DBEdit2->setFocus();  // leaving the supplier asks nothing either
        });
        d.b_modifica->Click();
    });
}

TEST_F(Lancamentos, AutomaticEntriesAndClosedRomaneiosOpenReadOnly) {
    Open();
    Search(true, true, kHoje, kHoje, "0");
    struct Case {
        const char* row;
        int tipo;
        bool editavel;
    };
    // R513 holds both origins, so its two rows show that the entry's origin decides within an open
    // romaneio; R514 is the closed one.
    const Case cases[] = {{"R513", 5, false}, {"R513", 26, true}, {"R514", 5, false}};
    for (const auto& c : cases)
        NoDetalhe(c.row, [&](Detalhe& d) {
            ASSERT_TRUE(NaEntrada(d, c.tipo)) << c.row;
            NoDialogo([&](Item& i) {
                // The code edit is only made read-only, whereas the memo and the buttons are
                // disabled. Leaving the dialog stays possible in both states.
                EXPECT_EQ(i.DBEdit2->ReadOnly(), !c.editavel) << c.row << c.tipo;
                EXPECT_EQ(i.DBMemo1->isEnabled(), c.editavel) << c.row << c.tipo;
                EXPECT_EQ(i.B_Grava->Enabled(), c.editavel) << c.row << c.tipo;
                EXPECT_EQ(i.b_Despesa->Enabled(), c.editavel) << c.row << c.tipo;
                EXPECT_TRUE(i.B_Sair->Enabled());
            });
            d.DBGrid2DblClick();  // the grid's double-click, also where the buttons are off
        });
}

TEST_F(Lancamentos, TheUsersBoxShowsWhoSawAndApprovedOrTheCreatorForATypeWithoutApproval) {
    // 513's unloading needs approval: seen by Bruno, approved by the demo user.
    const std::string descarga =
        "(SELECT SEQUENCIAL_ITEM_LANCAMENTO FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE SEQUENCIAL_TIPO_DESPESA = 26 "
        "AND SEQUENCIAL_CONTROLE = " +
        Cabecalho(513) + ")";
    // V marks the row of whoever saw the entry. It is dated the day before SYSDATE while the cases
    // expect a fixed date, so the test relies on the server's clock standing at a set day.
    server.Exec(
        "INSERT INTO VORLA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, ID_ITEM_LANCAMENTO_DESPESA, "
        "TIPO, DATA, USUARIO) VALUES (91, " +
        descarga + ", 'V', TRUNC(SYSDATE) - 1, 'BRUNO')");
    server.Exec(
        "INSERT INTO VORLA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, ID_ITEM_LANCAMENTO_DESPESA, "
        "TIPO, DATA, USUARIO) VALUES (92, " +
        descarga + ", 'A', TRUNC(SYSDATE), 'ANA')");
    // The creator differs from both other users, so a box that took its name from the wrong place
    // would show it.
    server.Exec("UPDATE VORLA_FRO.ITEM_LANCAMENTO_DESPESA SET USUARIO_CRIACAO = 'CARLOS' WHERE SEQUENCIAL_CONTROLE = " +
                Cabecalho(513));
    Open();
    NoDetalhe("R513", [&](Detalhe& d) {
        const struct {
            // Type 25 has no approval rows: the seen fields stay empty and the approval field
            // falls back to the creator, CARLOS.
            int tipo;
            const char *visto, *aprovacao, *dataVisto;
        } cases[] = {{26, "BRUNO", "ANA", "16/12/2026"}, {25, "", "CARLOS", ""}};
        for (const auto& c : cases) {
            ASSERT_TRUE(NaEntrada(d, c.tipo));
            NoDialogo([&](Item& i) {
                EXPECT_EQ(i.DBTextUsuarioCriacao->Caption(), "CARLOS") << c.tipo;
                EXPECT_EQ(i.DBTextUsuarioVisto->Caption(), c.visto) << c.tipo;
                EXPECT_EQ(i.DBTextUsuarioAprovacao->Caption(), c.aprovacao) << c.tipo;
                // Only the ten characters of the day are compared, whatever time follows. An empty
                // caption gives an empty string here, which is what type 25 expects.
                EXPECT_EQ(i.DBTextDataVisto->Caption().substr(0, 10), c.dataVisto) << c.tipo;
            });
            d.b_modifica->Click();
        }
    });
}

// ---------------------------------------------------------------- deleting

TEST_F(Lancamentos, DeletingAnAutomaticEntryResetsTheFreightTheTollAndNoKeepEverything) {
    Open();
    const std::string valor = "SELECT VALOR_FRETE FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 510";
    const std::string entradas = "FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE SEQUENCIAL_CONTROLE = " + Cabecalho(510);
    NoDetalhe("R510", [&](Detalhe& d) {
        // The imported toll of any company's parameters is protected.
        ASSERT_TRUE(NaEntrada(d, 25));
        // The question comes before the protection check, so both messages are queued, and the
        // refusal appears only after a Yes.
        dialogs.ExpectMessage("Deseja excluir registro?", ui::mtConfirmation, ui::mrYes)
            .ExpectMessage(
                "OPERAÇÃO NÃO PERMITIDA! O Lançamento de Pedágio foi gerado pela Importação Pathfind e não "
                "porderá ser excluído!",
                ui::mtError, ui::mrOk);
        d.b_exclui->Click();
        // The romaneio starts with two entries, the toll and the calculated freight; both must
        // survive the refusal.
        EXPECT_EQ(server.Count(entradas), 2);
        EXPECT_EQ(Campo(valor), "2338.5");

        ASSERT_TRUE(NaEntrada(d, 27));  // the calculated freight
        // The No is tried before the Yes because both use the same entry, which the Yes removes.
        dialogs.ExpectMessage("Deseja excluir registro?", ui::mtConfirmation, ui::mrNo);
        d.b_exclui->Click();
        EXPECT_EQ(server.Count(entradas), 2);
        EXPECT_EQ(Campo(valor), "2338.5");

        ASSERT_TRUE(NaEntrada(d, 27));  // the calculated freight
        dialogs.ExpectMessage("Deseja excluir registro?", ui::mtConfirmation, ui::mrYes);
        d.b_exclui->Click();
        EXPECT_EQ(server.Count(entradas), 1);
        // Deleting the calculated freight also takes the romaneio's own freight from 2338.5 to 0.
        // The toll is the one entry left.
        EXPECT_EQ(Campo(valor), "0");
        EXPECT_EQ(d.DBT_PendenteCredito->Caption(), "0,00");  // the totals were read again
    });
    // Neither the refused deletion nor the completed one may leave a transaction open.
    EXPECT_FALSE(database.InTransaction());

    // A manual entry leaves the freight alone.
    server.Exec("UPDATE VORLA_VEN.ROMANEIO SET VALOR_FRETE = 2215 WHERE SEQUENCIAL_ROMANEIO = 513");
    NoDetalhe("R513", [&](Detalhe& d) {
        ASSERT_TRUE(NaEntrada(d, 26));
        dialogs.ExpectMessage("Deseja excluir registro?", ui::mtConfirmation, ui::mrYes);
        d.b_exclui->Click();
    });
    // The freight was set to 2215 beforehand, so a wrong reset to 0 would show.
    EXPECT_EQ(Campo("SELECT VALOR_FRETE FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 513"), "2215");
}

// ---------------------------------------------------------------- totals

TEST_F(Lancamentos, TotalsByKindAndState) {
    // One entry of each kind in each state, worth 10 x kind + state.
    server.Exec("DELETE FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE SEQUENCIAL_CONTROLE = " + Cabecalho(513));
    // These are pasted into the SQL as they stand, so the quotes are part of the text and NULL
    // goes without them. The states below get their quotes in the insert.
    const char* const tipos[] = {"'C'", "NULL", "'D'", "'M'", "'X'"};
    const char* const situacoes[] = {"P", "V", "A", "R"};
    // Raised before use, so the twenty entries take 901 to 920 and stay clear of the extra one,
    // 999.
    int id = 900;
    // Every entry has a value of its own, from 11 for the first kind and state to 54 for the last,
    // so one counted in the wrong cell changes a total.
    for (int k = 0; k < 5; ++k) {
        server.Exec(
            "INSERT INTO VORLA_FRO.TIPO_DESPESA (SEQUENCIAL_TIPO_DESPESA, CODIGO_DESPESA, DESCRICAO, "
            "TIPO_DESPESA, LIBERA_LANCAMENTO_MANUAL) VALUES (" +
            std::to_string(90 + k) + ", " + std::to_string(90 + k) + ", 'Tipo " + std::to_string(k) + "', " + tipos[k] +
            ", 1)");
        for (int s = 0; s < 4; ++s)
            server.Exec(
                "INSERT INTO VORLA_FRO.ITEM_LANCAMENTO_DESPESA (SEQUENCIAL_ITEM_LANCAMENTO, SEQUENCIAL_CONTROLE, "
                "SEQUENCIAL_TIPO_DESPESA, VALOR_DESPESA, SITUACAO_APROVACAO) VALUES (" +
                std::to_string(++id) + ", " + Cabecalho(513) + ", " + std::to_string(90 + k) + ", " +
                std::to_string(10 * (k + 1) + s + 1) + ", '" + situacoes[s] + "')");
    }
    // A credit in a state of its own counts in the credit total only.
    server.Exec(
        "INSERT INTO VORLA_FRO.ITEM_LANCAMENTO_DESPESA (SEQUENCIAL_ITEM_LANCAMENTO, SEQUENCIAL_CONTROLE, "
        "SEQUENCIAL_TIPO_DESPESA, VALOR_DESPESA, SITUACAO_APROVACAO) VALUES (999, " +
        Cabecalho(513) + ", 90, 5, 'Z')");
    Open();
    NoDetalhe("R513", [&](Detalhe& d) {
        // Pending takes the states P and V: credit is 11 + 12 + 21 + 22 = 66, debit 31 + 32 = 63.
        // The total rows add up the three states above them, as in 66 + 36 + 38 = 140, without the
        // extra 5. That 5 appears in the gross value, and the net is 107 - 96 = 11, with the
        // demonstrative entries left out.
        const std::pair<ui::DBText*, const char*> cells[] = {
            // Credit (C and none), debit and demonstrative; the kind X nowhere.
            // clang-format off
            {d.DBT_PendenteCredito, "66,00"},  {d.DBT_PendenteDebito, "63,00"},  {d.DBT_PendenteDemons, "83,00"},
            {d.DBT_AprovadoCredito, "36,00"},  {d.DBT_AprovadoDebito, "33,00"},  {d.DBT_AprovadoDemons, "43,00"},
            {d.DBT_ReprovadoCredito, "38,00"}, {d.DBT_ReprovadoDebito, "34,00"}, {d.DBT_ReprovadoDemons, "44,00"},
            {d.DBT_TotalCredito, "140,00"},    {d.DBT_TotalDebito, "130,00"},    {d.DBT_TotalDemons, "170,00"},
            // Not rejected: credit 66 + 36 + the 5 of its own state; debit 63 + 33.
            {d.DBT_ValorBruto, "107,00"},      {d.DBT_ValorDespesa, "96,00"},    {d.DBT_ValorLiquido, "11,00"},
            // clang-format on
        };
        for (const auto& [cell, text] : cells) EXPECT_EQ(cell->Caption(), text) << cell->Name();
    });
}

// ---------------------------------------------------------------- the header

TEST_F(Lancamentos, AHeaderWithoutCategoryGetsTheCompanysOnTheFirstAdd) {
    // The header and the company's parameters are both emptied, so the first click finds no
    // category anywhere.
    server.Exec("UPDATE VORLA_FRO.LANCAMENTO_DESPESA SET ID_CATEGORIA_VIAGEM = NULL WHERE SEQUENCIAL_ROMANEIO = 513");
    server.Exec("UPDATE VORLA_VEN.PARAMETROS SET ID_CATEGORIA_VIAGEM = NULL WHERE CODIGO_EMPRESA = 1");
    Open();
    NoDetalhe("R513", [&](Detalhe& d) {
        // A NULL category reads as 0 in the detail.
        EXPECT_EQ(d.Categoria_Lanc_Despesa, 0);
        dialogs.ExpectMessage("Não foi configurado a Categoria de Viagem no Parametros de Vendas !", ui::mtError,
                              ui::mrOk);
        d.b_adiciona->Click();  // refused: no dialog

        // Changed while the detail is open: the second click has to read the parameters again
        // instead of keeping what the first one found.
        server.Exec("UPDATE VORLA_VEN.PARAMETROS SET ID_CATEGORIA_VIAGEM = 2 WHERE CODIGO_EMPRESA = 1");
        // The empty body lets NoDialogo drop the entry at once. The header still ends up with
        // category 2, so the category is stored by the add itself and does not depend on an entry
        // being saved.
        NoDialogo([](Item&) {});
        d.b_adiciona->Click();
        EXPECT_TRUE(dialogoAberto_);
    });
    EXPECT_EQ(Campo("SELECT ID_CATEGORIA_VIAGEM FROM VORLA_FRO.LANCAMENTO_DESPESA WHERE SEQUENCIAL_ROMANEIO = 513"),
              "2");
}

TEST_F(Lancamentos, BeforeTheFirstCalculationNothingIsAddedChangedDeletedOrClosed) {
    Open();
    Search(true, true, kHoje, kHoje, "0");
    // R511 has not been calculated, so everything is off. R514 is closed, so its entries are
    // locked but it can be reopened. R513 comes last to show that the buttons come back on.
    const struct {
        const char* row;
        bool habilita;
        bool fecha;                                                                     // closes or reopens
    } cases[] = {{"R511", false, false}, {"R514", false, true}, {"R513", true, true}};  // 513 after a closed one
    for (const auto& c : cases)
        NoDetalhe(c.row, [&](Detalhe& d) {
            for (ui::SpeedButton* b : {d.b_adiciona, d.b_modifica, d.b_exclui})
                EXPECT_EQ(b->Enabled(), c.habilita) << c.row << " " << b->Name();
            // The button and the menu item offer the same action, so they must be switched
            // together.
            EXPECT_EQ(d.b_FecharFrete->Enabled(), c.fecha) << c.row;
            EXPECT_EQ(d.FecharFrete1->Enabled(), c.fecha) << c.row;
        });
}

}  // namespace
