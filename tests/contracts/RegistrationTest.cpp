/*
 * Runs the registration functions and reads back what they left in the invokable and remotable
 * registries: names, namespaces, option texts, flags and order. Most tests create a Registries
 * pair of their own and pass both halves to a registrar, so exact entry counts hold whatever ran
 * before. RegisterAllFillsTheModuleRegistries works on the shared registries behind
 * RemTypeRegistry and InvRegistry instead. Service namespaces also outlive a single test, and
 * RegisterTestService sets the one it needs before it registers. Types are identified by the
 * address of their TypeInfo, so a successful look-up means the very same descriptor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "contracts/Namespaces.h"
#include "contracts/RegisterAll.h"
#include "contracts/cargo/WSCargas.h"
#include "tests/contracts/TestService.h"

namespace {

using namespace contracts::cargo;
namespace ts = contracts::testservice;

// The trailing slash matters: a dotted namespace is appended directly, as in kDc +
// "Dominio.Enumeradores".
const std::string kDc = "http://schemas.datacontract.org/2004/07/";
const std::string kCarga = kDc + "Dominio.ObjetosDeValor.Embarcador.Carga";

struct Registries {
    soap::TInvokableClassRegistry inv;
    soap::TRemotableTypeRegistry rem;
};

// Sets the service namespace first, then registers. RpcInterfaceWithoutDetails reads that value
// back as the namespace of IAmostraRpc, so the string here and the one expected there have to
// change together.
void RegisterTestService(Registries& r) {
    contracts::SetServiceNamespace("Amostra", "http://exemplo.com.br/ws/");
    ts::RegistrarTestService(r.inv, r.rem);
}

TEST(CargoRegistration, TypesByNamespaceAndXmlName) {
    Registries r;
    RegistrarWSCargas(r.inv, r.rem);
    // 91 enumerations, 89 arrays and two classes for each of 234 complex types.
    ASSERT_EQ(r.rem.Entries().size(), 91u + 89u + 2u * 234u);

    struct Case {
        std::string uri;
        const char* xml;
        // A reference, because the look-up result is compared with &c.info; a copied TypeInfo
        // would have another address and fail.
        const soap::TypeInfo& info;
    };
    const Case cases[] = {
        {kCarga, "ModeloVeicular", ModeloVeicular::ClassTypeInfo()},
        {kCarga, "Anexo", Anexo::ClassTypeInfo()},
        {kCarga, "ArrayOfDivisaoCapacidadeModeloVeicular", TypeInfo_ArrayOfDivisaoCapacidadeModeloVeicular()},
        {std::string(contracts::kSerializationArraysNamespace), "ArrayOfstring", TypeInfo_ArrayOfstring()},
        {kDc + "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "ArrayOfDiaSemana", TypeInfo_ArrayOfDiaSemana()},
        {kDc + "Dominio.Enumeradores", "UnidadeMedida", TypeInfo_Dominio_Enumeradores_UnidadeMedida()},
        {kDc + "Dominio.ObjetosDeValor.Enumerador", "OrgaoEmissorRG", TypeInfo_OrgaoEmissorRG()},
    };
    for (const auto& c : cases) EXPECT_EQ(r.rem.Find(c.uri, c.xml), &c.info) << c.xml;
    // The key is the pair of namespace and XML name. UnidadeMedida was just found under
    // Dominio.Enumeradores, and the same name under the cargo namespace has to give null.
    EXPECT_EQ(r.rem.Find(kCarga, "UnidadeMedida"), nullptr);

    // Where the registered name differs from the XML name, ExternalName carries the XML one.
    // ModeloVeicular below needs no such entry because both names agree.
    const soap::RemTypeEntry* unidade = r.rem.Find(TypeInfo_Dominio_Enumeradores_UnidadeMedida());
    EXPECT_EQ(unidade->Name, "Dominio_Enumeradores_UnidadeMedida");
    EXPECT_EQ(unidade->ExternalName, "UnidadeMedida");
    const soap::RemTypeEntry* modelo = r.rem.Find(ModeloVeicular::ClassTypeInfo());
    EXPECT_EQ(modelo->Name, "ModeloVeicular");
    EXPECT_EQ(modelo->ExternalName, "");
    // The element class has the same XML name and URI as its type class, so both entries share one
    // look-up key. It is therefore fetched by its descriptor here; the look-up by key in the cases
    // above yields the type class.
    const soap::RemTypeEntry* element = r.rem.Find(ModeloVeicular_Element::ClassTypeInfo());
    EXPECT_EQ(element->XMLName(), "ModeloVeicular");
    EXPECT_EQ(element->URI, kCarga);
}

TEST(CargoRegistration, ArrayElementsNameTheirItems) {
    Registries r;
    RegistrarWSCargas(r.inv, r.rem);
    struct Case {
        const soap::TypeInfo& info;
        const char* element;
        const char* text;
    };
    // The item name follows the item, not the element: CNPJsDaOperacao holds "string" items and
    // Reboques holds "Veiculo" items, while BlocosPedidosCarregamento happens to use one name for
    // both.
    const Case cases[] = {
        {ModeloVeicular::ClassTypeInfo(), "DivisaoCapacidade", "[ArrayItemName=\"DivisaoCapacidadeModeloVeicular\"]"},
        {TipoOperacao::ClassTypeInfo(), "CNPJsDaOperacao", "[ArrayItemName=\"string\"]"},
        {TipoOperacao::ClassTypeInfo(), "CNPJsDestinatariosNaoAutorizados", "[ArrayItemName=\"string\"]"},
        {WebService_CTe_CTe::ClassTypeInfo(), "ProtocolosDePedidos", "[ArrayItemName=\"int\"]"},
        {WebService_CTe_CTe::ClassTypeInfo(), "Motoristas", "[ArrayItemName=\"Motorista\"]"},
        {ObjetosDeValor_Cliente::ClassTypeInfo(), "Cidades", "[ArrayItemName=\"anyType\"]"},
        {Embarcador_Frota_Veiculo::ClassTypeInfo(), "Reboques", "[ArrayItemName=\"Veiculo\"]"},
        {Embarcador_Carga_Carregamento::ClassTypeInfo(), "BlocosPedidosCarregamento",
         "[ArrayItemName=\"BlocosPedidosCarregamento\"]"},
        {BlocosPedidosCarregamento::ClassTypeInfo(), "BlocosCarregamento", "[ArrayItemName=\"BlocoCarregamento\"]"},
        {Embarcador_Carga_Viagem::ClassTypeInfo(), "Schedules", "[ArrayItemName=\"Schedule\"]"},
    };
    // Every array-valued element of the data model names its items, and nothing else has a text.
    std::size_t total = 0, arrayElements = 0;
    // Counts the texts over all entries, element classes included, whereas the loop below counts
    // array properties of the type classes alone. The totals agree only if element classes add no
    // texts of their own.
    for (const auto& e : r.rem.Entries()) total += e.ExternalPropNames.size();
    for (const auto& t : UnitInfo_WSCargas().Types)
        if (t.Info().Kind == soap::TypeKind::Class)
            for (const auto& p : t.Info().Props) arrayElements += p.Kind == soap::ValueKind::Array;
    EXPECT_EQ(total, arrayElements);
    for (const auto& c : cases) EXPECT_EQ(r.rem.GetExternalPropName(c.info, c.element), c.text) << c.element;
}

TEST(CargoRegistration, TypeClassBeforeElementClassAndTypesInTableOrder) {
    Registries r;
    RegistrarWSCargas(r.inv, r.rem);
    // Turns the entry list round, from descriptor to index, so the table can be walked in its own
    // order.
    std::map<const soap::TypeInfo*, std::size_t> position;
    for (std::size_t i = 0; i < r.rem.Entries().size(); ++i) position[r.rem.Entries()[i].Info] = i;
    std::size_t next = 0;
    for (const auto& t : UnitInfo_WSCargas().Types) {
        // Checked before the indexing below, since operator[] on a missing key would insert
        // position 0 and could pass for the first row.
        ASSERT_EQ(position.count(&t.Info()), 1u) << t.OneName;
        EXPECT_EQ(position[&t.Info()], next++) << t.OneName;
        // A row without an element class takes one position, a row with one takes two. If a
        // complex type stands at 10, its element class must be at 11 and the next row at 12.
        if (!t.ElementClass) continue;
        EXPECT_EQ(position[&t.ElementClass()], next++) << t.OneName << " element class right after its type class";
        // A look-up by namespace and XML name finds the type class.
        EXPECT_EQ(r.rem.Find(t.Namespace, t.XmlName), &t.Info()) << t.OneName;
    }
}

TEST(CargoRegistration, RegisteringTwiceChangesNothing) {
    Registries r;
    RegistrarWSCargas(r.inv, r.rem);
    const auto count = r.rem.Entries().size();
    RegistrarWSCargas(r.inv, r.rem);
    EXPECT_EQ(r.rem.Entries().size(), count);
    // ModeloVeicular has one array element, so a second run that appended its text again would
    // give 2 here even with the entry count unchanged.
    EXPECT_EQ(r.rem.Find(ModeloVeicular::ClassTypeInfo())->ExternalPropNames.size(), 1u);
}

TEST(CargoRegistration, RegisterAllFillsTheModuleRegistries) {
    contracts::RegisterAll();
    EXPECT_EQ(soap::RemTypeRegistry().Find(kCarga, "TipoOperacao"), &TipoOperacao::ClassTypeInfo());
    const auto& units = contracts::Units();
    // Compares addresses, so the list has to hold the very object that UnitInfo_WSCargas returns.
    EXPECT_EQ(std::count(units.begin(), units.end(), &UnitInfo_WSCargas()), 1) << "the cargo unit is listed once";
    // Every unit of the list is registered, and only those.
    std::size_t types = 0;
    for (const contracts::UnitInfo* unit : contracts::Units()) {
        for (const auto& t : unit->Types) {
            EXPECT_NE(soap::RemTypeRegistry().Find(t.Info()), nullptr) << unit->Name << " " << t.OneName;
            // An element class is a separate registry entry, hence 2 for a row that has one.
            types += t.ElementClass ? 2 : 1;
        }
        for (const auto& intf : unit->Interfaces)
            EXPECT_NE(soap::InvRegistry().FindByName(intf().Name), nullptr) << unit->Name << " " << intf().Name;
    }
    // The loop shows that listed types are present; the equal total shows that nothing else is. A
    // type listed by two units would be counted twice here and break the equality.
    EXPECT_EQ(soap::RemTypeRegistry().Entries().size(), types);
}

TEST(ContractRegistration, InterfaceWithItsOptionTexts) {
    Registries r;
    RegisterTestService(r);
    const soap::InterfaceEntry* e = r.inv.FindByName("IAmostra");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Namespace, "http://tempuri.org/");
    EXPECT_EQ(e->WSDLEncoding, "utf-8");
    // The template is stored unexpanded. GetActionURIOfOperation puts the operation in place of
    // %operationName%, so "Enviar" gives the URI checked below.
    EXPECT_EQ(e->SOAPAction, "http://tempuri.org/IAmostra/%operationName%");
    EXPECT_EQ(e->Options, static_cast<unsigned>(soap::ioDocument));
    EXPECT_EQ(e->Guid, "{11111111-2222-3333-4444-555555555555}");
    EXPECT_EQ(r.inv.GetActionURIOfOperation(ts::IAmostra::InterfaceTypeInfo(), "Enviar"),
              "http://tempuri.org/IAmostra/Enviar");

    const soap::MethodEntry* m = e->FindMethod("Enviar");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Options, "[ReturnName=\"EnviarResult\"]");
    EXPECT_EQ(m->Flags, 5);
    struct Case {
        const char* param;
        const std::string options;
        int flags;
    };
    // The result stands last among the parameters, under the name that ReturnName gives it. An
    // option text may join several settings with a comma, as "itens" does with Namespace and
    // ArrayItemName.
    const Case cases[] = {
        {"pedido", "[Namespace=\"" + kDc + "Dominio.ObjetosDeValor.WebService.Carga\"]", 4},
        {"itens", "[Namespace=\"" + kDc + "Dominio.ObjetosDeValor.Embarcador.Pedido\", ArrayItemName=\"Item\"]", 4},
        {"codigo", "", 0},
        {"nome", "", 4},
        {"urgente", "", 4},
        {"situacao", "[Namespace=\"" + kDc + "Dominio.ObjetosDeValor.Embarcador.Enumeradores\"]", 0},
        {"EnviarResult", "[Namespace=\"" + kDc + "VOZ.WebService\"]", 4},
    };
    // Stops the test on a different count, so the loop can index both lists.
    ASSERT_EQ(m->Params.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(m->Params[i].Name, cases[i].param);
        EXPECT_EQ(m->Params[i].Options, cases[i].options) << cases[i].param;
        EXPECT_EQ(m->Params[i].Flags, cases[i].flags) << cases[i].param;
        EXPECT_EQ(m->Params[i].ExternalName, "");
    }
    const soap::MethodEntry* consultar = e->FindMethod("consultar");
    ASSERT_EQ(consultar->Params.size(), 1u);
    // The result is the only entry, so this operation takes no input parameters.
    EXPECT_EQ(consultar->Params[0].Name, "ConsultarResult");
}

TEST(ContractRegistration, SameLocalNameInTwoNamespaces) {
    Registries r;
    RegisterTestService(r);
    const soap::TypeInfo* carga = r.rem.Find(kDc + "Dominio.ObjetosDeValor.WebService.Carga", "Pedido");
    const soap::TypeInfo* embarcador = r.rem.Find(kDc + "Dominio.ObjetosDeValor.Embarcador.Pedido", "Pedido");
    EXPECT_EQ(carga, &ts::WebService_Carga_Pedido::ClassTypeInfo());
    EXPECT_EQ(embarcador, &ts::Embarcador_Pedido_Pedido::ClassTypeInfo());
    // Two classes cannot share the name Pedido here, so the registered name has a prefix and
    // ExternalName keeps the XML name for the look-up.
    EXPECT_EQ(r.rem.Find(*carga)->Name, "WebService_Carga_Pedido");
    EXPECT_EQ(r.rem.Find(*carga)->ExternalName, "Pedido");
}

TEST(ContractRegistration, RpcInterfaceWithoutDetails) {
    Registries r;
    RegisterTestService(r);
    const soap::InterfaceEntry* e = r.inv.FindByName("IAmostraRpc");
    ASSERT_NE(e, nullptr);
    // This is the value RegisterTestService set for "Amostra", unlike IAmostra, which has a fixed
    // namespace.
    EXPECT_EQ(e->Namespace, "http://exemplo.com.br/ws/");
    EXPECT_EQ(e->WSDLEncoding, "");
    EXPECT_EQ(e->SOAPAction, "");
    EXPECT_EQ(e->Options, 0u);
    const soap::MethodEntry* m = e->FindMethod("Ler");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Options, "");
    EXPECT_EQ(m->Flags, 0);
    ASSERT_EQ(m->Params.size(), 1u);
    EXPECT_EQ(m->Params[0].Flags, 0);
    EXPECT_EQ(r.rem.Find(std::string(contracts::kSerializationArraysNamespace), "ArrayOfanyType"),
              &ts::TypeInfo_ArrayOfanyType());
}

// The names used here belong to this test alone, because a namespace once set stays set for later
// tests. Without a value the placeholder ends in the service name, and a later SetServiceNamespace
// shows in the next call.
TEST(ContractRegistration, ServiceNamespaceWithoutValueStandsAsPlaceholder) {
    EXPECT_EQ(contracts::ServiceNamespace("Nenhum"), "urn:vorla:namespace-not-configured:Nenhum");
    contracts::SetServiceNamespace("Vazio", "");
    EXPECT_EQ(contracts::ServiceNamespace("Vazio"), "urn:vorla:namespace-not-configured:Vazio");
    contracts::SetServiceNamespace("Vazio", "http://exemplo.com.br/vazio");
    EXPECT_EQ(contracts::ServiceNamespace("Vazio"), "http://exemplo.com.br/vazio");
}

}  // namespace
