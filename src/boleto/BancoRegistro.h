#pragma once
// The bank classes and the registry that finds them by class name. The engine
// knows no bank by code: it builds "TboBanco" + the three-digit code, looks the
// class up and asks it for the operation by name; a class without the
// operation leaves that entry empty.
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

namespace boleto {

class TboTitulo;
class TboCobranca;

// The five texts of a slip's boxes: agency and assignor code, nosso número as
// printed, wallet, document kind and the bank's use field. A layout prepares
// them; the bank's FormatarBoleto rewrites those it has its own form for.
struct TextosBoleto {
    std::string AgCod, NN, Cart, Esp, Uso;
};

// The operation table of one bank class. Bank classes keep no state: every
// operation depends on its arguments alone.
struct TboBancoClasse {
    std::string ClassName;
    std::string (*GetNomeBanco)() = nullptr;
    int (*DataJuliano)(rtl::TDateTime DT) = nullptr;
    std::string (*GetCampoLivreCodigoBarra)(const TboTitulo& ATitulo) = nullptr;
    std::string (*CalcularDigitoNossoNumero)(const TboTitulo& ATitulo) = nullptr;
    // Receives the texts as the layout prepared them and returns them rewritten;
    // a text the bank has no form for comes back as received.
    TextosBoleto (*FormatarBoleto)(const TboTitulo& ATitulo, TextosBoleto ATextos) = nullptr;
    bool (*LerRetorno)(TboCobranca& ACobranca, const rtl::TStringList& Retorno) = nullptr;
    bool (*GerarRemessa)(TboCobranca& ACobranca, rtl::TStringList& Remessa) = nullptr;
};

// Builds the table of a class from the static operations it declares.
template <class T>
TboBancoClasse ClasseDeBanco(std::string nome) {
    TboBancoClasse c;
    c.ClassName = std::move(nome);
    if constexpr (requires { &T::GetNomeBanco; }) c.GetNomeBanco = &T::GetNomeBanco;
    if constexpr (requires { &T::DataJuliano; }) c.DataJuliano = &T::DataJuliano;
    if constexpr (requires { &T::GetCampoLivreCodigoBarra; }) c.GetCampoLivreCodigoBarra = &T::GetCampoLivreCodigoBarra;
    if constexpr (requires { &T::CalcularDigitoNossoNumero; })
        c.CalcularDigitoNossoNumero = &T::CalcularDigitoNossoNumero;
    if constexpr (requires { &T::FormatarBoleto; }) c.FormatarBoleto = &T::FormatarBoleto;
    if constexpr (requires { &T::LerRetorno; }) c.LerRetorno = &T::LerRetorno;
    if constexpr (requires { &T::GerarRemessa; }) c.GerarRemessa = &T::GerarRemessa;
    return c;
}

// Enters a class under its ClassName; a class of the same name is replaced.
void RegisterClass(const TboBancoClasse& classe);
// The class of that name, nullptr when none is registered.
const TboBancoClasse* GetClass(std::string_view nomeClasse);
// The class of a bank code as it stands ("TboBanco" + codigo).
const TboBancoClasse* ClasseDoBanco(std::string_view codigo);

// Dispatch sites used by the layouts and the bank files.

// Lets the bank of the title's account rewrite the five slip texts. Without a
// bank class or the operation the texts stay as passed and the result is false.
bool FormatarBoletoDoBanco(const TboTitulo& ATitulo, TextosBoleto& ATextos);
// The same with the five texts as separate variables.
bool FormatarBoletoDoBanco(const TboTitulo& ATitulo, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                           std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco);
// Remittance of the bank `codigo` (already three digits).
bool GerarRemessaDoBanco(std::string_view codigo, TboCobranca& ACobranca, rtl::TStringList& Remessa);
// Return of the bank `codigo` as read from the file's header.
bool LerRetornoDoBanco(std::string_view codigo, TboCobranca& ACobranca, const rtl::TStringList& Retorno);

}  // namespace boleto
