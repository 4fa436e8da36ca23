// The romaneio freight detail through the list: opened with the list's
// button on a row, driven by its controls while it shows, with the dialogs
// and the shell answered by script; the rows are checked by SQL afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "FreightFixture.h"
#include "frame/PastaTemporaria.h"
#include "frame/lookup/PesquisaGlobal5.h"
#include "freight/FechamentoFreteVendasDetalhe.h"
#include "freight/FechamentoFreteVendasDetalheItem.h"
#include "freight/FechamentoFreteVendasDetalheViagem.h"
#include "platform/ui/Application.h"

namespace {

using freight::TF_FechamentoFreteVendasDetalhe;
using freighttest::kHoje;
using freighttest::RomaneioDetail;
using freighttest::WhenShown;
using Detalhe = TF_FechamentoFreteVendasDetalhe;

// ---------------------------------------------------------------- the price table

TEST_F(RomaneioDetail, ValueTypeChoosesTheValueLineTheTariffLineAndTheBonusPanel) {
    // 513 is priced by item 12 of the head office's table (sector 2, trucks
    // of fleet price 121, band 200-600 km); 230 km driven.
    server.Exec(
        "INSERT INTO VORLA_VEN.PRECO_FRETE_FAIXA_KG (ID_PRECO_FRETE_FAIXA_KG, ID_PRECO_FRETE_DESTINO_FROTA, "
        "FAIXA_KG_INICIAL, FAIXA_KG_FINAL, VALOR) VALUES (11, 121, 0, 8000, 3000)");
    // The two weight bands overlap from 7,000 to 8,000 kg on purpose. The net weight of 7,330.2 kg
    // fits both, so the K case below can tell which one is taken: 3,500.00 comes from this higher
    // band, 3,000.00 would come from the first.
    server.Exec(
        "INSERT INTO VORLA_VEN.PRECO_FRETE_FAIXA_KG (ID_PRECO_FRETE_FAIXA_KG, ID_PRECO_FRETE_DESTINO_FROTA, "
        "FAIXA_KG_INICIAL, FAIXA_KG_FINAL, VALOR) VALUES (12, 121, 7000, 9000, 3500)");
    Open();
    // One row of the table is a pair of price settings and what the detail must then show. A
    // height of 308 goes with the bonus panel, 250 with its absence; `tarifa` covers the three
    // controls of the distance line together.
    struct Case {
        const char* row;
        const char* tipo;   // the item's value type (513's table)
        const char* fator;  // the band's factor type, "" for none
        int altura;
        bool bonus, valor, porKm, tarifa;
        const char* texto;  // DBText25, or L_PorKm's caption when it shows
    };
    // The order of these rows matters. The last one, with type X, expects the caption the C row
    // left behind, so moving it or putting another M row between them changes what it has to find.
    const Case cases[] = {
        {"R513", "FB", "", 308, true, false, false, false, "2.100,00"},
        {"R513", "F", "", 250, false, true, false, false, "2.100,00"},
        // The highest band holding the net weight of 7,330.2 kg.
        {"R513", "K", "", 250, false, true, false, false, "3.500,00"},
        {"R513", "P", "", 250, false, true, false, false, "2.100,00"},
        // 510 leaves with transshipments: the distance bands, 495 km in 301-900.
        {"R510", "", "", 250, false, true, false, true, "1.200,00"},
        {"R513", "M", "R", 250, false, false, true, false, "- Fator:1,15 Peso Real(Bruto) qdo acima da capacidade"},
        {"R513", "M", "C", 250, false, false, true, false, "- Fator:1,15 Capacidade Frota"},
        // No factor of either kind: the caption stays as it was.
        {"R513", "M", "X", 250, false, false, true, false, "- Fator:1,15 Capacidade Frota"},
    };
    for (const auto& c : cases) {
        // An empty type leaves the item as the previous case set it. That suits R510, whose price
        // does not depend on item 12, and keeps a blank value out of the column.
        if (*c.tipo)
            server.Exec(std::string("UPDATE VORLA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = '") + c.tipo +
                        "' WHERE ID_PRECO_FRETE_DESTINO_ITEM = 12");
        // The factor stays 1.15 for the whole table and the type alone changes, so a different
        // caption in the M cases can come from nothing but the band's type.
        server.Exec(std::string("UPDATE VORLA_VEN.PRECO_FRETE_FAIXA_KM SET FATOR = 1.15, TIPO = '") + c.fator +
                    "' WHERE ID_PRECO_FRETE_FAIXA_KM = 1");
        // The prices are changed before the detail is opened, because it reads them while it
        // opens. `what` joins row, value type and factor type, for example "R513 MR", so a failure
        // names its case.
        NoDetalhe(c.row, [&](Detalhe& d) {
            const std::string what = std::string(c.row) + " " + c.tipo + c.fator;
            EXPECT_EQ(d.pnTabela->height(), c.altura) << what;
            EXPECT_EQ(d.pnBonusKm->Visible(), c.bonus) << what;
            EXPECT_EQ(d.DBText25->Visible(), c.valor) << what;
            EXPECT_EQ(d.L_PorKm->Visible(), c.porKm) << what;
            EXPECT_EQ(d.DBText28->Visible(), c.tarifa) << what;
            EXPECT_EQ(d.Lbl_DistanciaPorKM->Visible(), c.tarifa) << what;
            EXPECT_EQ(d.DBText29->Visible(), c.tarifa) << what;
            // The caption is compared even where the label is hidden. For FB and for R510 DBText25
            // is not visible, yet it must still hold 2.100,00 and 1.200,00, the amounts behind the
            // other panels.
            EXPECT_EQ(c.porKm ? d.L_PorKm->Caption() : d.DBText25->Caption(), c.texto) << what;
        });
    }
}

// The bonuses are worked out on the kilometres beyond the band's start, not on the whole distance,
// and the two kinds treat a distance short of that start differently.
TEST_F(RomaneioDetail, KmAndWeightBonusesCountFromTheStartOfTheBand) {
    // A closed value with bonuses: 2,100.00, the band from 100 km paying 0.50
    // per km and 0.20 per km when the gross weight (7,630 kg) is above the
    // maximum of 5,000 kg.
    server.Exec("UPDATE VORLA_VEN.PRECO_FRETE_FAIXA_KM SET FAIXA_KM_INICIAL = 100 WHERE ID_PRECO_FRETE_FAIXA_KM = 1");
    // With a gross weight of 7,630 kg, a maximum of 5,000 kg makes the excess-weight bonus apply
    // in both cases, so they differ in distance alone.
    server.Exec(
        "UPDATE VORLA_VEN.PRECO_FRETE_DESTINO_FROTA SET PESO_MAXIMO = 5000 WHERE ID_PRECO_FRETE_DESTINO_FROTA = 121");
    Open();
    // At 120 km the romaneio is 20 km past the band's start: 20 x 0.50 = 10.00 and 20 x 0.20 =
    // 4.00, giving 2,114.00. At 90 km it is 10 km short: the km bonus stops at zero, but the
    // weight bonus goes negative, -10 x 0.20 = -2.00, giving 2,098.00.
    const struct {
        int km;
        const char *bonusKm, *bonusPeso, *total;
    } cases[] = {{120, "10,00", "4,00", "2.114,00"}, {90, "0,00", "-2,00", "2.098,00"}};
    for (const auto& c : cases) {
        // The start stays at 21,300 and the end moves, so the distance driven is exactly `c.km`:
        // 21,420 for the first case and 21,390 for the second.
        server.Exec("UPDATE VORLA_VEN.ROMANEIO SET KM_INICIAL = 21300, KM_FINAL = " + std::to_string(21300 + c.km) +
                    " WHERE SEQUENCIAL_ROMANEIO = 513");
        // This time the romaneio's own row was changed, and the list already holds a copy of it.
        // The list's button is pressed before the detail opens so that it works on the new
        // kilometres; changes to the price tables alone need no such step.
        form->b_Novo->Click();
        NoDetalhe("R513", [&](Detalhe& d) {
            EXPECT_EQ(d.DBText31->Caption(), c.bonusKm) << c.km;
            EXPECT_EQ(d.DBText32->Caption(), c.bonusPeso) << c.km;
            EXPECT_EQ(d.DBText33->Caption(), c.total) << c.km;
            EXPECT_EQ(d.lbPesoAcima->Caption(), "(Acima Peso Combinado 5.000,000 Kg)");
        });
    }
}

// ---------------------------------------------------------------- the romaneio panel

TEST_F(RomaneioDetail, VehicleCodeIsCheckedWhenLeftAndFillsPlateDescriptionAndCapacity) {
    // The code is checked when the focus leaves the edit, so the steps below type a value and then
    // move on to DBEdit3. They share one showing of the detail, and each starts from the plate and
    // description the previous one left.
    Open();
    NoDetalhe("R513", [&](Detalhe& d) {
        db::Query& r = *form->Q_Romaneio;
        // The two capacity labels take turns: DBT_CapacidadeCarga shows while there is a vehicle,
        // DBT_CapacidadeKg once the code is empty. Both are checked each time so that they can't
        // show together or both vanish.
        EXPECT_TRUE(d.DBT_CapacidadeCarga->Visible());
        EXPECT_FALSE(d.DBT_CapacidadeKg->Visible());

        // An empty code is accepted without a message. It clears the plate and the description and
        // switches the capacity label.
        Digita(d.DBEdit1, "", d.DBEdit3);
        EXPECT_TRUE(r.FieldByName("PLACA_VEICULO").IsNull());
        EXPECT_TRUE(r.FieldByName("VEICULO_DESCRICAO").IsNull());
        EXPECT_TRUE(d.DBT_CapacidadeKg->Visible());
        EXPECT_FALSE(d.DBT_CapacidadeCarga->Visible());

        // The answer has to be scripted before the focus moves, because the message comes up while
        // the edit is being left. After it the focus returns to the code, so an unknown vehicle
        // can't be passed over.
        dialogs.ExpectMessage("Atenção! Veículo não localizado. Verifique!", ui::mtWarning, ui::mrOk);
        Digita(d.DBEdit1, "99", d.DBEdit3);
        EXPECT_EQ(d.ActiveControl(), d.DBEdit1);  // back on the code

        // The empty code already cleared the plate. A value is put back here so that the null
        // check after the inactive vehicle proves that this branch clears it; without it the check
        // would pass even if nothing happened.
        r.FieldByName("PLACA_VEICULO").AsString = "XXX0000";
        dialogs.ExpectMessage("Atenção! Veículo encontra-se Inativo no sistema. Verifique!", ui::mtInformation,
                              ui::mrOk);
        // An inactive vehicle costs the row its plate and description here. The trip detail treats
        // the same code otherwise: it warns and keeps what the row had.
        Digita(d.DBEdit1, "34", d.DBEdit3);
        EXPECT_TRUE(r.FieldByName("PLACA_VEICULO").IsNull());
        EXPECT_TRUE(r.FieldByName("VEICULO_DESCRICAO").IsNull());

        // A good code after the refusals fills everything again and brings back the first capacity
        // label, so no earlier branch leaves the panel stuck.
        Digita(d.DBEdit1, "31", d.DBEdit3);
        EXPECT_EQ(d.txtPlaca->Caption(), "QBA1C23");
        EXPECT_EQ(d.DBText6->Caption(), "Carreta Volvo FH 460 Frigorífi");  // the first 30 characters
        EXPECT_TRUE(d.DBT_CapacidadeCarga->Visible());
        EXPECT_FALSE(d.DBT_CapacidadeKg->Visible());
    });
}

TEST_F(RomaneioDetail, SectorAndDriverCodesFillTheirNamesOrClearThem) {
    Open();
    NoDetalhe("R513", [&](Detalhe& d) {
        db::Query& r = *form->Q_Romaneio;
        // The known code comes first so that 77 has a name and an id to clear. Unknown, zero and
        // empty codes all end the same way, with both fields blank, and none of them scripts a
        // message.
        const struct {
            const char* codigo;
            const char* descricao;
            const char* id;
        } setores[] = {{"30", "Sinop e Nortão", "3"}, {"77", "", ""}, {"0", "", ""}, {"", "", ""}};
        // The name and the id are checked as a pair: code 30 gives id 3, and a name cleared while
        // the old id stayed would store the wrong sector.
        for (const auto& s : setores) {
            Digita(d.edtSetorEntrega, s.codigo, d.DBEdit3);
            EXPECT_EQ(r.FieldByName("DESCRICAO_SETOR_ENTREGA").AsString(), s.descricao) << s.codigo;
            EXPECT_EQ(r.FieldByName("ID_SETOR_ENTREGA").AsString(), s.id) << s.codigo;
        }
        // The driver's name is filled first, so that the unknown code 404 has something to remove.
        Digita(d.DBEdit2, "11", d.DBEdit3);
        EXPECT_EQ(d.DBText7->Caption(), "José Almeida");
        Digita(d.DBEdit2, "404", d.DBEdit3);  // nobody: the name goes, no message
        EXPECT_TRUE(r.FieldByName("MOTORISTA_NOME").IsNull());
    });
}

TEST_F(RomaneioDetail, LookupButtonAndF3PutTheChosenCodeAndFillTheRest) {
    Open();
    NoDetalhe("R513", [&](Detalhe& d) {
        // The lookup is answered by a callback set before the click. The caption is compared
        // straight after `Click()`, so by then the lookup must have opened, been answered and
        // closed.
        WhenShown<frame::TF_PesquisaGlobal5>([](frame::TF_PesquisaGlobal5& p) {
            ASSERT_TRUE(p.Query->Locate("Código", rtl::Variant(35)));
            p.B_OKClick();
        });
        d.b_veiculo->Click();
        EXPECT_EQ(d.txtPlaca->Caption(), "QBF5G67");

        WhenShown<frame::TF_PesquisaGlobal5>([](frame::TF_PesquisaGlobal5& p) {
            ASSERT_TRUE(p.Query->Locate("Código", rtl::Variant(40)));
            p.B_OKClick();
        });
        // The key goes to the sector edit itself, which has no button pressed here: F3 must lead
        // to the same lookup and fill the name from the chosen code 40.
        d.edtSetorEntrega->setFocus();
        QTest::keyClick(d.edtSetorEntrega, Qt::Key_F3);
        EXPECT_EQ(d.txtSetorEntrega->Caption(), "Campo Grande - MS");

        // Cancelled: nothing changes.
        WhenShown<frame::TF_PesquisaGlobal5>([](frame::TF_PesquisaGlobal5& p) { p.B_CancelaClick(); });
        // The driver was not touched before, so the name still has to be the one stored with the
        // romaneio.
        d.b_motorista->Click();
        EXPECT_EQ(d.DBText7->Caption(), "Carlos Pereira");
    });
}

// Closed and open romaneio are opened one after the other on the same form, the closed one first,
// so the second half also proves that the controls locked for 514 are released for 513.
TEST_F(RomaneioDetail, OpenRomaneioIsEditedAndRecomputesItsKmClosedOneOnlyRefreshesTheFactor) {
    // 514 (closed) and 513 (open) priced by km bands with a factor.
    server.Exec(
        "UPDATE VORLA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'M' WHERE ID_PRECO_FRETE_DESTINO_ITEM IN (11, 12)");
    // The new band belongs to fleet price 111, which prices 514, and band 1 to the one that prices
    // 513. Different factors and types, 1.05 with C and 1.2 with R, show that each romaneio reads
    // its own band.
    server.Exec(
        "INSERT INTO VORLA_VEN.PRECO_FRETE_FAIXA_KM (ID_PRECO_FRETE_FAIXA_KM, ID_PRECO_FRETE_DESTINO_FROTA, "
        "FAIXA_KM_INICIAL, FAIXA_KM_FINAL, FATOR, TIPO) VALUES (9, 111, 0, 500, 1.05, 'C')");
    server.Exec(
        "UPDATE VORLA_VEN.PRECO_FRETE_FAIXA_KM SET FATOR = 1.2, TIPO = 'R', FAIXA_KM_INICIAL = 0 "
        "WHERE ID_PRECO_FRETE_FAIXA_KM = 1");
    Open();
    // 514 is closed, so the list is searched again with both flags on before its row can be
    // opened. The other tests that open 514 do the same.
    Search(true, true, kHoje, kHoje, "0");

    NoDetalhe("R514", [&](Detalhe& d) {
        db::Query& r = *form->Q_Romaneio;
        EXPECT_TRUE(d.p_fechado);
        EXPECT_TRUE(d.p_fechou);
        EXPECT_EQ(d.b_FecharFrete->Caption(), "&Reabrir");
        EXPECT_TRUE(d.DBEdit1->ReadOnly());
        EXPECT_FALSE(d.b_veiculo->Enabled());
        EXPECT_FALSE(d.DBMemo1->isEnabled());
        EXPECT_FALSE(d.btnAdicionaArquivo->Enabled());
        EXPECT_FALSE(d.AdrockDBDateTimeEdit3->isEnabled());
        EXPECT_FALSE(d.AdrockDBDateTimeEdit4->isEnabled());
        // The row of a closed romaneio must stay in browse. In edit state it could pick up changes
        // and bring up the save question on closing.
        EXPECT_EQ(r.State(), db::DataSetState::Browse);
        EXPECT_EQ(d.L_PorKm->Caption(), "- Fator:1,05 Capacidade Frota");
        // The factor changes on the server: leaving the km edit shows it,
        // and recomputes nothing.
        server.Exec("UPDATE VORLA_VEN.PRECO_FRETE_FAIXA_KM SET TIPO = 'R' WHERE ID_PRECO_FRETE_FAIXA_KM = 9");
        // The focus enters the km edit and leaves it again without typing, which is enough to run
        // its exit handling. The band's type is now R, so the caption changes, while the factor
        // stays 1.05 and the distance stays 90.
        d.DBEdit4->setFocus();
        d.DBEdit3->setFocus();
        EXPECT_EQ(d.L_PorKm->Caption(), "- Fator:1,05 Peso Real(Bruto) qdo acima da capacidade");
        EXPECT_EQ(d.DBText5->Caption(), "90");
        EXPECT_EQ(r.State(), db::DataSetState::Browse);
    });

    NoDetalhe("R513", [&](Detalhe& d) {
        db::Query& r = *form->Q_Romaneio;
        EXPECT_FALSE(d.p_fechado);
        EXPECT_FALSE(d.p_fechou);
        EXPECT_EQ(d.b_FecharFrete->Caption(), "&Fechar");
        EXPECT_FALSE(d.DBEdit1->ReadOnly());
        EXPECT_TRUE(d.b_veiculo->Enabled());
        EXPECT_TRUE(d.DBMemo1->isEnabled());
        EXPECT_FALSE(d.DBEdit6->isEnabled());               // "KM Previsto" never
        EXPECT_TRUE(d.AdrockDBDateTimeEdit3->isEnabled());  // after the closed one
        EXPECT_EQ(r.State(), db::DataSetState::Edit);
        EXPECT_EQ(d.L_PorKm->Caption(), "- Fator:1,2 Peso Real(Bruto) qdo acima da capacidade");
        // The distance is the final reading minus the initial one, whichever was edited last. With
        // 21,300 stored as the start, 21,700 gives 400; moving the start to 21,650 then gives 50.
        Digita(d.DBEdit4, "21700", d.DBEdit3);
        EXPECT_EQ(d.DBText5->Caption(), "400");
        Digita(d.DBEdit3, "21650", d.DBEdit5);
        EXPECT_EQ(d.DBText5->Caption(), "50");
    });
}

TEST_F(RomaneioDetail, ReturnDateOnlyOnceTheRomaneioHasAnExitInvoice) {
    Open();
    // The row without an exit invoice stands between two that have one, so the date must be
    // disabled and then enabled again on the same form.
    const std::pair<const char*, bool> cases[] = {{"R513", true}, {"R512", false}, {"R511", true}};
    // The lambda takes `habilita` and `row` as captures of its own because C++17 does not let a
    // lambda capture structured bindings directly.
    for (const auto& [row, habilita] : cases)
        NoDetalhe(row, [&, habilita = habilita, row = row](Detalhe& d) {
            // The return date and the return time are enabled or disabled together.
            EXPECT_EQ(d.DBDateEdit3->isEnabled(), habilita) << row;
            EXPECT_EQ(d.AdrockDBDateTimeEdit4->isEnabled(), habilita) << row;
        });
}

TEST_F(RomaneioDetail, CteTabOnlyWhereTheCompanyChecksPlannedAgainstActualFreight) {
    Open();
    // The company's setting arrives as 1 in the detail and decides whether the tab is visible. The
    // page is turned into an index first because `isTabVisible` takes a position, not a page.
    NoDetalhe("R510", [&](Detalhe& d) {
        EXPECT_EQ(d.ValidarFretePrevistoRealizado, 1);
        EXPECT_TRUE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.TbS_Cte)));
        EXPECT_EQ(d.PageControl1->ActivePage(), d.TbS_Lancamento);
        // The carrier's two closed CT-e of the master's invoices.
        EXPECT_EQ(d.Qr_Item_Lancamento_Cte->RecordCount(), 2);
        // The query already had its two rows when the detail opened on the entries tab. It is open
        // while the CT-e page is in front and must be closed on going back to the entries.
        d.PageControl1->SetActivePage(d.TbS_Cte);
        EXPECT_TRUE(d.Qr_Item_Lancamento_Cte->Active());
        EXPECT_EQ(d.Grd_Cte->FooterText(8), "3.580,50");
        d.PageControl1->SetActivePage(d.TbS_Lancamento);
        EXPECT_FALSE(d.Qr_Item_Lancamento_Cte->Active());
    });

    // The list was opened for the first company. It is hidden and shown again so that it starts
    // over under company 2, and then searched over a range that reaches R524.
    server.SetCompany(2);
    form->Hide();
    form->Show();
    Search(true, false, kHoje - 3, kHoje, "0");
    NoDetalhe("R524", [&](Detalhe& d) {
        EXPECT_EQ(d.ValidarFretePrevistoRealizado, 0);
        EXPECT_FALSE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.TbS_Cte)));
    });
}

