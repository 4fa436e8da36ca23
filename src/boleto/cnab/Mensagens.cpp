/*
 * Gathers the refusals and structural checks the layouts share, with each failure raised as an
 * exception. A reader first takes the header, which also empties the titles, may then check its
 * length, and next checks the records as a whole before converting fields. The records are views
 * into the caller's list, so that list must stay alive and unchanged while they are used.
 */
#include "boleto/cnab/Mensagens.h"

#include <algorithm>

#include "boleto/Campos.h"
#include "platform/rtl/Exceptions.h"

namespace boleto::cnab {

void TituloDeOutroBanco(const BancoDoArquivo& banco) {
    throw rtl::Exception("Titulo não pertence ao banco " + std::string(banco.Codigo) + " - " + std::string(banco.Nome));
}

void OcorrenciaInvalida(const TboTitulo& t) {
    throw rtl::Exception("Ocorrência inválida em remessa - Nosso número: " + t.NossoNumero +
                         " / Seu número: " + t.SeuNumero);
}

void RetornoVazio() { throw rtl::Exception("O retorno está vazio. Não há dados para processar"); }

void RetornoDeOutroBanco(const BancoDoArquivo& banco) {
    throw rtl::Exception("Este não é um retorno de cobrança do banco " + std::string(banco.Codigo) + " - " +
                         std::string(banco.Nome));
}

const std::string& HeaderDoRetorno(TboCobranca& ACobranca, const rtl::TStringList& Retorno) {
    // Cleared before the emptiness test, so an empty return does not leave the titles of an
    // earlier one.
    ACobranca.Titulos.Clear();
    if (Retorno.Count() == 0) RetornoVazio();
    return Retorno[0];
}

void ConferirTamanho(TboCobranca& ACobranca, std::string_view header, int tamanho, TLayoutArquivo layout) {
    if (Tamanho(header) != tamanho) {
        // Set before the throw, so the caller can still see the layout after catching the
        // exception.
        ACobranca.LayoutArquivo = laOutro;
        throw rtl::Exception("Tamanho de registro diferente de " + std::to_string(tamanho) +
                             " bytes. Tamanho = " + std::to_string(Tamanho(header)) + " bytes");
    }
    ACobranca.LayoutArquivo = layout;
}

namespace {

bool SoBrancos(std::string_view linha) { return linha.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

std::vector<std::string_view> Registros(const rtl::TStringList& Retorno) {
    int n = Retorno.Count();
    const auto semBrancos = [&] {
        while (n > 0 && SoBrancos(Retorno[n - 1])) --n;
    };
    semBrancos();
    std::vector<std::string_view> registros(Retorno.begin(), Retorno.begin() + n);
    // One end-of-file character is dropped from the view, not from the list. After a trailer it
    // leaves the trailer in place; alone on its line it leaves nothing, and that line goes too.
    if (n > 0 && registros.back().ends_with('\x1A')) {
        registros.back().remove_suffix(1);
        if (SoBrancos(registros.back())) {
            --n;
            // Blank lines may also stand before the character's own line. With header, trailer, ""
            // and "\x1A", n goes from 4 to 3 and here to 2.
            semBrancos();
            registros.resize(static_cast<std::size_t>(n));
        }
    }
    return registros;
}

std::vector<std::string_view> ConferirRegistros(const rtl::TStringList& Retorno, int tamanho,
                                                std::span<const Trailer> trailers) {
    const std::vector<std::string_view> registros = Registros(Retorno);
    // A blank line between records is not skipped: it has length 0 and is refused under its
    // number.
    for (std::size_t i = 0; i < registros.size(); ++i) {
        const int t = Tamanho(registros[i]);
        if (t != tamanho)
            throw rtl::Exception("linha " + std::to_string(i + 1) + ": registro de " + std::to_string(t) +
                                 " caracteres; os registros deste leiaute têm " + std::to_string(tamanho));
    }
    int linha = static_cast<int>(registros.size());
    for (const Trailer& t : trailers) {
        const std::string_view tipo =
            linha > 0 ? Posicoes(registros[static_cast<std::size_t>(linha - 1)], t.Posicao, 1) : std::string_view();
        if (linha <= 1 || tipo != t.Tipo)
            throw rtl::Exception("linha " + std::to_string(std::max(linha, 1)) + ": falta o " + t.Nome +
                                 " (tipo de registro na posição " + std::to_string(t.Posicao) + ": \"" +
                                 std::string(tipo) + "\")");
        --linha;
    }
    return registros;
}

bool DoBanco(const TboTitulo& t, const BancoDoArquivo& banco) {
    // Padding both sides makes a code stored as "33" match "033".
    return AjustarCampo(t.Cedente.ContaBancaria.Banco.Codigo(), 3, false, '0') ==
           AjustarCampo(banco.Codigo, 3, false, '0');
}

}  // namespace boleto::cnab
