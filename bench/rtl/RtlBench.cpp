/*
 * Times number and date formatting, currency arithmetic and code page conversion, each in a
 * benchmark of its own that shares no state with the others. Results go through DoNotOptimize,
 * since the compiler could otherwise drop work whose outcome is unused.
 */
#include <benchmark/benchmark.h>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"

namespace {

void FormatFloatMoney(benchmark::State& state) {
    double v = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rtl::FormatFloat("##,###,##0.00", v));
        v += 0.01;
    }
}
BENCHMARK(FormatFloatMoney);

void FormatFloatSections(benchmark::State& state) {
    // Starts negative and only decreases, so each call takes the format's second section, the one
    // in parentheses.
    double v = -5.125;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rtl::FormatFloat("#,0.00;(#,0.00)", v));
        v -= 0.5;
    }
}
BENCHMARK(FormatFloatSections);

void FormatDateTimeShort(benchmark::State& state) {
    const rtl::TDateTime d = rtl::EncodeDateTime(2026, 3, 4, 15, 6, 7);
    for (auto _ : state) benchmark::DoNotOptimize(rtl::FormatDateTime("dd/mm/yyyy hh:nn", d));
}
BENCHMARK(FormatDateTimeShort);

void CurrencySumAndProduct(benchmark::State& state) {
    const rtl::Currency price = rtl::Currency::FromString("12.3456");
    const rtl::Currency qty = rtl::Currency::FromString("3.5");
    for (auto _ : state) {
        rtl::Currency total;
        // One iteration covers 100 products and additions, so the reported time is for the whole
        // sum.
        for (int i = 0; i < 100; ++i) total += price * qty;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(CurrencySumAndProduct);

void Cp1252RoundTrip(benchmark::State& state) {
    const std::string line = "AÇÃO ÉÍÓÚ ç ã õ 0001234567890 PAGAMENTO DE FRETE";
    for (auto _ : state) benchmark::DoNotOptimize(rtl::Cp1252ToUtf8(rtl::Utf8ToCp1252(line)));
}
BENCHMARK(Cp1252RoundTrip);

}  // namespace