TEST_F(RomaneioDetail, WhatTheRomaneioShowsReadsAsItIs) {
    Open();
    Search(true, true, kHoje, kHoje, "0");
    struct Case {
        const char* row;
        const char* liquido;
        const char* bruto;    // in the net weight's format
        const char* retorno;  // the return time: blank without one
        bool somenteLeitura;
    };
    const Case cases[] = {
        {"R513", "7.330,200", "7.630,000", "", false},
        {"R514", "3.890,000", "4.050,000", "18:00", true},
    };
    for (const auto& c : cases) {
        NoDetalhe(c.row, [&](Detalhe& d) {
            EXPECT_EQ(d.DBT_Peso_Romaneio->Caption(), c.liquido) << c.row;
            EXPECT_EQ(d.DBText1->Caption(), c.bruto) << c.row;
            // An empty time edit may still show blanks or separators' space, so the text is
            // trimmed before it is compared with "".
            EXPECT_EQ(d.AdrockDBDateTimeEdit4->text().trimmed().toStdString(), c.retorno) << c.row;
            // A read-only editor looks like the disabled ones beside it.
            const QColor cinza = d.DBMemo1->palette().color(QPalette::Disabled, QPalette::Base);
            // The colour is read from the active palette group, which is what an enabled editor
            // paints with. It must equal the disabled grey for the closed 514 and must differ from
            // it for the open 513.
            for (ui::DBEdit* e : {d.edtSetorEntrega, d.DBEdit1, d.DBEdit2, d.DBEdit3, d.DBEdit4, d.DBEdit5})
                EXPECT_EQ(e->palette().color(QPalette::Active, QPalette::Base) == cinza, c.somenteLeitura)
                    << c.row << " " << e->objectName().toStdString();
        });
    }
}

