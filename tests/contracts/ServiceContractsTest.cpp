// The freight-payment card contract and the document-style and rpc-style
// contracts against what each service states, registration by registration.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contracts/Namespaces.h"
#include "contracts/monitoring/InvoiceCareServices1.h"
#include "contracts/monitoring/U_AverbacaoSeguroATM.h"
#include "contracts/monitoring/U_RoterizacaoVisilogWS.h"
#include "contracts/monitoring/WSIntegracaoSafeTrace.h"
#include "contracts/monitoring/WS_CEP.h"
#include "contracts/monitoring/WS_MDE.h"
#include "contracts/monitoring/WS_PamCard.h"

namespace {

namespace mon = contracts::monitoring;
using Names = std::vector<std::string_view>;

// A fresh pair for one test or one ExpectUnit call. The checks on front() and on exact sizes
// depend on nothing else having been registered in it.
struct Registries {
    soap::TInvokableClassRegistry inv;
    soap::TRemotableTypeRegistry rem;
};

// Searches the declared type information, not a registry, so it needs no registration first. The
// match is exact. An unknown name throws, which fails the test instead of handing back something
// unusable, and the returned reference points into intf.Methods.
const soap::IntfMethodInfo& Method(const soap::TypeInfo& intf, std::string_view name) {
    for (const auto& m : intf.Methods)
        if (m.Name == name) return m;
    throw std::out_of_range(std::string(name));
}

// Keeps the declared order, so comparing the result checks order as well as names. The return
// value is not among these names, unlike in the registry's MethodEntry, where it is the last
// parameter. The views point at names held by the type information and own no text.
Names ParamNames(const soap::IntfMethodInfo& m) {
    Names n;
    for (const auto& p : m.Params) n.push_back(p.Name);
    return n;
}

// ---------------------------------------------------------------- payment card

TEST(PaymentCardContract, InterfaceWithItsOwnDetails) {
    Registries r;
    mon::pamcard::RegistrarWS_PamCard(r.inv, r.rem);
    ASSERT_EQ(r.inv.Interfaces().size(), 1u);
    const soap::InterfaceEntry& e = r.inv.Interfaces().front();
    EXPECT_EQ(e.Name, "WSTransacional");
    EXPECT_EQ(e.Guid, "{A6A849BF-5D18-B19D-674A-39B261FB9539}");
    // Compared with the configured value rather than a literal, so the check holds with a real
    // namespace or with the placeholder.
    EXPECT_EQ(e.Namespace, contracts::ServiceNamespace("PamCard"));
    EXPECT_EQ(e.WSDLEncoding, "") << "no encoding";
    EXPECT_EQ(e.SOAPAction, "");
    EXPECT_EQ(r.inv.GetActionURIOfOperation(*e.Info, "execute"), "") << "not the operation's name";
    EXPECT_EQ(e.Options, static_cast<unsigned>(soap::ioDocument));
    ASSERT_EQ(e.Methods.size(), 1u);
    const soap::MethodEntry& m = e.Methods.front();
    EXPECT_EQ(m.Name, "execute");
    EXPECT_EQ(m.Options, "[ReturnName=\"return\"]");
    EXPECT_EQ(m.Flags, 9);
    // One declared argument plus the result, which is registered under the name "return" given in
    // the method's ReturnName.
    ASSERT_EQ(m.Params.size(), 2u);
    EXPECT_EQ(m.Params[0].Name, "arg0");
    EXPECT_EQ(m.Params[0].Options, "") << "no namespace";
    EXPECT_EQ(m.Params[0].Flags, 8);
    EXPECT_EQ(m.Params[1].Name, "return");
    EXPECT_EQ(m.Params[1].Options, "[ArrayItemName=\"fields\"]");
    EXPECT_EQ(m.Params[1].Flags, 8);
}

TEST(PaymentCardContract, TypesAndTheirFlags) {
    namespace pc = mon::pamcard;
    Registries r;
    pc::RegistrarWS_PamCard(r.inv, r.rem);
    const std::string ns = contracts::ServiceNamespace("PamCard");
    // Three types make three entries. The cargo unit differs: there a complex type brings an
    // element class as a second entry.
    ASSERT_EQ(r.rem.Entries().size(), 3u) << "one class per type, no element class";
    EXPECT_EQ(r.rem.Entries()[0].Info, &pc::TypeInfo_responseTO());
    EXPECT_EQ(r.rem.Find(ns, "responseTO"), &pc::TypeInfo_responseTO());
    EXPECT_EQ(r.rem.Find(ns, "requestTO"), &pc::requestTO::ClassTypeInfo());
    EXPECT_EQ(r.rem.Find(ns, "fieldTO"), &pc::fieldTO::ClassTypeInfo());
    EXPECT_EQ(r.rem.GetExternalPropName(pc::requestTO::ClassTypeInfo(), "fields"), "[ArrayItemName=\"fields\"]");
    const auto& request = pc::requestTO::ClassTypeInfo().Props;
    ASSERT_EQ(request.size(), 2u);
    EXPECT_EQ(request[0].Index, soap::efOptional | soap::efUnqualified);
    // Flags are or-ed into Index and compared as a whole, so an extra flag fails as surely as a
    // missing one. The list adds efUnbounded and efNillable to the two flags of the first element.
    EXPECT_EQ(request[1].Index, soap::efOptional | soap::efUnbounded | soap::efNillable | soap::efUnqualified);
    for (const auto& p : pc::fieldTO::ClassTypeInfo().Props) EXPECT_EQ(p.Index, 9) << p.Name;
}

TEST(PaymentCardContract, RequestWritesWhatWasAssignedAndOwnsItsFields) {
    namespace pc = mon::pamcard;
    // The counter covers the whole process, so the test works with differences from this starting
    // value.
    const auto before = soap::TRemotable::LiveCount();
    {
        pc::requestTO empty;
        // Nothing was assigned, so nothing is stored. Optional elements appear only after their
        // setter has been called, as the next object shows.
        EXPECT_EQ(soap::StoredElements(empty), Names{});
        pc::requestTO request;
        request.Setcontext("");
        EXPECT_EQ(soap::StoredElements(request), Names{"context"});
        pc::responseTO fields;
        for (const char* key : {"viagem.id", "viagem.cartao", "viagem.valor"}) {
            // Created with new and never deleted in this test: the array holds plain pointers, and
            // the request that receives the array has to free them.
            auto* f = new pc::fieldTO();
            f->Setkey(key);
            f->Setvalue("1");
            fields.push_back(f);
        }
        // The move hands the three pointers to the request. From here on they live and die with
        // it, and the local array must not be used for them again.
        request.Setfields(std::move(fields));
        EXPECT_EQ(soap::StoredElements(request), (Names{"context", "fields"}));
        // Two requests and three fields make five live objects; the array itself does not count as
        // one.
        EXPECT_EQ(soap::TRemotable::LiveCount(), before + 2 + 3);
    }
    // Leaving the block destroyed both requests. A return to the starting value shows that the
    // three fields went with them, and a field left behind would keep the count above it.
    EXPECT_EQ(soap::TRemotable::LiveCount(), before);
}

// ---------------------------------------------------------------- document style

struct InterfaceCase {
    // Pointer to the unit's registration function, so that ExpectUnit can run any unit against
    // registries it creates itself.
    void (*registrar)(soap::TInvokableClassRegistry&, soap::TRemotableTypeRegistry&);
    const char* name;
    const char* guid;
    // An owning string, since some cases take it from ServiceNamespace and others from a local
    // prefix.
    std::string ns;
    const char* encoding;
    std::string action;  // of the operation named next
    const char* operation;
    unsigned options;
};

// One expected entry of the type registry. The position in the list counts too, because ExpectUnit
// compares entry by entry in registration order.
struct TypeCase {
    const char* xml;
    soap::TypeKind kind;
    std::string ns;
};

// One unit in registries of its own: its one interface, then exactly the types given.
void ExpectUnit(const InterfaceCase& c, const std::vector<TypeCase>& types) {
    Registries r;
    c.registrar(r.inv, r.rem);
    // A failed ASSERT leaves only this function, not the calling test, so the units after it are
    // still checked. The name in the message tells which unit failed.
    ASSERT_EQ(r.inv.Interfaces().size(), 1u) << c.name;
    const soap::InterfaceEntry& e = r.inv.Interfaces().front();
    EXPECT_EQ(e.Name, c.name);
    EXPECT_EQ(e.Guid, c.guid);
    EXPECT_EQ(e.Namespace, c.ns) << c.name;
    EXPECT_EQ(e.WSDLEncoding, c.encoding) << c.name;
    EXPECT_EQ(e.Documentation, "");
    EXPECT_EQ(e.ExternalName, "");
    EXPECT_EQ(e.Options, c.options) << c.name;
    // The stored template is checked through its effect: the action is worked out for one sample
    // operation and compared with the full expected text.
    EXPECT_EQ(r.inv.GetActionURIOfOperation(*e.Info, c.operation), c.action) << c.name;
    for (const auto& m : e.Methods) {  // no method or parameter details
        EXPECT_TRUE(m.Options.empty() && m.Flags == 0) << c.name << "." << m.Name;
        for (const auto& p : m.Params) EXPECT_TRUE(p.Options.empty() && p.Flags == 0) << m.Name << " " << p.Name;
    }
    // Makes the list complete in both directions and guards the indexing below. An empty list
    // states that the unit registers no types at all.
    ASSERT_EQ(r.rem.Entries().size(), types.size()) << c.name;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const soap::RemTypeEntry& t = r.rem.Entries()[i];
        EXPECT_EQ(t.XMLName(), types[i].xml);
        EXPECT_EQ(t.Info->Kind, types[i].kind) << t.Name;
        EXPECT_EQ(t.URI, types[i].ns) << t.Name;
        EXPECT_TRUE(t.ExternalPropNames.empty()) << t.Name;
        // Looks each entry up by its own key. Should two entries share a namespace and XML name,
        // the look-up could return only one of them and the other would fail here.
        EXPECT_EQ(r.rem.Find(t.URI, t.XMLName()), t.Info) << t.Name;
    }
}

