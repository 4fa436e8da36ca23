// The freight calculation through the romaneio detail: the invoice and
// vehicle checks, the same-plate question, the header it writes, the
// automatic entries it replaces, and a calculation the server refuses.
#include <gtest/gtest.h>

#include <QTest>

#include <string>

#include "FreightFixture.h"
#include "freight/FechamentoFreteVendasDetalhe.h"

namespace {

using freighttest::kHoje;
using Detalhe = freight::TF_FechamentoFreteVendasDetalhe;

const char* const kNotas =
    "Atenção! Para calcular o frete é necessário que todos os pedidos do Romaneio estejam faturados e com as Notas "
    "Autorizadas!";
const char* const kSemPedido = "Atenção! Não existe nenhum Pedido faturado dentro deste Romaneio!";
const char* const kMesmaPlaca = "Já existe o romaneio \"514\" com frete fechado para este veículo. Deseja continuar?";
// A database error as the application shows it: the server's text, then the statement.
std::string ErroDoCalculo(const std::string& texto) {
    return texto + "\nBEGIN\r\n   VORLA_VEN.PKG_ROMANEIO.CALCULAR_FRETE(:SEQUENCIAL_ROMANEIO);\r\nEND;\r\n";
}

class Calculo : public freighttest::RomaneioDetail {
protected:
    void SetUp() override {
        RomaneioDetail::SetUp();
        Open();
        Search(true, false, kHoje - 7, kHoje, "0");
    }
    // A romaneio's entries in key order: type, value and origin.
    std::string Entradas(int romaneio) {
        return Linhas(
            "SELECT I.SEQUENCIAL_TIPO_DESPESA, I.VALOR_DESPESA, I.ORIGEM FROM "
            "VORLA_FRO.ITEM_LANCAMENTO_DESPESA I JOIN VORLA_FRO.LANCAMENTO_DESPESA L ON L.SEQUENCIAL_CONTROLE "
            "= I.SEQUENCIAL_CONTROLE WHERE L.SEQUENCIAL_ROMANEIO = " +
            std::to_string(romaneio) + " ORDER BY I.SEQUENCIAL_ITEM_LANCAMENTO");
    }
    std::string Chaves(int romaneio, const std::string& filtro) {
        return Linhas(
            "SELECT I.SEQUENCIAL_ITEM_LANCAMENTO FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA I "
            "JOIN VORLA_FRO.LANCAMENTO_DESPESA L ON L.SEQUENCIAL_CONTROLE = I.SEQUENCIAL_CONTROLE "
            "WHERE L.SEQUENCIAL_ROMANEIO = " +
            std::to_string(romaneio) + " AND " + filtro + " ORDER BY I.SEQUENCIAL_ITEM_LANCAMENTO");
    }
    long long Cabecalhos(int romaneio) {
        return server.Count("FROM VORLA_FRO.LANCAMENTO_DESPESA WHERE SEQUENCIAL_ROMANEIO = " +
                            std::to_string(romaneio));
    }
};

TEST_F(Calculo, OrdersWithoutAuthorisedInvoicesAreRefusedBeforeAnythingIsSaved) {
    // 513: two orders to invoice, one authorised invoice.
    NoDetalhe("R513", [&](Detalhe& d) {
        dialogs.ExpectMessage(kNotas, ui::mtWarning, ui::mrOk);
        d.b_Calcular->Click();
        d.B_Sair->Click();  // nothing was touched: no save question
        EXPECT_FALSE(d.isVisible());
    });
    // Nothing left to invoice.
    server.Exec("UPDATE VORLA_VEN.ITEM_PEDIDO SET QUANTIDADE_FATURAR = 0 WHERE SEQUENCIAL_PEDIDO IN (5131, 5132)");
    NoDetalhe("R513", [&](Detalhe& d) {
        dialogs.ExpectMessage(kSemPedido, ui::mtWarning, ui::mrOk);
        d.Calcular1->Click();
    });
    EXPECT_EQ(Campo("SELECT VALOR_FRETE FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 513"), "2115");
}

TEST_F(Calculo, TheSameVehicleClosedTodayOnAnotherRomaneioIsAskedAbout) {
    // 511 shares its plate with 514, closed today: No calculates nothing.
    NoDetalhe("R511", [&](Detalhe& d) {
        dialogs.ExpectMessage(kMesmaPlaca, ui::mtConfirmation, ui::mrNo, ui::mbYesNo);
        d.b_Calcular->Click();
    });
    EXPECT_EQ(Cabecalhos(511), 0);

    // 514 closed yesterday, 511 itself closed today: no question.
    server.Exec(
        "UPDATE VORLA_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = TRUNC(SYSDATE) - 1 WHERE SEQUENCIAL_ROMANEIO = 514");
    NoDetalhe("R511", [&](Detalhe& d) {
        server.Exec(
            "UPDATE VORLA_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = TRUNC(SYSDATE) WHERE SEQUENCIAL_ROMANEIO = 511");
        // No question; the server then refuses a romaneio it finds closed.
        dialogs.ExpectMessage(ErroDoCalculo("O frete do romaneio já está fechado."), ui::mtError, ui::mrOk);
        d.b_Calcular->Click();
    });
    EXPECT_EQ(Cabecalhos(511), 1);
}

TEST_F(Calculo, WithoutTripCategoryOrVehicleOnlyTheRowIsSaved) {
    server.Exec("UPDATE VORLA_VEN.PARAMETROS SET ID_CATEGORIA_VIAGEM = NULL WHERE CODIGO_EMPRESA = 1");
    NoDetalhe("R511", [&](Detalhe& d) {
        // Typed and not left: the save takes it all the same.
        d.DBEdit5->setFocus();
        QTest::keyClicks(d.DBEdit5, "V-100");
        dialogs.ExpectMessage(kMesmaPlaca, ui::mtConfirmation, ui::mrYes)
            .ExpectMessage("Não foi configurado a Categoria de Viagem no Parametros de Vendas !", ui::mtError,
                           ui::mrOk);
        d.b_Calcular->Click();
    });
    EXPECT_EQ(Campo("SELECT NUMERO_VALE FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 511"), "V-100");
    EXPECT_EQ(Cabecalhos(511), 0);

    server.Exec("UPDATE VORLA_VEN.PARAMETROS SET ID_CATEGORIA_VIAGEM = 1 WHERE CODIGO_EMPRESA = 1");
    NoDetalhe("R511", [&](Detalhe& d) {
        Digita(d.DBEdit1, "", d.DBEdit3);  // the plate goes with it: no same-plate question
        dialogs.ExpectMessage("Código do Veículo não Informado no Romaneio !", ui::mtError, ui::mrOk);
        d.b_Calcular->Click();
        EXPECT_EQ(d.ActiveControl(), d.DBEdit1);
    });
    EXPECT_EQ(
        Campo("SELECT NVL(TO_CHAR(CODIGO_VEICULO), 'sem') FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 511"),
        "sem");
    EXPECT_EQ(Cabecalhos(511), 0);
}

TEST_F(Calculo, TheFirstCalculationMakesTheHeaderAndTheServerItsEntries) {
    NoDetalhe("R511", [&](Detalhe& d) {
        EXPECT_FALSE(d.b_adiciona->Enabled());
        Digita(d.DBEdit2, "", d.DBEdit3);  // no driver
        dialogs.ExpectMessage(kMesmaPlaca, ui::mtConfirmation, ui::mrYes);
        d.b_Calcular->Click();
        // The list on the same romaneio, in editing, and the entries open.
        EXPECT_EQ(form->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsInteger(), 511);
        EXPECT_EQ(form->Q_Romaneio->State(), db::DataSetState::Edit);
        EXPECT_GT(d.Controle, 0);
        EXPECT_EQ(d.Categoria_Lanc_Despesa, 1);
        EXPECT_TRUE(d.b_adiciona->Enabled());
        EXPECT_TRUE(d.b_exclui->Enabled());
        EXPECT_EQ(d.Q_Item_Lancamento_Despesa->RecordCount(), 1);
        EXPECT_EQ(d.DBT_PendenteCredito->Caption(), "1.612,00");
    });
    // The distance bands of transshipments: 700 + 1.90 x 480 km.
    EXPECT_EQ(Linhas("SELECT CODIGO_EQUIPAMENTO, CODIGO_PROPRIETARIO, CODIGO_FUNCIONARIO, ID_CATEGORIA_VIAGEM, "
                     "KM_INICIAL, KM_FINAL FROM VORLA_FRO.LANCAMENTO_DESPESA WHERE SEQUENCIAL_ROMANEIO = 511"),
              "32|102|null|1|40110|40390");
    EXPECT_EQ(Entradas(511), "27|1612|A");
    EXPECT_EQ(Campo("SELECT VALOR_FRETE FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 511"), "1612");

    // Calculated again, still without a driver: the update writes null too.
    server.Exec("UPDATE VORLA_FRO.LANCAMENTO_DESPESA SET CODIGO_FUNCIONARIO = 77 WHERE SEQUENCIAL_ROMANEIO = 511");
    NoDetalhe("R511", [&](Detalhe& d) {
        dialogs.ExpectMessage(kMesmaPlaca, ui::mtConfirmation, ui::mrYes);
        d.b_Calcular->Click();
    });
    EXPECT_EQ(Campo("SELECT NVL(TO_CHAR(CODIGO_FUNCIONARIO), 'null') FROM VORLA_FRO.LANCAMENTO_DESPESA "
                    "WHERE SEQUENCIAL_ROMANEIO = 511"),
              "null");
    EXPECT_EQ(Cabecalhos(511), 1);
}

TEST_F(Calculo, ARecalculationKeepsManualAndTollEntriesAndReplacesTheOthers) {
    // A complement of an earlier planned-versus-actual check.
    server.Exec(
        "INSERT INTO VORLA_FRO.ITEM_LANCAMENTO_DESPESA (SEQUENCIAL_ITEM_LANCAMENTO, SEQUENCIAL_CONTROLE, "
        "SEQUENCIAL_TIPO_DESPESA, VALOR_DESPESA, ORIGEM, COMPLEMENTO_CTE) VALUES (990, (SELECT "
        "SEQUENCIAL_CONTROLE FROM VORLA_FRO.LANCAMENTO_DESPESA WHERE SEQUENCIAL_ROMANEIO = 521), 2, 300, 'A', 1)");
    const std::string manualEPedagio = Chaves(521, "(I.ORIGEM = 'M' OR I.SEQUENCIAL_TIPO_DESPESA = 25)");
    const std::string frete = Chaves(521, "I.SEQUENCIAL_TIPO_DESPESA = 5");
    NoDetalhe("R521", [&](Detalhe& d) {
        Digita(d.DBEdit4, "39700", d.DBEdit3);  // 500 km
        dialogs.ExpectMessage(kMesmaPlaca, ui::mtConfirmation, ui::mrYes);
        d.b_Calcular->Click();
        EXPECT_EQ(form->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsInteger(), 521);
        EXPECT_EQ(d.Q_Item_Lancamento_Despesa->RecordCount(), 3);
        EXPECT_EQ(d.DBText31->Caption(), "150,00");  // the table read again: 300 km past the band
    });
    EXPECT_EQ(Chaves(521, "(I.ORIGEM = 'M' OR I.SEQUENCIAL_TIPO_DESPESA = 25)"), manualEPedagio);
    EXPECT_NE(Chaves(521, "I.SEQUENCIAL_TIPO_DESPESA = 5"), frete);
    // 2,100.00 closed value with 0.50 per km past 200 km.
    EXPECT_EQ(Entradas(521), "26|95|M 25|74,3|A 5|2250|A");
    EXPECT_EQ(Campo("SELECT KM_FINAL FROM VORLA_FRO.LANCAMENTO_DESPESA WHERE SEQUENCIAL_ROMANEIO = 521"), "39700");
}

TEST_F(Calculo, ACalculationTheServerRefusesLeavesTheEntriesAndTheFreightAsTheyWere) {
    server.FailRoutine("VORLA_VEN.PKG_ROMANEIO.CALCULAR_FRETE", "ORA-20001: Tabela de frete não encontrada");
    const std::string antes = Entradas(521);
    const std::string chaves = Chaves(521, "1 = 1");
    NoDetalhe("R521", [&](Detalhe& d) {
        Digita(d.DBEdit4, "39700", d.DBEdit3);
        // The server's text reaches the user after the form has read everything again.
        dialogs.ExpectMessage(kMesmaPlaca, ui::mtConfirmation, ui::mrYes)
            .ExpectMessage(ErroDoCalculo("ORA-20001: Tabela de frete não encontrada"), ui::mtError, ui::mrOk);
        d.b_Calcular->Click();
        // The form shows the stored state, on the same romaneio.
        EXPECT_EQ(form->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsInteger(), 521);
        EXPECT_EQ(form->Q_Romaneio->FieldByName("KM_FINAL").AsInteger(), 39700);
        EXPECT_EQ(d.Q_Item_Lancamento_Despesa->RecordCount(), 3);
        EXPECT_FALSE(database.InTransaction());
    });
    EXPECT_EQ(Entradas(521), antes);
    EXPECT_EQ(Chaves(521, "1 = 1"), chaves);
    EXPECT_EQ(Campo("SELECT VALOR_FRETE FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 521"), "2240");
    // The row and the header were written before the calculation and stay.
    EXPECT_EQ(Campo("SELECT KM_FINAL FROM VORLA_FRO.LANCAMENTO_DESPESA WHERE SEQUENCIAL_ROMANEIO = 521"), "39700");
    EXPECT_EQ(Campo("SELECT KM_FINAL FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 521"), "39700");
}

TEST_F(Calculo, AVehicleWithoutOwnerGetsNoHeader) {
    server.Exec("UPDATE VORLA_FRO.EQUIPAMENTO SET CODIGO_PROPRIETARIO = NULL WHERE CODIGO_EQUIPAMENTO = 32");
    NoDetalhe("R511", [&](Detalhe& d) {
        Digita(d.DBEdit5, "V-200", d.DBEdit3);
        dialogs.ExpectMessage(kMesmaPlaca, ui::mtConfirmation, ui::mrYes)
            .ExpectMessage("Could not convert variant of type (Null) into type (Double)", ui::mtError, ui::mrOk);
        d.b_Calcular->Click();
    });
    EXPECT_EQ(Cabecalhos(511), 0);
    EXPECT_EQ(Campo("SELECT NUMERO_VALE FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 511"), "V-200");
}

}  // namespace