TEST_F(RomaneioDetail, EntriesAndTotalsOfTheRomaneio) {
    Open();
    NoDetalhe("R513", [&](Detalhe& d) {
        // The three entries are all credits: 180.00 pending plus 2,179.80 approved make 2,359.80.
        // With no debit to take off, the net value is the same amount.
        EXPECT_EQ(d.Q_Item_Lancamento_Despesa->RecordCount(), 3);
        EXPECT_EQ(d.DBT_PendenteCredito->Caption(), "180,00");
        EXPECT_EQ(d.DBT_AprovadoCredito->Caption(), "2.179,80");
        EXPECT_EQ(d.DBT_TotalCredito->Caption(), "2.359,80");
        EXPECT_EQ(d.DBT_ValorLiquido->Caption(), "2.359,80");
        // `TextosCortados` lists the grid texts that don't fit their cells; an empty list means
        // that each one can be read in full.
        EXPECT_EQ(freighttest::TextosCortados(*d.DBGrid2), std::vector<std::string>{});
        EXPECT_EQ(d.nPedidos, 2);
        EXPECT_EQ(d.nNotas_Impressas, 1);
    });
    // A master with its transshipments: their orders and invoices count too.
    NoDetalhe("R510", [&](Detalhe& d) {
        EXPECT_EQ(d.nPedidos, 4);
        EXPECT_EQ(d.nNotas_Impressas, 3);
    });
    // Never calculated: no header, no entries, totals of 0.
    NoDetalhe("R512", [&](Detalhe& d) {
        // A `Controle` of 0 stands for a romaneio without an expense header. The order count does
        // not depend on it and is still 1.
        EXPECT_EQ(d.Controle, 0);
        EXPECT_TRUE(d.Q_Item_Lancamento_Despesa->IsEmpty());
        EXPECT_EQ(d.DBT_TotalCredito->Caption(), "0,00");
        EXPECT_EQ(d.nPedidos, 1);
        EXPECT_EQ(d.nNotas_Impressas, 0);
    });
}

