// Slips written to PDF, in slips per second, against a baseline measured in
// the same run: one page with as many labels as the slip has, laid out by the
// report layer and written to PDF. "ratio" = slip time / baseline time.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "boleto/Inicializacao.h"
#include "boleto/Titulo.h"
#include "boleto/layouts/Boleto.h"
#include "platform/report/Report.h"
#include "server/demo/DemoSlips.h"

namespace {

// Only the numbers, due date and value depend on n; the due date cycles through 100 days, so n =
// 250 falls on day 46050. Instructions are appended, not replaced, so each call needs a fresh
// title.
void Preencher(boleto::TboTitulo& t, int n) {
    demo::ContaCobranca(t, "341");
    demo::Cedente(t);
    demo::Sacado(t);
    t.Carteira = "109";
    t.NossoNumero = std::to_string(10000000 + n);
    t.NumeroDocumento = "NF-" + std::to_string(n);
    t.DataVencimento = 46000 + n % 100;
    t.ValorDocumento = rtl::Currency::FromRaw(1234500 + n * 100);
    t.Instrucoes.Add("Não receber após 30 dias do vencimento.");
}

// Labels of a filled slip: the baseline page gets as many.
int LabelsOfASlip() {
    // Fills the report without preparing or writing it, then counts in four of its bands the items
    // that are labels; the cast yields null for the other kinds, which add nothing.
    boleto::TboTitulo t;
    Preencher(t, 0);
    boleto::TBoleto r;
    t.PreencherBoleto(r);
    int n = 0;
    for (const report::Band* b :
         {&r.QRBandComprovanteEntrega(), &r.QRSubDetail1(), &r.QRFichaRegistro(), &r.bandDetalhe()})
        for (const auto& item : b->Items) n += dynamic_cast<const report::Label*>(item.get()) != nullptr;
    return n;
}

// Labels stand in a grid of four columns, the integer division giving the row: label 5 goes to
// Left 45, Top 2.5. Label 448 would be the first to start at 280, the height of the band.
void BaselinePage(int labels, const std::string& path) {
    report::Report r;
    r.Title.Height = 280;
    for (int i = 0; i < labels; ++i) {
        auto* l = r.Title.Add<report::Label>();
        l->Caption = "Texto " + std::to_string(i);
        l->TextFont.Size = 8;
        l->Left = (i % 4) * 45;
        l->Top = (i / 4) * 2.5;
        l->Width = 40;
        l->Height = 3;
    }
    report::WritePdf(r.Prepare(), path);
}

void SlipsToPdf(benchmark::State& state) {
    boleto::Inicializar();
    const int labels = LabelsOfASlip();
    const std::string baseline = (std::filesystem::temp_directory_path() / "vorla-slip-bench-baseline.pdf").string();
    double slips = 0, pages = 0;
    int n = 0;
    for (auto _ : state) {
        boleto::TboTitulo t;
        // A new title with the next number for each slip, filled before the first clock reading so
        // that only GerarPDF counts as slip time.
        Preencher(t, ++n);
        rtl::TStringList linhas;
        const auto t0 = std::chrono::steady_clock::now();
        const std::string arquivo = t.GerarPDF("", "A", linhas);
        const auto t1 = std::chrono::steady_clock::now();
        BaselinePage(labels, baseline);
        const auto t2 = std::chrono::steady_clock::now();
        slips += std::chrono::duration<double>(t1 - t0).count();
        pages += std::chrono::duration<double>(t2 - t1).count();
        // The slip's file is deleted after the last clock reading, so neither side pays for it.
        // The library's own time per iteration does include it, along with both PDFs, which is why
        // the counters use the sums kept here.
        std::filesystem::remove(arquivo);
    }
    std::filesystem::remove(baseline);
    state.counters["slips/s"] = slips > 0 ? state.iterations() / slips : 0;
    state.counters["ratio"] = pages > 0 ? slips / pages : 0;
    std::printf("slip to PDF / page of %d labels to PDF: %.2f\n", labels, pages > 0 ? slips / pages : 0.0);
}
BENCHMARK(SlipsToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform already set in the environment. This has to come before the
    // application object, which loads the platform plugin as it is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
