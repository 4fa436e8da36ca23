#include "boleto/cnab/Mensagens.h"

#include "boleto/Campos.h"
#include "platform/rtl/Exceptions.h"

namespace boleto::cnab {

void TituloDeOutroBanco(const BancoDoArquivo& banco) {
    throw rtl::Exception("Titulo não pertence ao banco " + std::string(banco.Codigo) + " - " +
                         std::string(banco.Nome));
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
    ACobranca.Titulos.Clear();
    if (Retorno.Count() == 0) RetornoVazio();
    return Retorno[0];
}

void ConferirTamanho(TboCobranca& ACobranca, std::string_view header, int tamanho, TLayoutArquivo layout) {
    if (Tamanho(header) != tamanho) {
        ACobranca.LayoutArquivo = laOutro;
        throw rtl::Exception("Tamanho de registro diferente de " + std::to_string(tamanho) +
                             " bytes. Tamanho = " + std::to_string(Tamanho(header)) + " bytes");
    }
    ACobranca.LayoutArquivo = layout;
}

bool DoBanco(const TboTitulo& t, const BancoDoArquivo& banco) {
    return AjustarCampo(t.Cedente.ContaBancaria.Banco.Codigo(), 3, false, '0') ==
           AjustarCampo(banco.Codigo, 3, false, '0');
}

}  // namespace boleto::cnab