TEST(DocumentStyleContracts, EachSectionRegistersItsInterfaceAndTypes) {
    const std::string tempuri = "http://tempuri.org/";
    // The action is the namespace followed directly by the operation, with no interface name
    // between them. Both result types are of kind String but are still registered under names of
    // their own.
    ExpectUnit({&mon::invoicecare::RegistrarInvoiceCareServices1, "InvoiceCareServicesSoap",
                "{FD8528D2-28B5-6B58-DB7B-2B480F856475}", tempuri, "utf-8", tempuri + "ObterListagemNFe",
                "ObterListagemNFe", soap::ioDocument},
               {{"ObterDadosNFeResult", soap::TypeKind::String, tempuri},
                {"ObterListagemNFeResult", soap::TypeKind::String, tempuri}});
    // Its operations work with text alone, so the type list is empty and the registry must stay
    // so.
    ExpectUnit({&mon::visilog::RegistrarRoterizacaoVisilogWS, "VisiLog_Rotas_PRO_WSSoap",
                "{9077118E-58D1-808B-0617-66BCB229FBDB}", tempuri, "utf-8", tempuri + "getRotas", "getRotas",
                soap::ioDocument},
               {});
    // The encoding is compared as text, so the upper case of "UTF-8" is part of the contract here,
    // while the two units above use lower case.
    ExpectUnit(
        {&mon::safetrace::RegistrarWSIntegracaoSafeTrace, "LeitorCarnesWS", "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}",
         contracts::ServiceNamespace("SafeTrace"), "UTF-8", "", "xml", soap::ioDocument},
        {});
}

