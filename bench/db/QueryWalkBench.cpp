// Opening and walking a 100,000-row result through db::Query against the same
// walk on one prepared statement, its columns read straight from SQLite. The
// ratio counter is the layer's cost: Query time over raw time, both measured
// in the same iteration.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SqliteEngine.h"
#include "platform/db/SqliteStatement.h"

namespace {

constexpr int kRows = 100000;
const char* const kSelect = "SELECT ID, NOME, VALOR, DATA FROM VORLA_VEN.BENCH ORDER BY ID";

struct Fixture {
    Fixture() {
        path = (std::filesystem::temp_directory_path() / "vorla-db-bench.db").string();
        std::filesystem::remove(path);
        session = db::SqliteSession::Open(path);
        session->ExecuteScript(
            "CREATE TABLE VORLA_VEN.BENCH (ID INTEGER PRIMARY KEY, NOME TEXT, VALOR REAL, DATA DATE);");
        session->ExecNative(
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " + std::to_string(kRows) +
            ") INSERT INTO \"VORLA_VEN.BENCH\" SELECT I, 'Cliente ' || I, I * 1.25, 46000 + I % 365 FROM N");
        database.Attach(session->Handle());
    }
    ~Fixture() {
        database.Close();
        session.reset();
        std::filesystem::remove(path);
    }
    std::string path;
    std::unique_ptr<db::SqliteSession> session;
    db::Database database{"Data_Base"};
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

double RawWalk(sqlite3* handle) {
    // Preparing and stepping raise on any error; reading a column cannot fail.
    db::SqliteStatement walk(handle, "SELECT ID, NOME, VALOR, DATA FROM \"VORLA_VEN.BENCH\" ORDER BY ID");
    sqlite3_stmt* st = walk.Handle();
    double sum = 0;
    std::size_t chars = 0;
    while (walk.Step()) {
        sum += static_cast<double>(sqlite3_column_int64(st, 0));
        // The text as the application reads it: a string of its own.
        std::string nome(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                         static_cast<std::size_t>(sqlite3_column_bytes(st, 1)));
        chars += nome.size();
        sum += sqlite3_column_double(st, 2) + sqlite3_column_double(st, 3);
    }
    return sum + static_cast<double>(chars);
}

double QueryWalk() {
    db::Query q;
    q.SQL.Text(kSelect);
    q.Open();
    db::Field& id = q.Fields(0);
    db::Field& nome = q.Fields(1);
    db::Field& valor = q.Fields(2);
    db::Field& data = q.Fields(3);
    double sum = 0;
    std::size_t chars = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        sum += static_cast<double>(id.AsInteger());
        chars += nome.AsString().size();
        sum += valor.AsFloat() + data.AsDateTime();
    }
    return sum + static_cast<double>(chars);
}

void BM_RawSqliteWalk(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(RawWalk(f.session->Handle()));
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_QueryWalk(benchmark::State& state) {
    Shared();
    for (auto _ : state) benchmark::DoNotOptimize(QueryWalk());
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Both walks in each iteration; "ratio" = Query time / raw time.
void BM_QueryOverRaw(benchmark::State& state) {
    auto& f = Shared();
    double raw = 0, layer = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(RawWalk(f.session->Handle()));
        auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(QueryWalk());
        auto t2 = std::chrono::steady_clock::now();
        raw += std::chrono::duration<double>(t1 - t0).count();
        layer += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = raw > 0 ? layer / raw : 0;
    std::printf("Query / raw SQLite over %d rows: %.2f\n", kRows, raw > 0 ? layer / raw : 0.0);
}

BENCHMARK(BM_RawSqliteWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryOverRaw)->Unit(benchmark::kMillisecond);

}  // namespace
