// The collection's remittance and return files: which bank and layout a file
// belongs to, and when it is written.
#include <filesystem>

#include "boleto/BancoRegistro.h"
#include "boleto/Campos.h"
#include "boleto/Cobranca.h"
#include "boleto/cnab/Mensagens.h"
#include "boleto/cnab/Registro.h"
#include "platform/rtl/Exceptions.h"

namespace boleto {

bool TboCobranca::GerarRemessa() {
    if (Titulos.Count() == 0)
        throw rtl::Exception("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
    rtl::TStringList remessa;
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste) TipoMovimento = tmRemessa;
    const std::string codigo = AjustarCampo(Titulos.Items(0).Cedente.ContaBancaria.Banco.Codigo(), 3, false, '0');
    const bool gerado = GerarRemessaDoBanco(codigo, *this, remessa);
    if (gerado) remessa.SaveToFile(NomeArquivo, rtl::TextEncoding::Ansi);
    return gerado;
}

bool TboCobranca::LerRetorno() {
    rtl::TStringList retorno;
    Titulos.Clear();
    std::error_code erro;
    if (!std::filesystem::is_regular_file(NomeArquivo, erro))
        throw rtl::Exception("O arquivo " + NomeArquivo + " não foi localizado");
    retorno.LoadFromFile(NomeArquivo, rtl::TextEncoding::Ansi);
    // The smallest return, a day without movement, is its header and its
    // trailer; what ends a file after its last record is no record.
    const std::vector<std::string_view> registros = cnab::Registros(retorno);
    if (registros.size() < 2) return false;

    const std::string_view header = registros[0];
    std::string codigo;
    switch (cnab::Tamanho(header)) {
    case 240:
        LayoutArquivo = laCNAB240;
        if (cnab::Posicoes(header, 143, 1) != "2")
            throw rtl::Exception(NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
        codigo = std::string(cnab::Posicoes(header, 1, 3));
        break;
    case 400:
        LayoutArquivo = laCNAB400;
        if (cnab::Posicoes(header, 1, 19) != "02RETORNO01COBRANCA")
            throw rtl::Exception(NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");
        codigo = std::string(cnab::Posicoes(header, 77, 3));
        break;
    default:
        LayoutArquivo = laOutro;
        throw rtl::Exception(NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400");
    }
    TipoMovimento = tmRetorno;
    // A bank that reads no returns would leave a read return without titles:
    // the file is refused rather than reported as read.
    if (!LerRetornoDoBanco(codigo, *this, retorno))
        throw rtl::Exception("O arquivo " + NomeArquivo + " não foi lido: o banco " + codigo +
                             " não lê arquivos de retorno");
    return true;
}

}  // namespace boleto