TEST(DocumentStyleContracts, OperationsAsDeclared) {
    const auto& invoice = mon::invoicecare::InvoiceCareServicesSoap::InterfaceTypeInfo();
    EXPECT_EQ(ParamNames(Method(invoice, "ObterListagemNFe")),
              (Names{"userName", "Password", "tipoNfe", "PeriodoMesAno"}));
    // ResultType is a function giving the descriptor. Comparing addresses tells this named string
    // type from any other type of kind String.
    EXPECT_EQ(&Method(invoice, "ObterDadosNFe").ResultType(), &mon::invoicecare::TypeInfo_ObterDadosNFeResult());
    const auto& reader = Method(mon::safetrace::LeitorCarnesWS::InterfaceTypeInfo(), "xml");
    EXPECT_EQ(ParamNames(reader), (Names{"xml", "codigoEmpresa", "senha"}))
        << "operation and first parameter share a name";
    const auto& routes = mon::visilog::VisiLog_Rotas_PRO_WSSoap::InterfaceTypeInfo();
    EXPECT_EQ(ParamNames(Method(routes, "getRotasPer")),
              (Names{"SeacAut", "Lote", "status", "codRota", "dateI", "dateF"}));
    // tipoNfe is the one parameter of the three that is not text.
    std::vector<std::string_view> notText;
    // The three interfaces share one list, and each parameter that is not text adds its name once
    // per occurrence. The final comparison therefore also fails if a second operation were to take
    // a tipoNfe.
    for (const soap::TypeInfo* intf : {&invoice, &routes, &mon::safetrace::LeitorCarnesWS::InterfaceTypeInfo()})
        for (const auto& m : intf->Methods) {
            EXPECT_FALSE(m.ResultTypeName.empty()) << m.Name << " returns a result";
            for (const auto& p : m.Params)
                if (p.Kind != soap::ValueKind::String) notText.push_back(p.Name);
        }
    EXPECT_EQ(notText, Names{"tipoNfe"});
}

