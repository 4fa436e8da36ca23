/*
 * Exercises the registry that ties type descriptors to an XML namespace and name. Types enter
 * through RegisterXSClass or RegisterXSInfo depending on their kind, and can then be found by
 * descriptor or by namespace and XML name. Property options are attached to a type that is already
 * registered. The tests fix what happens on clashes, repeats, empty names and a wrong kind.
 */
#include <gtest/gtest.h>

#include "platform/soap/TypeRegistry.h"

namespace {

using soap::TRemotableTypeRegistry;
using soap::TypeInfo;
using soap::TypeKind;

// The tests compare the addresses of these descriptors with what Find returns, so the objects
// themselves have to be registered and not copies of them.
const TypeInfo kPedido{.Kind = TypeKind::Class, .Name = "WebService_Carga_Pedido"};
const TypeInfo kPedidoElement{.Kind = TypeKind::Class, .Name = "WebService_Carga_Pedido_Element"};
const TypeInfo kOutroPedido{.Kind = TypeKind::Class, .Name = "Embarcador_Pedido_Pedido"};
constexpr std::string_view kSituacaoMembers[] = {"Aberta", "Fechada"};
const TypeInfo kSituacao{.Kind = TypeKind::Enumeration, .Name = "Situacao", .Members = kSituacaoMembers};
const TypeInfo kArray{.Kind = TypeKind::DynArray, .Name = "ArrayOfPedido"};
const TypeInfo kTexto{.Kind = TypeKind::String, .Name = "ObterDadosNFeResult"};
const TypeInfo kBytes{.Kind = TypeKind::ByteStream, .Name = "StreamBody"};

constexpr const char* kCarga = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga";
constexpr const char* kEmbarcador = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido";

TEST(RemotableTypeRegistry, LookUpByNamespaceAndNameReturnsTheFirstClass) {
    TRemotableTypeRegistry reg;
    reg.RegisterXSClass(kPedido, kCarga, "WebService_Carga_Pedido", "Pedido");
    // This type claims the same namespace and XML name as kPedido. The earlier registration keeps
    // the name.
    reg.RegisterXSClass(kPedidoElement, kCarga, "WebService_Carga_Pedido_Element", "Pedido");
    reg.RegisterXSClass(kOutroPedido, kEmbarcador, "Embarcador_Pedido_Pedido", "Pedido");

    EXPECT_EQ(reg.Find(kCarga, "Pedido"), &kPedido);
    EXPECT_EQ(reg.Find(kEmbarcador, "Pedido"), &kOutroPedido);
    EXPECT_EQ(reg.Find(kCarga, "pedido"), nullptr) << "XML names are compared exactly";
    // That identifier was registered under kCarga, so the other namespace does not know it.
    EXPECT_EQ(reg.Find(kEmbarcador, "WebService_Carga_Pedido"), nullptr);
    // Losing the name look-up does not lose the entry, which is still reachable through its own
    // descriptor.
    EXPECT_EQ(reg.Find(kPedidoElement)->XMLName(), "Pedido");
}

TEST(RemotableTypeRegistry, SecondRegistrationOfATypeChangesNothing) {
    TRemotableTypeRegistry reg;
    reg.RegisterXSClass(kPedido, kCarga, "", "Pedido");
    // The arguments differ from the first call's, so a value that slipped through would show in
    // the checks below.
    reg.RegisterXSClass(kPedido, kEmbarcador, "Outro", "", true, soap::ocMultiRef);
    reg.RegisterXSInfo(kSituacao, kEmbarcador, "Situacao", "");
    reg.RegisterXSInfo(kSituacao, kCarga, "Situacao2", "X");

    ASSERT_EQ(reg.Entries().size(), 2u);
    const soap::RemTypeEntry* p = reg.Find(kPedido);
    EXPECT_EQ(p->URI, kCarga);
    EXPECT_EQ(p->Name, "WebService_Carga_Pedido") << "an empty name stands for the class's identifier";
    EXPECT_FALSE(p->IsScalar);
    EXPECT_EQ(p->MultiRefOpt, soap::ocDefault);
    EXPECT_EQ(reg.Find(kSituacao)->URI, kEmbarcador);
    // With an empty external name, XMLName falls back to the registered name.
    EXPECT_EQ(reg.Find(kSituacao)->XMLName(), "Situacao");
}

TEST(RemotableTypeRegistry, ExternalPropNamesNeedARegisteredType) {
    TRemotableTypeRegistry reg;
    reg.RegisterExternalPropName(kPedido, "Itens", "[ArrayItemName=\"Item\"]");
    reg.RegisterXSClass(kPedido, kCarga, "", "Pedido");
    // The options given before the registration were dropped and are not applied afterwards.
    EXPECT_EQ(reg.GetExternalPropName(kPedido, "Itens"), "");

    reg.RegisterExternalPropName(kPedido, "Itens", "[ArrayItemName=\"Item\"]");
    reg.RegisterExternalPropName(kPedido, "Notas", "[ArrayItemName=\"NotaFiscal\"]");
    // Property names match without regard to case, so this replaces the options of Itens and the
    // count stays at two.
    reg.RegisterExternalPropName(kPedido, "ITENS", "[ArrayItemName=\"Produto\"]");
    EXPECT_EQ(reg.GetExternalPropName(kPedido, "itens"), "[ArrayItemName=\"Produto\"]");
    EXPECT_EQ(reg.GetExternalPropName(kPedido, "Notas"), "[ArrayItemName=\"NotaFiscal\"]");
    EXPECT_EQ(reg.Find(kPedido)->ExternalPropNames.size(), 2u);
}

TEST(RemotableTypeRegistry, KindsAreChecked) {
    TRemotableTypeRegistry reg;
    // Class registration takes the class kind and refuses the enumeration, text and byte stream
    // tried here. RegisterXSInfo takes those simple kinds and refuses a class.
    EXPECT_THROW(reg.RegisterXSClass(kSituacao, kCarga, "", ""), std::invalid_argument);
    EXPECT_THROW(reg.RegisterXSInfo(kPedido, kCarga, "", ""), std::invalid_argument);
    EXPECT_THROW(reg.RegisterXSClass(kTexto, kCarga, "", ""), std::invalid_argument);
    reg.RegisterXSInfo(kArray, kCarga, "", "");
    // Both names were passed empty, so the type is found under the descriptor's own name.
    EXPECT_EQ(reg.Find(kCarga, "ArrayOfPedido"), &kArray);
    reg.RegisterXSInfo(kTexto, "http://tempuri.org/", "", "");
    EXPECT_EQ(reg.Find("http://tempuri.org/", "ObterDadosNFeResult"), &kTexto) << "a named text type, without a class";
    EXPECT_THROW(reg.RegisterXSClass(kBytes, kCarga, "", ""), std::invalid_argument);
    reg.RegisterXSInfo(kBytes, "http://schemas.microsoft.com/Message", "", "");
    EXPECT_EQ(reg.Find("http://schemas.microsoft.com/Message", "StreamBody"), &kBytes);
}

}  // namespace
