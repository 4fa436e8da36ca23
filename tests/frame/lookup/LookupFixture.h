#pragma once
// A server database with a small customer table for the lookup dialogs, the
// database "Data_Base" attached to it, and a way to act inside a modal
// dialog while it is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"
#include "support/ServerFixture.h"
#include "support/WindowWait.h"

namespace lookuptest {

class LookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Exec("CREATE TABLE CLIENTE_TESTE (CODIGO INTEGER, NOME VARCHAR(60))");
        const char* rows[] = {"(1, 'Açougue São João')", "(2, 'Casa D''Ávila')", "(3, 'Frigorífico Norte')",
                              "(4, 'frigorífico sul')",  "(5, 'Mercado 50%')",   "(6, 'Mercado_Central')"};
        for (const char* r : rows) server.Exec(std::string("INSERT INTO CLIENTE_TESTE (CODIGO, NOME) VALUES ") + r);
        database.Attach(server.Handle());
    }

    testsupport::ServerDatabase server;
    db::Database database{"Data_Base"};
};

// Runs `inside` once the modal form is up, then cancels the form if it is
// still waiting for the user, and returns what `open` returned.
template <class R>
R WhileModal(ui::Form& form, const std::function<void()>& inside, const std::function<R()>& open) {
    QTimer::singleShot(0, [&] {
        // Keys and focus go to the active window, as for a user.
        form.activateWindow();
        EXPECT_TRUE(testsupport::WaitUntilActive(&form));
        inside();
        if (form.Modal() && form.isVisible() && form.ModalResult() == ui::mrNone) form.SetModalResult(ui::mrCancel);
    });
    return open();
}

// A column of every row of an open dataset, as text; the dataset stays on
// the row it was on.
inline std::vector<std::string> Column(db::DataSet& ds, const std::string& field) {
    std::vector<std::string> out;
    if (!ds.Active()) return out;
    const db::Bookmark at = ds.GetBookmark();
    for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.FieldByName(field).AsString());
    if (at) ds.GotoBookmark(at);
    return out;
}

}  // namespace lookuptest
