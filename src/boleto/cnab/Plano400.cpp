/*
 * Drives the writing and reading of CNAB 400 files from tables supplied by each layout. Writing
 * adds lines as it goes. Reading completes the checks of header, lengths, trailer and numbering
 * before it stores a field, then fills one working title line by line and adds it to the
 * collection.
 */
#include "boleto/cnab/Plano400.h"

#include "boleto/cnab/Mensagens.h"
#include "platform/rtl/Exceptions.h"

namespace boleto::cnab {

bool GerarRemessa400(const BancoDoArquivo& banco, const Registros400& registros, TboCobranca& ACobranca,
                     rtl::TStringList& Remessa) {
    Remessa.Clear();
    const TboTituloList& titulos = ACobranca.Titulos;
    Remessa.Add(MontarRegistro(registros.Header, 400, {ACobranca, titulos.Items(0), 0, Remessa.Count()}));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TboTitulo& t = titulos.Items(i);
        if (!DoBanco(t, banco)) TituloDeOutroBanco(banco);
        // Remessa.Count() is taken before the line is added: with two titles it is 0 for the
        // header, 1 and 2 for the details and 3 for the trailer.
        Remessa.Add(MontarRegistro(registros.Detalhe, 400, {ACobranca, t, i, Remessa.Count()}));
    }
    Remessa.Add(
        MontarRegistro(registros.Trailer, 400, {ACobranca, titulos.Items(0), titulos.Count(), Remessa.Count()}));
    return true;
}

bool LerRetorno400(const BancoDoArquivo& banco, const Retorno400& registros, TboCobranca& ACobranca,
                   const rtl::TStringList& Retorno, TboTitulo& trabalho) {
    const std::string& header = HeaderDoRetorno(ACobranca, Retorno);
    if (registros.ConfereTamanho) ConferirTamanho(ACobranca, header, 400, laCNAB400);
    if (Posicoes(header, 1, 19) != "02RETORNO01COBRANCA")
        throw rtl::Exception(ACobranca.NomeArquivo + registros.NaoRetorno);
    // Compared as plain text without padding, unlike DoBanco, so the code must be written with its
    // three digits.
    if (Posicoes(header, 77, 3) != banco.Codigo) RetornoDeOutroBanco(banco);
    // A file cut in transit loses its trailer or a record's end: it is refused
    // before any of its payments is taken.
    static constexpr Trailer kTrailer[] = {{1, "9", "trailer do arquivo"}};
    const std::vector<std::string_view> linhas = ConferirRegistros(Retorno, 400, kTrailer);
    // Every record carries its place in the file: a detail lost, doubled or
    // moved in transit breaks the sequence.
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const int numero = static_cast<int>(i) + 1;
        ConferirContagem(linhas[i], numero, 395, 6, "sequência do registro", numero,
                         "é o registro " + std::to_string(numero));
    }

    // Created before the first field is stored: a conversion that fails on a later line then
    // undoes the titles, date and number already set.
    LeituraInteira leitura(ACobranca);
    Destino destino{ACobranca, trabalho};
    LerRegistro(registros.Header, header, 1, destino);
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i) {
        const std::string_view linha = linhas[i];
        // The length check has run, so a first character exists. Other record types are passed
        // over.
        if (linha[0] != '1') continue;
        LerRegistro(registros.Detalhe, linha, static_cast<int>(i) + 1, destino);
        ACobranca.Titulos.Add(trabalho);
    }
    // Must stay after the last step that can throw, or a partial return would be kept.
    leitura.Aceitar();
    return true;
}

}  // namespace boleto::cnab