// ---------------------------------------------------------------- rpc style

TEST(RpcStyleContracts, EachSectionRegistersItsInterfaceAndTypes) {
    // Rpc style shows as options 0, without ioDocument. The action joins interface namespace and
    // operation with "#", giving "urn:U_KVT-IKVT#XmlArmazenado", while the types use the shorter
    // "urn:U_KVT".
    ExpectUnit(
        {&mon::mde::RegistrarWS_MDE, "IKVT", "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}", "urn:U_KVT-IKVT", "utf-8",
         "urn:U_KVT-IKVT#XmlArmazenado", "XmlArmazenado", 0},
        {{"NFeStruct", soap::TypeKind::Class, "urn:U_KVT"}, {"NFeStructArray", soap::TypeKind::DynArray, "urn:U_KVT"}});
    // The types lie in a namespace unrelated to that of the interface, so neither can be derived
    // from the other.
    ExpectUnit({&mon::cep::RegistrarWS_CEP, "IKVTCep", "{FBC15975-7967-BAC4-3087-4AD43087F34B}", "urn:U_KVT-IKVTCep",
                "utf-8", "urn:U_KVT-IKVTCep#ConsultaCep", "ConsultaCep", 0},
               {{"CepStruct", soap::TypeKind::Class, "urn:ActionWebService"},
                {"CepStructArray", soap::TypeKind::DynArray, "urn:ActionWebService"}});
    // The one unit here with ISO-8859-1 as its encoding. It registers no types, since its
    // parameters and results are plain strings.
    ExpectUnit({&mon::atm::RegistrarAverbacaoSeguroATM, "ATMWebSvrPortType", "{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}",
                "urn:ATMWebSvr", "ISO-8859-1", "urn:ATMWebSvr#listaErros", "listaErros", 0},
               {});
}

