// Every base form and lookup dialog built with its records open in its grids,
// then destroyed: the grids let go of the data sources they watch before the
// sources go. An AddressSanitizer build turns a dangling watcher into a failure;
// the plain build checks that the forms come and go with data bound.
#include <gtest/gtest.h>

#include <QVBoxLayout>

#include <memory>

#include "frame/baseforms/BaseForms5.h"
#include "frame/baseforms/BaseForms7.h"
#include "frame/detail/DetailGrid5.h"
#include "frame/lookup/DataSetGrid.h"
#include "frame/lookup/PesquisaGlobal.h"
#include "frame/lookup/PesquisaGlobal2.h"
#include "frame/lookup/PesquisaGlobal5.h"
#include "frame/lookup/PesquisaGlobalXE.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "support/ServerFixture.h"

namespace {

const char* kSql = "SELECT CODIGO, NOME FROM CLIENTE_TESTE ORDER BY CODIGO";

class FormLifetime : public ::testing::Test {
protected:
    void SetUp() override {
        server.Exec("CREATE TABLE CLIENTE_TESTE (CODIGO INTEGER PRIMARY KEY, NOME VARCHAR(60))");
        server.Exec("INSERT INTO CLIENTE_TESTE (CODIGO, NOME) VALUES (1, 'Ana')");
        server.Exec("INSERT INTO CLIENTE_TESTE (CODIGO, NOME) VALUES (2, 'Bruno')");
        database.Attach(server.Handle());
        connection.Attach(server.Handle());
    }
    testsupport::ServerDatabase server{false};
    db::Database database{"Data_Base"};
    db::Database connection{frame::TF_PesquisaGlobalXE::NomeConexao};
};

// A form of the module as derived forms are written: its query and data
// source kept through the form, a lookup grid and a list grid on them.
template <class Base>
struct BoundForm : Base {
    BoundForm() {
        Q_Cliente = this->template Own<db::Query>("Data_Base");
        DS_Cliente = this->template Own<db::DataSource>(Q_Cliente);
        grdLookup = new frame::DataSetGrid(this->Client, "grdLookup");
        grdLista = new ui::Grid(this->Client, "grdLista");
        grdLista->AddColumn({.Name = "n", .Caption = "Nome", .FieldName = "NOME"});
        auto* l = new QVBoxLayout(this->Client);
        l->addWidget(grdLookup);
        l->addWidget(grdLista);
        grdLookup->SetDataSource(DS_Cliente);
        grdLista->SetDataSource(DS_Cliente);
        Q_Cliente->SQL.Text(kSql);
        Q_Cliente->Open();
    }
    db::Query* Q_Cliente;
    db::DataSource* DS_Cliente;
    frame::DataSetGrid* grdLookup;
    ui::Grid* grdLista;
};

template <class Base>
void BuildAndDestroy() {
    auto form = std::make_unique<BoundForm<Base>>();
    ASSERT_EQ(form->grdLookup->ColumnCount(), 2);
    EXPECT_EQ(form->grdLookup->CellText(1, 1), "Bruno");
    EXPECT_EQ(form->grdLista->CellText(0, 0), "Ana");
    form.reset();
}

TEST_F(FormLifetime, BaseFormsWithTheirRecordsBoundComeAndGo) {
    BuildAndDestroy<frame::TF_Global_Form5>();
    BuildAndDestroy<frame::TF_Single_Form5>();
    BuildAndDestroy<frame::TF_Consult_Form5>();
    BuildAndDestroy<frame::TCF_Global_Form7>();
    BuildAndDestroy<frame::TCF_Single_Form7>();
    BuildAndDestroy<frame::TF_DetailGrid5>();
}

template <class Dialog>
void OpenAndDestroy(db::Query& (*query)(Dialog&)) {
    auto dlg = std::make_unique<Dialog>();
    db::Query& q = query(*dlg);
    q.SQL.Text(kSql);
    q.Open();
    ASSERT_EQ(dlg->DBGrid1->ColumnCount(), 2);
    EXPECT_EQ(dlg->DBGrid1->CellText(0, 1), "Ana");
    dlg.reset();
}

TEST_F(FormLifetime, LookupDialogsWithTheirQueryOpenComeAndGo) {
    OpenAndDestroy<frame::TF_PesquisaGlobal>([](frame::TF_PesquisaGlobal& d) -> db::Query& { return *d.Query; });
    OpenAndDestroy<frame::TF_PesquisaGlobal2>([](frame::TF_PesquisaGlobal2& d) -> db::Query& { return *d.Query; });
    OpenAndDestroy<frame::TF_PesquisaGlobal5>([](frame::TF_PesquisaGlobal5& d) -> db::Query& { return *d.Query; });
    OpenAndDestroy<frame::TF_PesquisaGlobalXE>([](frame::TF_PesquisaGlobalXE& d) -> db::Query& { return *d.query; });
}

// A lookup grid moved to another data source stops watching the first one,
// which may then outlive the grid and still change.
TEST_F(FormLifetime, ALookupGridLetsGoOfTheSourceItLeaves) {
    db::Query first("Data_Base");
    db::DataSource firstSource(&first);
    db::Query second("Data_Base");
    db::DataSource secondSource(&second);
    auto grid = std::make_unique<frame::DataSetGrid>(nullptr, "grid");
    grid->SetDataSource(&firstSource);
    first.SQL.Text(kSql);
    first.Open();
    EXPECT_EQ(grid->ColumnCount(), 2);
    grid->SetDataSource(&secondSource);
    second.SQL.Text("SELECT NOME FROM CLIENTE_TESTE ORDER BY CODIGO DESC");
    second.Open();
    ASSERT_EQ(grid->ColumnCount(), 1);
    EXPECT_EQ(grid->Column(0).FieldName, "NOME");
    EXPECT_EQ(grid->CellText(0, 0), "Bruno");
    grid.reset();
    first.Close();
    first.Open();
    EXPECT_EQ(first.RecordCount(), 2);
}

}  // namespace
