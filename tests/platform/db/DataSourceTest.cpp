// Controls and sources that come and go while a dataset is telling them about
// a change: whoever is gone must not be called again, whoever arrives waits
// for the next change.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/db/MemDataSet.h"

namespace {

using Log = std::vector<std::string>;

// A control bound to a source: it logs each state change and lets go of its
// source when it is destroyed, as the real controls do.
struct Probe : db::DataSourceObserver {
    Probe(std::string n, db::DataSource* s, Log& l) : name(std::move(n)), source(s), log(l) {
        source->AddObserver(this);
    }
    ~Probe() override {
        if (source) source->RemoveObserver(this);
    }
    void StateChanged() override {
        log.push_back(name);
        if (auto action = std::exchange(onState, nullptr)) action();
    }
    void Rebind(db::DataSource* to) {
        source->RemoveObserver(this);
        source = to;
        source->AddObserver(this);
    }

    std::string name;
    db::DataSource* source;
    Log& log;
    std::function<void()> onState;  // runs once, inside the first notification
};

struct Screen {
    db::MemDataSet data;
    std::unique_ptr<db::DataSource> first = std::make_unique<db::DataSource>();
    std::unique_ptr<db::DataSource> second = std::make_unique<db::DataSource>();
    std::map<std::string, std::unique_ptr<Probe>> probes;
    Log log;

    Screen() {
        data.AddFieldDef("CODIGO", db::FieldType::Integer);
        data.Open();
        data.Append();
        data.FieldByName("CODIGO").AsInteger = 1;
        data.Post();
        first->SetDataSet(&data);
        second->SetDataSet(&data);
        for (const char* n : {"A", "B", "C"}) Add(n, first.get());
        Add("E", second.get());
    }
    Probe& Add(const std::string& n, db::DataSource* s) { return *(probes[n] = std::make_unique<Probe>(n, s, log)); }
    // Takes the state-change log of one dataset change.
    Log Change(const std::function<void()>& change) {
        log.clear();
        change();
        return log;
    }
};

struct Case {
    const char* what;
    std::function<void(Screen&)> duringA;  // done by A's handler
    Log firstChange;
    Log secondChange;
};

TEST(DataSourceNotification, ObserversComingAndGoingDuringAChange) {
    const Case cases[] = {
        {"a control freed by an earlier one's handler",
         [](Screen& s) { s.probes.erase("B"); },
         {"A", "C", "E"},
         {"A", "C", "E"}},
        {"a control letting go of itself and of the next one",
         [](Screen& s) {
             s.probes["A"]->Rebind(s.second.get());
             s.probes["B"]->source->RemoveObserver(s.probes["B"].get());
             s.probes["B"]->source = nullptr;
         },
         {"A", "C", "E", "A"},
         {"C", "E", "A"}},
        {"a control added during a change waits for the next one",
         [](Screen& s) { s.Add("D", s.first.get()); },
         {"A", "B", "C", "E"},
         {"A", "B", "C", "D", "E"}},
        {"a grid rebinding to the other source",
         [](Screen& s) { s.probes["C"]->Rebind(s.second.get()); },
         {"A", "B", "E", "C"},
         {"A", "B", "E", "C"}},
        {"the other source freed with its control",
         [](Screen& s) {
             s.probes.erase("E");
             s.second.reset();
         },
         {"A", "B", "C"},
         {"A", "B", "C"}},
        {"the notifying source freed by its own control",
         [](Screen& s) {
             for (const char* n : {"A", "B", "C"}) s.probes[n]->source = nullptr;
             s.first.reset();
         },
         {"A", "E"},
         {"E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s;
        s.probes["A"]->onState = [&] { c.duringA(s); };
        EXPECT_EQ(s.Change([&] { s.data.Edit(); }), c.firstChange);
        EXPECT_EQ(s.Change([&] { s.data.Cancel(); }), c.secondChange);
    }
}

}  // namespace