TEST(RpcStyleContracts, ProviderOperationsWithTheirDirections) {
    using D = soap::ParamDirection;
    struct Case {
        const char* op;
        const char* param;
        soap::ValueKind kind;
        D dir;
    };
    // Direction is part of the contract: OwnerData goes in and comes back changed, while
    // ErrorCount and RecsOut only come back. The rows are a selection; the full parameter order is
    // checked for AS_GetRecords below.
    const Case cases[] = {
        {"AS_ApplyUpdates", "Delta", soap::ValueKind::Variant, D::In},
        {"AS_ApplyUpdates", "OwnerData", soap::ValueKind::Variant, D::InOut},
        {"AS_ApplyUpdates", "ErrorCount", soap::ValueKind::Int, D::Out},
        {"AS_GetRecords", "Params", soap::ValueKind::Variant, D::InOut},
        {"AS_GetRecords", "RecsOut", soap::ValueKind::Int, D::Out},
        {"AS_GetParams", "OwnerData", soap::ValueKind::Variant, D::InOut},
        {"AS_RowRequest", "RequestType", soap::ValueKind::Int, D::In},
        {"AS_Execute", "Params", soap::ValueKind::Variant, D::InOut},
        {"AS_Execute", "CommandText", soap::ValueKind::String, D::In},
    };
    // Both interfaces declare the seven alike, with a parameter order of their own.
    for (const soap::TypeInfo* intf : {&mon::mde::IKVT::InterfaceTypeInfo(), &mon::cep::IKVTCep::InterfaceTypeInfo()}) {
        // The seven shared operations plus two of the interface's own, such as XmlArmazenado and
        // ConsultaNotasDestinadas in IKVT.
        ASSERT_EQ(intf->Methods.size(), 9u);
        for (const auto& c : cases) {
            // Stays null if the operation lacks the parameter, which the ASSERT below catches
            // before it is dereferenced. Otherwise it points into the interface's type information
            // and stays valid after the loop.
            const soap::ParamInfo* found = nullptr;
            for (const auto& p : Method(*intf, c.op).Params)
                if (p.Name == c.param) found = &p;
            ASSERT_NE(found, nullptr) << c.op << " " << c.param;
            EXPECT_EQ(found->Kind, c.kind) << c.op << " " << c.param;
            EXPECT_EQ(found->Direction, c.dir) << c.op << " " << c.param;
        }
        EXPECT_EQ(ParamNames(Method(*intf, "AS_GetRecords")),
                  (Names{"ProviderName", "Count", "Options", "CommandText", "Params", "OwnerData", "RecsOut"}));
        EXPECT_TRUE(Method(*intf, "AS_GetProviderNames").Params.empty());
        EXPECT_EQ(Method(*intf, "AS_GetProviderNames").ResultTypeName, "anyType");
        // An operation without a result has a null ResultType, so callers have to test it before
        // calling it. The calls further down are made on operations that do return something.
        EXPECT_EQ(Method(*intf, "AS_Execute").ResultType, nullptr) << "AS_Execute returns nothing";
        EXPECT_EQ(Method(*intf, "AS_Execute").ResultTypeName, "");
    }
    // Although the shared operations are declared alike, each interface has a descriptor of its
    // own, and registry look-ups by descriptor keep them apart.
    EXPECT_NE(&mon::mde::IKVT::InterfaceTypeInfo(), &mon::cep::IKVTCep::InterfaceTypeInfo());
    const auto& stored = Method(mon::mde::IKVT::InterfaceTypeInfo(), "XmlArmazenado");
    EXPECT_EQ(stored.ResultTypeName, "unsignedByte") << "a number, not a boolean";
    // The result is the registered array type itself, so a caller receives a list of NFeStruct.
    EXPECT_EQ(&Method(mon::mde::IKVT::InterfaceTypeInfo(), "ConsultaNotasDestinadas").ResultType(),
              &mon::mde::TypeInfo_NFeStructArray());
    EXPECT_EQ(&Method(mon::cep::IKVTCep::InterfaceTypeInfo(), "ConsultaEndereco").ResultType(),
              &mon::cep::TypeInfo_CepStructArray());
}

