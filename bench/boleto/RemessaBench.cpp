// Remittance files of 100,000 titles (CNAB 240: 49,999, the most its five-digit
// record numbers count in one batch). Each iteration also builds and saves the
// same number of fixed-width lines of the layout without any field work: the
// "ratio" counter is the remittance's time over that baseline's, both
// measured in the same iteration, so it does not depend on the machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "boleto/Cobranca.h"
#include "boleto/Inicializacao.h"
#include "boleto/Titulo.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"
#include "server/demo/DemoSlips.h"

namespace {

constexpr int kTitulos = 100000;
constexpr int kTitulos240 = 49999;

std::string Arquivo(const char* nome) {
    return (std::filesystem::temp_directory_path() / (std::string("vorla_bench_") + nome)).string();
}

void Preencher(boleto::TboCobranca& c, const char* banco, boleto::TLayoutArquivo leiaute, int titulos) {
    boleto::Inicializar();
    c.DataArquivo = rtl::EncodeDate(2025, 3, 1);
    c.NumeroArquivo = 1;
    c.LayoutArquivo = leiaute;
    boleto::TboTitulo t;
    demo::ContaArquivoNoTitulo(t, *demo::ContaArquivoDoBanco(banco));
    demo::Cedente(t);
    demo::Sacado(t);
    t.EspecieDocumento = boleto::edDuplicataMercantil;
    t.DataDocumento = rtl::EncodeDate(2025, 2, 20);
    t.ValorMoraJuros = rtl::Currency::FromRaw(4100);
    for (int i = 0; i < titulos; ++i) {
        t.NossoNumero = std::to_string(100000 + i);
        // CNAB 240 carries the seu número as a number.
        t.SeuNumero = leiaute == boleto::laCNAB240 ? std::to_string(1000 + i) : "NF-" + std::to_string(1000 + i);
        t.NumeroDocumento = std::to_string(1000 + i);
        t.DataVencimento = rtl::EncodeDate(2025, 3, 10) + i % 60;
        t.ValorDocumento = rtl::Currency::FromRaw(1234500 + 100LL * (i % 1000));
        c.Titulos.Add(t);
    }
}

// The same number of lines of the same width, built and saved plainly.
void Linhas(int n, std::size_t largura, const std::string& arquivo) {
    rtl::TStringList l;
    std::string linha(largura, ' ');
    for (int i = 0; i < n; ++i) {
        const std::string seq = std::to_string(i + 1);
        linha.replace(largura - seq.size(), seq.size(), seq);
        l.Add(linha);
    }
    l.SaveToFile(arquivo);
}

void Remessa(benchmark::State& state, const char* banco, boleto::TLayoutArquivo leiaute) {
    boleto::TboCobranca c;
    // CNAB 240 writes two segments per title and four lines around them.
    const bool cnab240 = leiaute == boleto::laCNAB240;
    const int n = cnab240 ? kTitulos240 : kTitulos;
    Preencher(c, banco, leiaute, n);
    const int linhas = cnab240 ? 2 * n + 4 : n + 2;
    c.NomeArquivo = Arquivo("remessa.rem");
    const std::string base = Arquivo("linhas.txt");
    double tempoBase = 0, tempoRemessa = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Linhas(linhas, cnab240 ? 240 : 400, base);
        const auto t1 = std::chrono::steady_clock::now();
        if (!c.GerarRemessa()) state.SkipWithError("no remittance written");
        const auto t2 = std::chrono::steady_clock::now();
        tempoBase += std::chrono::duration<double>(t1 - t0).count();
        tempoRemessa += std::chrono::duration<double>(t2 - t1).count();
    }
    const double titulos = n * static_cast<double>(state.iterations());
    state.counters["titles/s"] = tempoRemessa > 0 ? titulos / tempoRemessa : 0;
    state.counters["ratio"] = tempoBase > 0 ? tempoRemessa / tempoBase : 0;
    std::remove(c.NomeArquivo.c_str());
    std::remove(base.c_str());
}

BENCHMARK_CAPTURE(Remessa, cnab400_341, "341", boleto::laCNAB400)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Remessa, cnab400_104, "104", boleto::laCNAB400)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Remessa, cnab240_104, "104", boleto::laCNAB240)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
