#include "boleto/cnab/Plano400.h"

#include "boleto/cnab/Mensagens.h"

namespace boleto::cnab {

bool GerarRemessa400(const BancoDoArquivo& banco, const Registros400& registros, TboCobranca& ACobranca,
                     rtl::TStringList& Remessa) {
    Remessa.Clear();
    const TboTituloList& titulos = ACobranca.Titulos;
    Remessa.Add(MontarRegistro(registros.Header, 400, {ACobranca, titulos.Items(0), 0, Remessa.Count()}));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TboTitulo& t = titulos.Items(i);
        if (!DoBanco(t, banco)) TituloDeOutroBanco(banco);
        Remessa.Add(MontarRegistro(registros.Detalhe, 400, {ACobranca, t, i, Remessa.Count()}));
    }
    Remessa.Add(
        MontarRegistro(registros.Trailer, 400, {ACobranca, titulos.Items(0), titulos.Count(), Remessa.Count()}));
    return true;
}

void LerDetalhes400(const rtl::TStringList& Retorno, std::span<const Leitura> detalhe, Destino& destino) {
    for (int i = 1; i < Retorno.Count() - 1; ++i) {
        const std::string& linha = Retorno[i];
        if (linha.empty() || linha[0] != '1') continue;
        LerRegistro(detalhe, linha, destino);
        destino.Cobranca.Titulos.Add(destino.Titulo);
    }
}

}  // namespace boleto::cnab
