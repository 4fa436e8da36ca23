// Barcode and typeable line of slips of every bank, in slips per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "boleto/Inicializacao.h"
#include "boleto/Titulo.h"
#include "server/demo/DemoSlips.h"

namespace {

// Four titles are made per bank code, and n runs on across the banks, so no two titles share a
// number, due date or value: n = 0 gives number 10000000 and day 45700, n = 1 gives 10007919 and
// 45701.
std::vector<std::unique_ptr<boleto::TboTitulo>> Titulos() {
    boleto::Inicializar();
    std::vector<std::unique_ptr<boleto::TboTitulo>> v;
    int n = 0;
    for (const std::string& banco : boleto::CodigosDosBancos()) {
        for (int k = 0; k < 4; ++k, ++n) {
            auto t = std::make_unique<boleto::TboTitulo>();
            demo::ContaCobranca(*t, banco);
            demo::Numeracao(*t);
            t->NossoNumero = std::to_string(10000000 + n * 7919);
            t->DataVencimento = 45700 + n;
            t->ValorDocumento = rtl::Currency::FromRaw(1234500 + n * 10000);
            v.push_back(std::move(t));
        }
    }
    return v;
}

void BarcodeAndTypeableLine(benchmark::State& state) {
    // Built before the loop, so filling the titles stays out of the measured time.
    auto titulos = Titulos();
    std::size_t i = 0;
    for (auto _ : state) {
        boleto::TboTitulo& t = *titulos[i];
        // Steps to the next title and wraps after the last, so the rate averages over the banks
        // instead of timing one bank's rules.
        i = i + 1 == titulos.size() ? 0 : i + 1;
        const auto cb = t.CodigoBarra();
        std::string linha = cb->LinhaDigitavel();
        benchmark::DoNotOptimize(linha);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["slips/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BarcodeAndTypeableLine);

}  // namespace
