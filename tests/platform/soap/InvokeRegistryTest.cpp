/*
 * Exercises the registry that holds SOAP interface descriptions, with a fresh registry in each
 * test so that no state carries over. An interface has to be registered first, which fills its
 * operations and parameters from the type descriptor. Later calls then refine the entry with
 * options, flags, external names and the SOAP action. The tests fix which of those calls replace,
 * which merge, which add and which do nothing. Names are matched without regard to case.
 */
#include <gtest/gtest.h>

#include "platform/soap/InvokeRegistry.h"

namespace {

using soap::TInvokableClassRegistry;

// Everything here is static, so each call returns the same descriptor and the arrays it refers to
// outlive the registries. The tests depend on its shape: Enviar has two parameters, Consultar has
// none, and there are two operations.
const soap::TypeInfo& Sample() {
    static constexpr soap::ParamInfo enviar[] = {{"pedido", "Pedido", soap::ValueKind::Object, nullptr},
                                                 {"codigo", "int", soap::ValueKind::Int, nullptr}};
    static constexpr soap::IntfMethodInfo methods[] = {{"Enviar", enviar, "RetornoOfboolean", nullptr},
                                                       {"Consultar", {}, "RetornoOfint", nullptr}};
    static const soap::TypeInfo info{.Kind = soap::TypeKind::Interface,
                                     .Name = "IAmostra",
                                     .UnitName = "test",
                                     .Guid = "{84AE44A1-D31A-3469-0250-07F89224BC94}",
                                     .Methods = methods};
    return info;
}

TEST(InvokableRegistry, SecondInterfaceRegistrationChangesNothing) {
    TInvokableClassRegistry reg;
    reg.RegisterInterface(Sample(), "urn:first", "utf-8", "", "");
    // Operation details are set between the two interface registrations, so the checks also show
    // that the second one does not rebuild the operations and drop their options.
    reg.RegisterMethodInfo(Sample(), "Enviar", "", "[ReturnName=\"EnviarResult\"]", 5);
    reg.RegisterInterface(Sample(), "urn:second", "iso-8859-1", "doc", "Outro");

    ASSERT_EQ(reg.Interfaces().size(), 1u);
    const soap::InterfaceEntry& e = reg.Interfaces()[0];
    EXPECT_EQ(e.Namespace, "urn:first");
    EXPECT_EQ(e.WSDLEncoding, "utf-8");
    EXPECT_EQ(e.Documentation, "");
    EXPECT_EQ(e.ExternalName, "");
    ASSERT_NE(e.FindMethod("Enviar"), nullptr);
    EXPECT_EQ(e.FindMethod("Enviar")->Options, "[ReturnName=\"EnviarResult\"]");
}

TEST(InvokableRegistry, DetailsOfAnUnregisteredInterfaceAreIgnored) {
    TInvokableClassRegistry reg;
    // Details given before their interface are dropped. They neither create an entry nor wait for
    // one.
    reg.RegisterDefaultSOAPAction(Sample(), "urn:x/IAmostra/%operationName%");
    reg.RegisterInvokeOptions(Sample(), soap::ioDocument);
    reg.RegisterMethodInfo(Sample(), "Enviar", "ext", "[ReturnName=\"EnviarResult\"]", 5);
    reg.RegisterParamInfo(Sample(), "Enviar", "pedido", "ext", "[Namespace=\"urn:x\"]", 4);
    EXPECT_TRUE(reg.Interfaces().empty());

    // Registering the interface afterwards starts from the descriptor alone, so the options, flags
    // and action given above must not turn up in it.
    reg.RegisterInterface(Sample(), "urn:x", "utf-8", "", "");
    const soap::InterfaceEntry* e = reg.Find(Sample());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->SOAPAction, "");
    EXPECT_EQ(e->Options, 0u);
    const soap::MethodEntry* m = e->FindMethod("Enviar");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Options, "");
    EXPECT_EQ(m->Flags, 0);
    EXPECT_EQ(m->FindParam("pedido")->Flags, 0);
    EXPECT_EQ(m->FindParam("pedido")->Options, "");
}

