// Ticking one row's "Enviar" box in the freight-closing list with 20,000
// rows listed, as the user does it in the grid: the last row against the
// first, with and without a filter on the list's records. The "ratio" counter
// is the last row's tick time over the first row's, both measured in the
// same iteration.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "frame/lookup/PesquisasGlobais.h"
#include "freight/FechamentoFreteVendas.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteEngine.h"
#include "platform/db/SqliteStatement.h"
#include "server/Server.h"

namespace {

constexpr int kRows = 20000;

// The demo database with kRows more pending load lists of today: copies of
// the demo's load list 513 under new keys.
class FreightList {
public:
    FreightList() {
        std::string folder = (std::filesystem::temp_directory_path() / "vorla-tick-XXXXXX").string();
        if (!mkdtemp(folder.data())) throw std::runtime_error("cannot create a temporary folder");
        folder_ = folder;
        db::SqliteSession::SetConnectionSetup(server::Install);
        session_ = server::OpenServer(folder_ + "/vorla.db", true);
        CopyLoadList(513);
        database_.Attach(session_->Handle());
        frame::CriaPesquisasGlobais();
        form_ = std::make_unique<freight::TF_FechamentoFreteVendas>();
        freight::F_FechamentoFreteVendas = form_.get();
        form_->resize(1200, 700);
        form_->Show();
        QApplication::processEvents();
        for (int i = 0; i < form_->grdRomaneio->ColumnCount(); ++i)
            if (&form_->grdRomaneio->Column(i) == form_->grdRomaneioDBTableView1SELECIONADO) enviar_ = i;
        if (Rows() < kRows || enviar_ < 0) throw std::runtime_error("the list did not come up with its rows");
    }
    ~FreightList() {
        form_.reset();
        frame::LiberaPesquisasGlobais();
        database_.Close();
        session_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    int Rows() const { return form_->Q_Romaneio->RecordCount(); }

    // Every record passes; the filter reads a field of each, as a real one does.
    void SetFilter(bool on) {
        db::Query& q = *form_->Q_Romaneio;
        q.OnFilterRecord = [](db::DataSet& ds) { return !ds.FieldByName("RAZAO_SOCIAL").IsNull(); };
        q.SetFiltered(on);
    }

    // One click on the row's box: it changes, the row is checked and posted,
    // the grid and its footer follow and the window repaints.
    void Tick(int row) {
        ui::Grid& grid = *form_->grdRomaneio;
        const bool was = grid.CellChecked(row, enviar_);
        grid.model()->setData(grid.model()->index(row, enviar_), was ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        QApplication::processEvents();
        if (grid.CellChecked(row, enviar_) == was) throw std::runtime_error("the tick did not take");
    }

private:
    void CopyLoadList(int romaneio) {
        sqlite3* h = session_->Handle();
        std::string columns, values;
        db::SqliteStatement info(h, "PRAGMA table_info(\"VORLA_VEN.ROMANEIO\")");
        while (info.Step()) {
            const std::string name(info.Column(1).Bytes());
            columns += (columns.empty() ? "" : ", ") + name;
            values += values.empty() ? "1000000 + N.I" : ", R." + name;
        }
        db::SqliteStatement copy(h, "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " +
                                        std::to_string(kRows) + ") INSERT INTO \"VORLA_VEN.ROMANEIO\" (" + columns +
                                        ") SELECT " + values + " FROM \"VORLA_VEN.ROMANEIO\" R, N" +
                                        " WHERE R.SEQUENCIAL_ROMANEIO = " + std::to_string(romaneio));
        copy.Run();
    }

    std::string folder_;
    std::unique_ptr<db::SqliteSession> session_;
    db::Database database_{"Data_Base"};
    std::unique_ptr<freight::TF_FechamentoFreteVendas> form_;
    int enviar_ = -1;
};

std::unique_ptr<FreightList> shared;

FreightList& List() {
    if (!shared) shared = std::make_unique<FreightList>();
    return *shared;
}

const char* FilterName(std::int64_t filtered) { return filtered ? "filtered" : "unfiltered"; }

void BM_TickFirstRow(benchmark::State& state) {
    FreightList& list = List();
    list.SetFilter(state.range(0) != 0);
    for (auto _ : state) list.Tick(0);
    state.SetLabel(FilterName(state.range(0)));
}

void BM_TickLastRow(benchmark::State& state) {
    FreightList& list = List();
    list.SetFilter(state.range(0) != 0);
    for (auto _ : state) list.Tick(list.Rows() - 1);
    state.SetLabel(FilterName(state.range(0)));
}

// Both ticks in each iteration; "ratio" = last row / first row.
void BM_TickLastOverFirst(benchmark::State& state) {
    FreightList& list = List();
    list.SetFilter(state.range(0) != 0);
    double first = 0, last = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        list.Tick(0);
        const auto t1 = std::chrono::steady_clock::now();
        list.Tick(list.Rows() - 1);
        const auto t2 = std::chrono::steady_clock::now();
        first += std::chrono::duration<double>(t1 - t0).count();
        last += std::chrono::duration<double>(t2 - t1).count();
    }
    const double ratio = first > 0 ? last / first : 0;
    state.counters["ratio"] = ratio;
    state.SetLabel(FilterName(state.range(0)));
    std::printf("Tick of row %d / tick of row 1, %s: %.2f\n", list.Rows(), FilterName(state.range(0)), ratio);
}

BENCHMARK(BM_TickFirstRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickLastRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickLastOverFirst)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shared.reset();  // the form goes before the application
    return 0;
}
