#pragma once
// What the tests of the freight screens share: the clock fixed at
// 2026-12-17 15:00 before the demo is made (the demo's dates are relative to
// that day), the demo database attached as "Data_Base" with the lookup
// dialogs, scripted dialogs, and the list form opened through its show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/lookup/PesquisasGlobais.h"
#include "freight/FechamentoFreteVendas.h"
#include "platform/db/Database.h"
#include "platform/rtl/DateTime.h"
#include "support/ScriptedServices.h"
#include "support/ServerFixture.h"

namespace freighttest {

using freight::TF_FechamentoFreteVendas;

inline const double kHoje = rtl::EncodeDate(2026, 12, 17);

struct FixedClock {
    FixedClock() { rtl::SetClock([] { return kHoje + 0.625; }); }
    ~FixedClock() { rtl::ResetClock(); }
};

// The visible top-level window of a type, if any.
template <class T>
T* Showing() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

// Runs f on the window of type T as soon as it shows (modal loops included);
// gives up after a few seconds so that a window that never comes fails.
template <class T>
void WhenShown(std::function<void(T&)> f, int tries = 300) {
    QTimer::singleShot(10, [f, tries] {
        if (T* t = Showing<T>()) f(*t);
        else if (tries > 0) WhenShown<T>(f, tries - 1);
    });
}

class FreightList : public ::testing::Test {
protected:
    void SetUp() override {
        database.Attach(server.Handle());
        frame::CriaPesquisasGlobais();
    }
    void TearDown() override {
        form.reset();
        frame::LiberaPesquisasGlobais();
    }

    // Creates the list form and shows it: the first search runs.
    TF_FechamentoFreteVendas& Open() {
        form = std::make_unique<TF_FechamentoFreteVendas>();
        freight::F_FechamentoFreteVendas = form.get();
        form->Show();
        return *form;
    }

    // The rows listed, in order: "R<romaneio>" or "V<trip>".
    std::vector<std::string> Listed() {
        std::vector<std::string> rows;
        db::Query& q = *form->Q_Romaneio;
        for (int row = 0; row < q.RecordCount(); ++row) {
            const auto rom = q.FieldByName("SEQUENCIAL_ROMANEIO").ValueAt(row);
            rows.push_back(rom.IsNull() ? "V" + q.FieldByName("ID_VIAGEM_TRANSPORTADORA").ValueAt(row).AsString()
                                        : "R" + rom.AsString());
        }
        return rows;
    }

    void Search(bool pendentes, bool fechados, double de, double ate, const std::string& transportadora) {
        // Ticking the boxes searches too; the last search is the one that counts.
        form->CheckBox1->SetChecked(pendentes);
        form->CheckBox3->SetChecked(fechados);
        form->AdrockDateTimeEdit1->SetDate(de);
        form->AdrockDateTimeEdit2->SetDate(ate);
        form->edtTransportadora->SetText(transportadora);
        form->b_Novo->Click();
    }

    bool GoTo(const std::string& key) {
        db::Query& q = *form->Q_Romaneio;
        const std::string field = key[0] == 'R' ? "SEQUENCIAL_ROMANEIO" : "ID_VIAGEM_TRANSPORTADORA";
        return q.Locate(field, rtl::Variant(std::stoll(key.substr(1))));
    }

    FixedClock clock;
    testsupport::ServerDatabase server;
    db::Database database{"Data_Base"};
    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<TF_FechamentoFreteVendas> form;
};

}  // namespace freighttest