TEST(InvokableRegistry, LookUpsIgnoreCase) {
    TInvokableClassRegistry reg;
    reg.RegisterInterface(Sample(), "urn:x", "utf-8", "", "");
    reg.RegisterMethodInfo(Sample(), "ENVIAR", "", "[ReturnName=\"EnviarResult\"]", 5);
    reg.RegisterParamInfo(Sample(), "enviar", "PEDIDO", "", "[Namespace=\"urn:x\"]", 4);

    // Both look-ups must return the very entry that Find gives for the descriptor, so pointers are
    // compared and not contents.
    EXPECT_EQ(reg.FindByName("iamostra"), reg.Find(Sample()));
    EXPECT_EQ(reg.FindByGuid("{84ae44a1-d31a-3469-0250-07f89224bc94}"), reg.Find(Sample()));
    EXPECT_EQ(reg.FindByName("IOutra"), nullptr);

    const soap::InterfaceEntry& e = *reg.Find(Sample());
    ASSERT_EQ(e.Methods.size(), 2u) << "a differently cased name must not add an operation";
    const soap::MethodEntry* m = e.FindMethod("eNvIaR");
    ASSERT_NE(m, nullptr);
    // The entry keeps the descriptor's spelling, although the details came in under ENVIAR.
    EXPECT_EQ(m->Name, "Enviar");
    EXPECT_EQ(m->Flags, 5);
    ASSERT_EQ(m->Params.size(), 2u);
    EXPECT_EQ(m->FindParam("Pedido")->Name, "pedido");
    EXPECT_EQ(m->FindParam("Pedido")->Flags, 4);
}

TEST(InvokableRegistry, ParameterFlagsAreMergedTextsAndOperationFlagsReplaced) {
    TInvokableClassRegistry reg;
    reg.RegisterInterface(Sample(), "urn:x", "utf-8", "", "");
    reg.RegisterParamInfo(Sample(), "Enviar", "pedido", "a", "[Namespace=\"urn:a\"]", 4);
    reg.RegisterParamInfo(Sample(), "Enviar", "pedido", "b", "[Namespace=\"urn:b\"]", 1);
    reg.RegisterMethodInfo(Sample(), "Enviar", "", "[ReturnName=\"A\"]", 5);
    reg.RegisterMethodInfo(Sample(), "Enviar", "", "[ReturnName=\"B\"]", 4);

    const soap::MethodEntry* m = reg.Find(Sample())->FindMethod("Enviar");
    const soap::ParamEntry* p = m->FindParam("pedido");
    // Parameter flags accumulate: 4 from the first call and 1 from the second give 5. The texts
    // are simply overwritten by the later call.
    EXPECT_EQ(p->Flags, 5);
    EXPECT_EQ(p->ExternalName, "b");
    EXPECT_EQ(p->Options, "[Namespace=\"urn:b\"]");
    // Operation flags are assigned: 5 followed by 4 leaves 4, where merging would have left 5.
    EXPECT_EQ(m->Flags, 4);
    EXPECT_EQ(m->Options, "[ReturnName=\"B\"]");
}

TEST(InvokableRegistry, MissingOperationsAndParametersAreAdded) {
    TInvokableClassRegistry reg;
    reg.RegisterInterface(Sample(), "urn:x", "utf-8", "", "");
    // EnviarResult is not among the descriptor's parameters, so it is appended after pedido and
    // codigo as the third one.
    reg.RegisterParamInfo(Sample(), "Enviar", "EnviarResult", "", "[Namespace=\"urn:r\"]", 4);
    reg.RegisterMethodInfo(Sample(), "Novo", "", "", 1);

    const soap::InterfaceEntry& e = *reg.Find(Sample());
    const soap::MethodEntry* m = e.FindMethod("Enviar");
    ASSERT_EQ(m->Params.size(), 3u);
    EXPECT_EQ(m->Params.back().Name, "EnviarResult");
    EXPECT_EQ(m->Params.back().Options, "[Namespace=\"urn:r\"]");
    ASSERT_NE(e.FindMethod("novo"), nullptr);
    EXPECT_EQ(e.Methods.size(), 3u);
}

TEST(InvokableRegistry, SoapActionAndInvokeOptions) {
    TInvokableClassRegistry reg;
    reg.RegisterInterface(Sample(), "http://tempuri.org/", "utf-8", "", "");
    reg.RegisterDefaultSOAPAction(Sample(), "http://tempuri.org/IAmostra/%operationName%");
    reg.RegisterInvokeOptions(Sample(), soap::ioDocument);
    // Passing 0 takes nothing away, so the option set by the call before it must survive.
    reg.RegisterInvokeOptions(Sample(), 0);

    EXPECT_EQ(reg.Find(Sample())->Options, static_cast<unsigned>(soap::ioDocument));
    // The placeholder is filled with the registered spelling, Consultar, and not with the caller's
    // lower-case one.
    EXPECT_EQ(reg.GetActionURIOfOperation(Sample(), "consultar"), "http://tempuri.org/IAmostra/Consultar");
    // Once an operation has an external name, that name goes into the action in place of its own.
    reg.RegisterMethodInfo(Sample(), "Consultar", "ConsultarV2", "", 5);
    EXPECT_EQ(reg.GetActionURIOfOperation(Sample(), "Consultar"), "http://tempuri.org/IAmostra/ConsultarV2");
}

}  // namespace
