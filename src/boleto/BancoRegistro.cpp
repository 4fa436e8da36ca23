/*
 * Keeps the banks' operation tables in one map keyed by class name and passes slip, remittance and
 * return work to the bank that a code names. RegisterClass fills the map; the dispatch functions
 * reach it through ClasseDoBanco, which turns the code into a name, and GetClass. For a slip, a
 * missing class or operation is an ordinary false; for the two file operations it is an exception,
 * so their result is the bank's own.
 */
#include "boleto/BancoRegistro.h"

#include <unordered_map>

#include "boleto/Campos.h"
#include "boleto/Titulo.h"
#include "platform/rtl/Exceptions.h"

namespace boleto {

namespace {

// is_transparent, together with std::equal_to<>, lets find take a string_view directly, so a
// lookup builds no std::string.
struct HashTexto {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Filled while the module loads, read-only afterwards.
std::unordered_map<std::string, TboBancoClasse, HashTexto, std::equal_to<>>& Registro() {
    // Built on the first call, so a registration finds the map ready whatever the order of static
    // initialization.
    static std::unordered_map<std::string, TboBancoClasse, HashTexto, std::equal_to<>> registro;
    return registro;
}

std::string Mensagem(std::string_view modelo, std::string_view codigo) {
    std::string m(modelo);
    const auto p = m.find("%s");
    if (p != std::string::npos) m.replace(p, 2, codigo);
    return m;
}

// The class of a bank whose files are asked for; raises when none is registered.
const TboBancoClasse& ClasseDeArquivos(std::string_view codigo) {
    const TboBancoClasse* classe = ClasseDoBanco(codigo);
    if (!classe)
        throw rtl::Exception(
            Mensagem("Processamento de arquivos remessa / retorno para o banco %s não está disponível", codigo));
    return *classe;
}

}  // namespace

void RegisterClass(const TboBancoClasse& classe) { Registro().insert_or_assign(classe.ClassName, classe); }

// The pointer leads into the map. It stays valid as the map grows, and registering the same name
// again overwrites the table behind it.
const TboBancoClasse* GetClass(std::string_view nomeClasse) {
    const auto& r = Registro();
    const auto it = r.find(nomeClasse);
    return it == r.end() ? nullptr : &it->second;
}

const TboBancoClasse* ClasseDoBanco(std::string_view codigo) {
    char nome[32] = "TboBanco";
    constexpr std::size_t prefixo = 8;
    // The buffer has room for 24 characters after the prefix; a longer code counts as
    // unregistered. "001" gives "TboBanco001", and the view carries the length, so no terminator
    // is needed.
    if (codigo.size() > sizeof nome - prefixo) return nullptr;
    codigo.copy(nome + prefixo, codigo.size());
    return GetClass(std::string_view(nome, prefixo + codigo.size()));
}

bool FormatarBoletoDoBanco(const TboTitulo& ATitulo, TextosBoleto& ATextos) {
    const std::string codigo = AjustarCampo(ATitulo.Cedente.ContaBancaria.Banco.Codigo(), 3, false, '0');
    const TboBancoClasse* classe = ClasseDoBanco(codigo);
    if (!classe || !classe->FormatarBoleto) return false;
    // An error of the bank's rules leaves the texts as they were passed.
    ATextos = classe->FormatarBoleto(ATitulo, ATextos);
    return true;
}

bool FormatarBoletoDoBanco(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                           std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco) {
    // The bank works on copies that are moved back only after the dispatch returns, so an
    // exception leaves the caller's five strings untouched.
    TextosBoleto textos{AAgenciaCodigoCedente, ANossoNumero, ACarteira, AEspecieDocumento, AUsoBanco};
    const bool formatado = FormatarBoletoDoBanco(ATitulo, textos);
    AAgenciaCodigoCedente = std::move(textos.AgCod);
    ANossoNumero = std::move(textos.NN);
    ACarteira = std::move(textos.Cart);
    AEspecieDocumento = std::move(textos.Esp);
    AUsoBanco = std::move(textos.Uso);
    return formatado;
}

bool GerarRemessaDoBanco(std::string_view codigo, TboCobranca& ACobranca, rtl::TStringList& Remessa) {
    const TboBancoClasse& classe = ClasseDeArquivos(codigo);
    if (!classe.GerarRemessa)
        throw rtl::Exception(Mensagem("A geração de arquivo remessa para o banco %s não está disponível", codigo));
    return classe.GerarRemessa(ACobranca, Remessa);
}

bool LerRetornoDoBanco(std::string_view codigo, TboCobranca& ACobranca, const rtl::TStringList& Retorno) {
    const TboBancoClasse& classe = ClasseDeArquivos(codigo);
    if (!classe.LerRetorno)
        throw rtl::Exception(Mensagem("O processamento de arquivo retorno do banco %s não está disponível", codigo));
    return classe.LerRetorno(ACobranca, Retorno);
}

}  // namespace boleto