// ---------------------------------------------------------------- closing

TEST_F(RomaneioDetail, ClosingWithEditsAsksCancelKeepsNoDiscardsYesWrites) {
    // The closing question is tested around two ticked rows that have nothing to do with the
    // romaneio being edited. Ticks are changes held in the list's cache, so a save that sent the
    // whole cache would write them too, or fail on the stale one.
    const char* const kPergunta = "Dados alterados. Deseja gravar o registro?";
    Open();
    // A trip ticked for the e-mail: its row is cached, and no romaneio save writes it.
    ASSERT_TRUE(GoTo("V1"));
    // `RecNo()` counts from 1 and the grid's source from 0, hence the subtraction. Without it the
    // tick would land on the following row.
    form->grdRomaneio->Source()->SetValue(form->Q_Romaneio->RecNo() - 1, "SELECIONADO", rtl::Variant(1));
    // A romaneio ticked from a stale copy: another user changed it since the search.
    ASSERT_TRUE(GoTo("R512"));
    // The voucher is changed on the server before the tick, so the cached copy of 512 still
    // carries the old one. Writing that row later would either be refused or undo the other user's
    // change.
    server.Exec("UPDATE VORLA_VEN.ROMANEIO SET NUMERO_VALE = 'V-OUTRO' WHERE SEQUENCIAL_ROMANEIO = 512");
    form->grdRomaneio->Source()->SetValue(form->Q_Romaneio->RecNo() - 1, "SELECIONADO", rtl::Variant(1));

    NoDetalhe("R513", [&](Detalhe& d) {
        Digita(d.DBEdit5, "V-7001", d.DBEdit3);
        // Cancel is answered first because it must leave the detail open with the typed text; the
        // same edit then serves for the answer No.
        dialogs.ExpectMessage(kPergunta, ui::mtConfirmation, ui::mrCancel, ui::mbYesNoCancel);
        d.B_Sair->Click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.DBEdit5->Text(), "V-7001");

        dialogs.ExpectMessage(kPergunta, ui::mtConfirmation, ui::mrNo, ui::mbYesNoCancel);
        d.B_Sair->Click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Campo("SELECT NUMERO_VALE FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 513"), "<null>");
    // The list was read again: the ticks went with it.
    EXPECT_EQ(form->Q_Romaneio->FieldByName("SELECIONADO").ValueAt(0).AsInteger(), 0);
    // After No, neither the discarded edit nor the ticks may remain pending, or the next save
    // would pick them up.
    EXPECT_FALSE(form->Q_Romaneio->UpdatesPending());

    ASSERT_TRUE(GoTo("V1"));
    form->grdRomaneio->Source()->SetValue(form->Q_Romaneio->RecNo() - 1, "SELECIONADO", rtl::Variant(1));
    ASSERT_TRUE(GoTo("R512"));
    // The list was read again, so its copy of 512 is fresh. A second change on the server makes it
    // stale once more before the save is tried with Yes.
    server.Exec("UPDATE VORLA_VEN.ROMANEIO SET NUMERO_VALE = 'V-TERCEIRO' WHERE SEQUENCIAL_ROMANEIO = 512");
    form->grdRomaneio->Source()->SetValue(form->Q_Romaneio->RecNo() - 1, "SELECIONADO", rtl::Variant(1));
    NoDetalhe("R513", [&](Detalhe& d) {
        Digita(d.DBEdit5, "V-7001", d.DBEdit3);
        Digita(d.DBMemo1, "Entrega com agendamento", d.DBEdit3);
        // Two fields are edited, one in a line edit and one in the memo, and a single Yes has to
        // store both.
        dialogs.ExpectMessage(kPergunta, ui::mtConfirmation, ui::mrYes, ui::mbYesNoCancel);
        d.B_Sair->Click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Campo("SELECT NUMERO_VALE || '|' || OBSERVACOES FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 513"),
              "V-7001|Entrega com agendamento");
    // The save reached 513 and left both ticked rows alone: 512 keeps the other user's voucher and
    // trip 1 keeps V-3315.
    EXPECT_EQ(Campo("SELECT NUMERO_VALE FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 512"), "V-TERCEIRO");
    EXPECT_EQ(server.Count("FROM VORLA_VEN.VIAGEM_TRANSPORTADORA WHERE ID_VIAGEM_TRANSPORTADORA = 1 "
                           "AND NUMERO_VALE = 'V-3315'"),
              1);
    // The save must end its own transaction; one left open would hold its locks after the detail
    // has gone.
    EXPECT_FALSE(database.InTransaction());
}

TEST_F(RomaneioDetail, ClosingWithoutEditsAsksNothingAndATripRowOpensTheTripDetail) {
    Open();
    NoDetalhe("R513", [&](Detalhe& d) {
        d.B_Sair->Click();
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_TRUE(GoTo("V1"));
    // The double click on a trip's row must pick the window by the kind of row. While the trip
    // detail shows, the romaneio detail must not be showing as well.
    Enquanto<freight::TF_FechamentoFreteVendasDetalheViagem>(
        [&] { form->grdRomaneioDBTableView1DblClick(); },
        [&](freight::TF_FechamentoFreteVendasDetalheViagem&) {
            EXPECT_EQ(freighttest::Showing<TF_FechamentoFreteVendasDetalhe>(), nullptr);
        },
        "V1");
}

// ---------------------------------------------------------------- the commitment-term document

TEST_F(RomaneioDetail, AChosenFileIsStoredByItsNameWithItsBytes) {
    const std::filesystem::path pasta = std::filesystem::path(server.Folder()) / "documentos" / "motoristas";
    std::filesystem::create_directories(pasta);
    const std::string arquivo = (pasta / "Termo Assinado.pdf").string();
    // A NUL, a control byte and 0xFF sit in the middle, so any step that treats the file as text
    // would cut it short or alter it.
    const char conteudo[] = "%PDF-1.4\n\x00\x01\xff termo";
    const std::string bytes(conteudo, sizeof conteudo - 1);  // the NUL inside is part of the file
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the dialog offers the file.
    std::ofstream(arquivo, std::ios::binary) << bytes;

    Open();
    NoDetalhe("R511", [&](Detalhe& d) {
        EXPECT_EQ(d.txtArquivo->Caption(), "Nenhum");
        dialogs.ExpectOpen(std::nullopt);  // the label of "Nenhum" chooses; cancelled: nothing
        QTest::mouseClick(d.txtArquivo, Qt::LeftButton);
        EXPECT_EQ(d.txtArquivo->Caption(), "Nenhum");

        // The open dialog can return a name that does not exist. The message then follows it, and
        // the name shown stays as it was.
        dialogs.ExpectOpen((pasta / "nao-existe.pdf").string());
        dialogs.ExpectMessage("O arquivo não foi encontrado!", ui::mtError, ui::mrOk);
        d.btnAdicionaArquivo->Click();
        EXPECT_EQ(d.txtArquivo->Caption(), "Nenhum");

        dialogs.ExpectOpen(arquivo);
        d.btnAdicionaArquivo->Click();
        EXPECT_EQ(dialogs.LastFileOptions().filter, "Todos os Arquivos (*.*)|*.*");
        EXPECT_EQ(d.txtArquivo->Caption(), "Termo Assinado.pdf");
        EXPECT_EQ(form->Q_Romaneio->State(), db::DataSetState::Edit);  // back into editing
    });
    // No save button is pressed and no question answered in between, so choosing the file is what
    // stores it. The folder is left out and the file's own name is kept, space included.
    EXPECT_EQ(Campo("SELECT NOME_ARQUIVO_TERMO_COMPROMISSO FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 511"),
              "Termo Assinado.pdf");
    EXPECT_EQ(
        server.Scalar("SELECT ARQUIVO_TERMO_COMPROMISSO FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 511").s,
        bytes);
}

TEST_F(RomaneioDetail, OpeningWritesOnlyIntoTheUsersOwnFolderAndTellsTheShellsCode) {
    // The shell records what it is asked to open and answers that no program is associated. That
    // keeps the test from starting one and makes the error text part of what is checked.
    testsupport::RecordingShell shell(ui::SE_ERR_NOASSOC);
    Open();
    const std::string pasta = frame::PastaTemporariaDoUsuario();
    // The demo's file; a stored name with folders; a name without a file part.
    const struct {
        // The stored name is not used as a path: its folders are dropped, with either kind of
        // slash, and the last part is put under the user's temporary folder. "../../fora.txt"
        // becomes "fora.txt", and "pasta/" leaves nothing to open.
        const char* nome;
        const char* alvo;  // "" opens nothing
    } cases[] = {{"termo_compromisso_513.txt", "termo_compromisso_513.txt"},
                 {"../../fora.txt", "fora.txt"},
                 {"C:\\Temp\\..\\termo.txt", "termo.txt"},
                 {"pasta/", ""}};
    for (const auto& c : cases) {
        server.Exec(std::string("UPDATE VORLA_VEN.ROMANEIO SET NOME_ARQUIVO_TERMO_COMPROMISSO = '") + c.nome +
                    "' WHERE SEQUENCIAL_ROMANEIO = 513");
        form->b_Novo->Click();
        // The record is emptied for each case, so the size of 1 checked below counts this case's
        // opening alone.
        shell.opened.clear();
        NoDetalhe("R513", [&](Detalhe& d) {
            if (*c.alvo)
                dialogs.ExpectMessage("Nenhuma aplicação associada com a determinada extensão de arquivo.", ui::mtError,
                                      ui::mrOk);
            QTest::mouseClick(d.txtArquivo, Qt::LeftButton);
        });
        // Without a file part there must be neither an opening nor a message, which is why none
        // was scripted above for this case.
        if (!*c.alvo) {
            EXPECT_TRUE(shell.opened.empty()) << c.nome;
            continue;
        }
        // An assertion, not an expectation, because the lines below read the first element and
        // would run past an empty vector.
        ASSERT_EQ(shell.opened.size(), 1u) << c.nome;
        EXPECT_EQ(shell.opened[0], pasta + "/" + c.alvo) << c.nome;
        std::ifstream escrito(shell.opened[0], std::ios::binary);
        // `rfind` with position 0 compares at the start of the text alone, so this asks whether
        // the written file begins with the document's heading.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(escrito), {}).rfind("TERMO DE COMPROMISSO", 0), 0u)
            << c.nome;
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(server.Folder()) / "fora.txt"));
    struct stat info {};
    ASSERT_EQ(::stat(pasta.c_str(), &info), 0);
    // The mask drops the file-type bits and leaves the permissions: the owner may read, write and
    // enter, and nobody else has access.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(RomaneioDetail, RemovingClearsBothColumnsOnAnOpenRomaneioAndNothingOnAClosedOne) {
    Open();
    Search(true, true, kHoje, kHoje, "0");
    NoDetalhe("R514", [&](Detalhe& d) {
        EXPECT_EQ(d.txtArquivo->Caption(), "Termo Compromisso 514.txt");
        // On a closed romaneio the click must have no effect at all: no message is scripted, the
        // name stays on screen, and both columns stay filled on the server.
        d.btnExcluiArquivo->Click();
        EXPECT_EQ(d.txtArquivo->Caption(), "Termo Compromisso 514.txt");
    });
    EXPECT_EQ(server.Count("FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 514 "
                           "AND NOME_ARQUIVO_TERMO_COMPROMISSO IS NOT NULL AND ARQUIVO_TERMO_COMPROMISSO IS NOT NULL"),
              1);

    NoDetalhe("R513", [&](Detalhe& d) {
        d.btnExcluiArquivo->Click();  // no question
        EXPECT_EQ(d.txtArquivo->Caption(), "Nenhum");
    });
    // Name and content are cleared together. A name without its content, or the reverse, would
    // leave a document that can't be opened or can't be seen.
    EXPECT_EQ(server.Count("FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 513 "
                           "AND NOME_ARQUIVO_TERMO_COMPROMISSO IS NULL AND ARQUIVO_TERMO_COMPROMISSO IS NULL"),
              1);
}

// The menu items a window shows and enables, each with its action: none is
// there to be pressed for nothing.
std::vector<std::string> ItensSemAcao(QWidget& janela) {
    std::vector<std::string> sem;
    for (QAction* a : janela.findChildren<QAction*>()) {
        auto* item = dynamic_cast<ui::MenuItem*>(a);
        // `findChildren` searches all levels, so the items are narrowed to those whose menu
        // belongs directly to the window. Items of deeper owners are left to the check of their
        // own window.
        if (!item || !item->parent() || item->parent()->parent() != &janela) continue;
        if (item->isVisible() && item->isEnabled() && !item->OnClick) sem.push_back(item->Name());
    }
    return sem;
}

TEST_F(RomaneioDetail, EveryMenuItemAWindowShowsActs) {
    Open();
    const std::vector<std::string> nenhum;
    EXPECT_EQ(ItensSemAcao(*form), nenhum);
    NoDetalhe("R513", [&](Detalhe& d) {
        EXPECT_EQ(ItensSemAcao(d), nenhum);
        // Entry 26 is made the current one first, because `b_modifica` opens the dialog on the
        // entry the cursor stands on.
        ASSERT_TRUE(d.Q_Item_Lancamento_Despesa->Locate("SEQUENCIAL_TIPO_DESPESA", rtl::Variant(26)));
        Enquanto<freight::TF_FechamentoFreteVendasDetalheItem>(
            [&] { d.b_modifica->Click(); },
            [&](freight::TF_FechamentoFreteVendasDetalheItem& i) { EXPECT_EQ(ItensSemAcao(i), nenhum); }, "entry");
    });
    ASSERT_TRUE(GoTo("V1"));
    Enquanto<freight::TF_FechamentoFreteVendasDetalheViagem>(
        [&] { form->b_detalhe->Click(); },
        [&](freight::TF_FechamentoFreteVendasDetalheViagem& d) { EXPECT_EQ(ItensSemAcao(d), nenhum); }, "V1");
}

TEST_F(RomaneioDetail, AnEditorTheUserCannotChangeLooksDisabled) {
    // 512 has no exit invoice: its return date is disabled, as "KM Previsto" always is.
    Open();
    NoDetalhe("R512", [&](Detalhe& d) {
        // Qt paints an inactive window with another palette group, so the colours are sampled once
        // the window is active.
        ASSERT_TRUE(testsupport::WaitUntilActive(&d));
        ASSERT_FALSE(d.DBEdit6->isEnabled());
        ASSERT_FALSE(d.DBDateEdit3->isEnabled());
        ASSERT_TRUE(d.DBEdit5->isEnabled());
        // The background each shows where no text reaches: the voucher's
        // and KM Previsto's right end, the empty date's left.
        auto fundo = [](QWidget* w, int x) {
            const QImage imagem = w->grab().toImage();
            // The position is in widget units while the grabbed image is in device pixels.
            // Multiplying by the ratio keeps the sample at the same spot on a scaled screen.
            return imagem.pixelColor(QPoint(x, w->height() / 2) * imagem.devicePixelRatio());
        };
        // The disabled date is the reference. The always-disabled km edit must match it, and the
        // enabled voucher must not, which guards against all three simply having one colour.
        const QColor desabilitado = fundo(d.DBDateEdit3, 6);
        EXPECT_EQ(fundo(d.DBEdit6, d.DBEdit6->width() - 6), desabilitado);
        EXPECT_NE(fundo(d.DBEdit5, d.DBEdit5->width() - 6), desabilitado);
    });
}

TEST_F(RomaneioDetail, TheNameLooksLikeALink) {
    Open();
    NoDetalhe("R513", [&](Detalhe& d) {
        ui::Label& l = *d.txtArquivo;
        EXPECT_TRUE(l.font().underline());
        EXPECT_FALSE(l.font().bold());
        // The mouse handlers are called directly, in the order a real click would cause them. Bold
        // follows entering and leaving, the colour follows pressing and releasing, and the
        // underline must survive all of it.
        d.txtArquivoMouseEnter();
        EXPECT_TRUE(l.font().bold() && l.font().underline());
        d.txtArquivoMouseDown();
        EXPECT_EQ(l.palette().color(QPalette::WindowText), QColor(Qt::red));
        d.txtArquivoMouseUp();
        EXPECT_EQ(l.palette().color(QPalette::WindowText), QColor(Qt::darkBlue));
        d.txtArquivoMouseLeave();
        EXPECT_FALSE(l.font().bold());
        EXPECT_TRUE(l.font().underline());
    });
}

}  // namespace