TEST(RpcStyleContracts, StructuresWriteEveryElementInOrder) {
    const auto before = soap::TRemotable::LiveCount();
    {
        mon::mde::NFeStruct nfe;
        // Nothing was assigned, yet all fourteen elements are stored. This is the opposite of
        // requestTO, whose optional elements stay out until they are set.
        EXPECT_EQ(soap::StoredElements(nfe), (Names{"chave", "situacao", "serie", "dtautorizacao", "dtemissao",
                                                    "dtcancelamento", "docdestinatario", "nomedestinatario", "cnpj",
                                                    "nnf", "codnf", "xmldestinatario", "eventos", "email"}));
        mon::cep::CepStruct cep;
        EXPECT_EQ(soap::StoredElements(cep), (Names{"cod_munic", "cep", "endereco", "uf", "nome_munic", "bairro"}));
        for (const soap::TypeInfo* cls : {&mon::mde::NFeStruct::ClassTypeInfo(), &mon::cep::CepStruct::ClassTypeInfo()})
            for (const auto& p : cls->Props) {
                // The reason for the full output above: with Index 0 the element is not optional,
                // and with Specified null there is no function to report it as unset. Either one
                // changing could make elements drop out of the message.
                EXPECT_EQ(p.Index, 0) << cls->Name << "." << p.Name;
                EXPECT_EQ(p.Specified, nullptr) << cls->Name << "." << p.Name;
            }
        // One object per structure: constructing them creates no further remotable objects.
        EXPECT_EQ(soap::TRemotable::LiveCount(), before + 2);
    }
    EXPECT_EQ(soap::TRemotable::LiveCount(), before);
}

// The declared list is compared with a written-out one, position by position. Adding, removing or
// moving a parameter of averbaATM needs the same change in this list, and in the count if the
// length changes.
TEST(RpcStyleContracts, InsuranceRegistrationSendsItsFortyNineFieldsInOrder) {
    const auto& atm = mon::atm::ATMWebSvrPortType::InterfaceTypeInfo();
    const Names expected = {"usuario",
                            "senha",
                            "codatm",
                            "Serie",
                            "Numero",
                            "UFOrigem",
                            "UFDestino",
                            "Urbano",
                            "TipoMercadoria",
                            "ValorMercadoria",
                            "Placa",
                            "CodigoLiberacao",
                            "CPFMotorista",
                            "CNPJEmissor",
                            "OCD",
                            "IC",
                            "RI",
                            "TranspProprio",
                            "DataEmissao",
                            "TipoDocto",
                            "TipoTransporte",
                            "TipoMovimento",
                            "TaxaRCFDC",
                            "PercursoComplementar",
                            "PercursoComplementarTransporte",
                            "PercursoComplementarUFOrigem",
                            "PercursoComplementarUFDestino",
                            "RGMotorista",
                            "Ramo",
                            "Filial",
                            "Rastreado",
                            "Escolta",
                            "Observacoes",
                            "ValorContainner",
                            "ValorAcessorios",
                            "MeiosProprios",
                            "DataEmbarque",
                            "ValorFrete",
                            "ValorDespesas",
                            "ValorImpostos",
                            "ValorLucrosEsperados",
                            "ValorAvarias",
                            "CodigoDaMercadoria",
                            "HoraEmbarque",
                            "CEPOrigem",
                            "CEPDestino",
                            "CNPJDDR",
                            "MercadoriaNova",
                            "TipoDeViagem"};
    // Checks the written list itself, so a name dropped from both the list and the declaration is
    // still noticed.
    ASSERT_EQ(expected.size(), 49u);
    // All the parameters are strings, so two of them swapped would leave kinds and count
    // unchanged. Only this comparison by name and position shows it.
    EXPECT_EQ(ParamNames(Method(atm, "averbaATM")), expected);
    // Collected in declaration order, so the comparison after the loop fixes the set of operations
    // as well as their sequence.
    Names operations;
    for (const auto& m : atm.Methods) {
        operations.push_back(m.Name);
        EXPECT_EQ(m.ResultTypeName, "string") << m.Name;
        // Amounts and dates are text as well: ValorMercadoria and DataEmissao have kind String, so
        // the caller must format them before the call.
        for (const auto& p : m.Params) EXPECT_EQ(p.Kind, soap::ValueKind::String) << m.Name << " " << p.Name;
    }
    EXPECT_EQ(operations, (Names{"averbaCTe", "averbaCTe20", "averbaNFe", "averbaNFe20", "averbaATM", "listaErros",
                                 "AddBackMail"}));
    // The ten parameters open with the same usuario, senha and codatm as averbaATM.
    EXPECT_EQ(ParamNames(Method(atm, "AddBackMail")),
              (Names{"usuario", "senha", "codatm", "aplicacao", "assunto", "remetentes", "destinatarios", "corpo",
                     "chave", "chaveresp"}));
}

}  // namespace
