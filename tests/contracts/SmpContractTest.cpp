// The road-trip risk-management contract (ISMP) against what the service
// states: its interface details, its 44 complex types and 19 arrays, derived
// types whose inherited elements keep their base's namespace, and ownership.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/RegisterAll.h"
#include "contracts/monitoring/ApisulLogProd.h"
#include "tests/contracts/FilledRecord.h"

namespace {

namespace ap = contracts::monitoring::apisul;
using Names = std::vector<std::string_view>;

// The constants below are built from kDc, which works because objects at namespace scope in one
// source file are initialised from top to bottom. Moving kDc below them would make them read a
// string that doesn't exist yet.
const std::string kDc = "http://schemas.datacontract.org/2004/07/";
const std::string kModelo = kDc + "ApisulLog.Integracao.Modelo";
const std::string kChamada = kDc + "ApisulLog.Integracao.Modelo.Chamada";
const std::string kRetorno = kDc + "ApisulLog.Integracao.Modelo.Retorno";
const std::string kNegocioRetorno = kDc + "ApisulLog.Negocio.Integracao.Modelo.Retorno";
const std::string kPreSmp = kDc + "ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP";
const std::string kBaseRetorno = kDc + "ApisulLog.Modelo.Retorno";
const std::string kFiltro = kDc + "ApisulLog.Modelo.Filtro.SMPPlanoViagem";

// Gives each test its own pair of registries, filled by the constructor body once both members
// exist, so a test that counts entries sees those of this contract alone.
struct Registries {
    Registries() { ap::RegistrarApisulLogProd(inv, rem); }
    soap::TInvokableClassRegistry inv;
    soap::TRemotableTypeRegistry rem;
};

// Searches soap::AllProps and not cls.Props, because Props lists only what the class itself
// declares and many types here derive from another. Returns nullptr for a name that isn't found.
const soap::PropInfo* Prop(const soap::TypeInfo& cls, std::string_view name) {
    for (const soap::PropInfo* p : soap::AllProps(cls))
        if (p->Name == name) return p;
    return nullptr;
}

// Element names and namespaces in wire order: the base type's first, each in
// the namespace of the type that declares it.
std::vector<std::pair<std::string_view, std::string>> WireElements(const soap::TypeInfo& cls,
                                                                   const soap::TRemotableTypeRegistry& rem) {
    // Recursion puts the base first: the parent's list is built completely before the type adds
    // its own elements. For RetornoInsereSMP this gives four elements from the base and then three
    // of its own, seven in all. The type and each of its ancestors must be registered, since the
    // URI is read straight from what Find returns.
    std::vector<std::pair<std::string_view, std::string>> out;
    if (cls.Parent) out = WireElements(cls.Parent(), rem);
    for (const auto& p : cls.Props) out.emplace_back(p.Name, rem.Find(cls)->URI);
    return out;
}

TEST(SmpContract, InterfaceWithDocumentStyleAndDefaultAction) {
    Registries r;
    // front() on an empty list is undefined, so the size has to be asserted before the entry is
    // taken.
    ASSERT_EQ(r.inv.Interfaces().size(), 1u);
    const soap::InterfaceEntry& e = r.inv.Interfaces().front();
    EXPECT_EQ(e.Name, "ISMP");
    EXPECT_EQ(e.Guid, "{5B2B023F-CFF0-626F-907F-6461A5C8AB92}");
    EXPECT_EQ(e.Namespace, "http://tempuri.org/");
    EXPECT_EQ(e.WSDLEncoding, "utf-8");
    EXPECT_EQ(e.SOAPAction, "http://tempuri.org/ISMP/%operationName%");
    EXPECT_EQ(e.Options, static_cast<unsigned>(soap::ioDocument));
    // The operation's name takes the place of %operationName% in the registered action, which
    // turns ".../ISMP/%operationName%" into ".../ISMP/InserePreSMP".
    EXPECT_EQ(r.inv.GetActionURIOfOperation(ap::ISMP::InterfaceTypeInfo(), "InserePreSMP"),
              "http://tempuri.org/ISMP/InserePreSMP");
}

TEST(SmpContract, MethodAndParameterEntries) {
    Registries r;
    const soap::InterfaceEntry& e = *r.inv.FindByName("ISMP");
    // One expected entry. The item is nullptr unless the entry must also carry an item name, which
    // is so only for listPontoSMP.
    struct Entry {
        const char* op;
        const char* param;
        const std::string ns;
        const char* item;
    };
    // Every parameter and result that has an entry, in registration order.
    const Entry entries[] = {
        {"InsereSMP", "smp", kModelo, nullptr},
        {"InsereSMP", "InsereSMPResult", kRetorno, nullptr},
        {"BuscaSMP", "buscaSMPModeloIntegracao", kChamada, nullptr},
        {"BuscaSMP", "BuscaSMPResult", kRetorno, nullptr},
        {"BuscaListaSMP", "BuscaListaSMPResult", kRetorno, nullptr},
        {"CancelaSMP", "cancelaSMPModeloIntegracao", kChamada, nullptr},
        {"CancelaSMP", "CancelaSMPResult", kRetorno, nullptr},
        {"InserePontoSMP", "listPontoSMP", kModelo, "SMPPontoModeloIntegracao"},
        {"InserePontoSMP", "InserePontoSMPResult", kRetorno, nullptr},
        {"FinalizaSMP", "finalizaSMPModeloIntegracao", kChamada, nullptr},
        {"FinalizaSMP", "FinalizaSMPResult", kRetorno, nullptr},
        {"BuscaTiposCarga", "buscaTiposCargaModeloIntegracao", kChamada, nullptr},
        {"BuscaTiposCarga", "BuscaTiposCargaResult", kRetorno, nullptr},
        {"BuscaTipoCarga", "buscaTipoCargaModeloIntegracao", kChamada, nullptr},
        {"BuscaTipoCarga", "BuscaTipoCargaResult", kRetorno, nullptr},
        {"BuscaSMPPlanoViagem", "buscaSMPPlanoViagem", kChamada, nullptr},
        {"BuscaSMPPlanoViagem", "BuscaSMPPlanoViagemResult", kRetorno, nullptr},
        {"AtualizaPreSMPCarregamento", "preSMPModeloIntegracao", kModelo, nullptr},
        {"AtualizaPreSMPCarregamento", "AtualizaPreSMPCarregamentoResult", kRetorno, nullptr},
        {"ReprogramaSMP", "reprogramacaoModeloIntegracao", kModelo, nullptr},
        {"ReprogramaSMP", "ReprogramaSMPResult", kRetorno, nullptr},
        {"InserePreSMP", "preSMP", kPreSmp, nullptr},
        {"InserePreSMP", "InserePreSMPResult", kNegocioRetorno, nullptr},
    };
    ASSERT_EQ(e.Methods.size(), 12u);
    // A single cursor runs through the table across all methods, so the table must keep the
    // registration order of the methods and, within a method, of the parameters. One entry too
    // many or too few shifts all the rows after it.
    std::size_t next = 0;
    for (const soap::MethodEntry& m : e.Methods) {
        EXPECT_EQ(m.Options, "[ReturnName=\"" + m.Name + "Result\"]");
        EXPECT_EQ(m.Flags, 5) << m.Name;
        EXPECT_EQ(m.ExternalName, "");
        // The registry lists the result among the parameters, under its return name: InsereSMP has
        // token, smp and InsereSMPResult. That is why the table has rows for results as well.
        for (const soap::ParamEntry& p : m.Params) {
            if (p.Name == "token" || p.Name == "idSMP") {  // integers get no entry
                EXPECT_EQ(p.Options, "") << m.Name;
                EXPECT_EQ(p.Flags, 0) << m.Name;
                // Moves on without advancing the cursor, because token and idSMP have no row in
                // the table.
                continue;
            }
            // Stops the test when the registry holds more entries than the table, before the table
            // is read past its end. The opposite case, rows that are never reached, is caught by
            // the comparison after the loops.
            ASSERT_LT(next, std::size(entries)) << m.Name << " " << p.Name;
            const Entry& x = entries[next++];
            EXPECT_EQ(m.Name, x.op);
            EXPECT_EQ(p.Name, x.param);
            // Adds the second part of the option text only where there is an item name. For
            // listPontoSMP the whole text reads [Namespace="...Modelo",
            // ArrayItemName="SMPPontoModeloIntegracao"], and for the others it ends after the
            // namespace.
            const std::string item = x.item ? std::string(", ArrayItemName=\"") + x.item + "\"" : "";
            EXPECT_EQ(p.Options, "[Namespace=\"" + x.ns + "\"" + item + "]") << x.param;
            EXPECT_EQ(p.Flags, 4) << x.param;
            EXPECT_EQ(p.ExternalName, "");
        }
    }
    EXPECT_EQ(next, std::size(entries)) << "11 parameters and 12 results";
}

TEST(SmpContract, OperationsTakeTheTokenFirst) {
    const auto& methods = ap::ISMP::InterfaceTypeInfo().Methods;
    ASSERT_EQ(methods.size(), 12u);
    for (const auto& m : methods) {
        ASSERT_FALSE(m.Params.empty()) << m.Name;
        EXPECT_EQ(m.Params[0].Name, "token");
        EXPECT_EQ(m.Params[0].Kind, soap::ValueKind::Int);
        // The result type's name follows from the operation's: BuscaSMP returns RetornoBuscaSMP.
        // An operation that reused the result type of another one would fail here.
        EXPECT_EQ(m.ResultTypeName, "Retorno" + std::string(m.Name)) << "every operation returns a type of its own";
    }
    EXPECT_EQ(methods[2].Name, "BuscaListaSMP");
    // In the interface's type information the parameters don't include the result, unlike in the
    // registry's entries, so the token alone makes a size of 1.
    EXPECT_EQ(methods[2].Params.size(), 1u) << "BuscaListaSMP carries the token only";
    // Positions 4 and 9 are those of InserePontoSMP and AtualizaPreSMPCarregamento in declaration
    // order, and the size check at the top keeps them in range. An operation inserted before them
    // means adjusting these numbers.
    const auto& pontos = methods[4].Params;
    ASSERT_EQ(pontos.size(), 3u);
    EXPECT_EQ(pontos[1].Name, "listPontoSMP");
    EXPECT_EQ(pontos[2].Name, "idSMP");
    EXPECT_EQ(pontos[2].Kind, soap::ValueKind::Long);
    EXPECT_EQ(&methods[9].Params[1].Type(), &ap::PreSMPCarregamentoModeloIntegracao::ClassTypeInfo())
        << "preSMPModeloIntegracao carries the loading update";
}

TEST(SmpContract, TypesByNamespace) {
    Registries r;
    struct Count {
        int classes = 0, arrays = 0;
    };
    // Counts classes and arrays under each namespace. A namespace met for the first time gets an
    // entry that starts at zero, so nothing has to be prepared for the loop.
    std::map<std::string, Count> byNamespace;
    for (const auto& e : r.rem.Entries()) {
        EXPECT_FALSE(e.IsScalar);
        EXPECT_EQ(e.MultiRefOpt, soap::ocDefault);
        (e.Info->Kind == soap::TypeKind::Class ? byNamespace[e.URI].classes : byNamespace[e.URI].arrays)++;
    }
    // The pairs hold classes first and arrays second. They add up to the totals checked further
    // down: 16 + 6 + 11 + 1 + 6 + 3 + 1 makes 44 classes, and 12 + 5 + 1 + 1 makes 19 arrays.
    const std::map<std::string, std::pair<int, int>> expected = {
        {kModelo, {16, 12}}, {kChamada, {6, 0}},     {kRetorno, {11, 0}}, {kNegocioRetorno, {1, 0}},
        {kPreSmp, {6, 5}},   {kBaseRetorno, {3, 1}}, {kFiltro, {1, 1}},
    };
    // The sizes are compared before the loop because operator[] inserts a namespace that is absent
    // and would change the map's size. If one namespace was replaced by another, the sizes agree
    // but the loop finds 0 classes where at least 1 is expected.
    ASSERT_EQ(byNamespace.size(), expected.size());
    for (const auto& [uri, counts] : expected) {
        EXPECT_EQ(byNamespace[uri].classes, counts.first) << uri;
        EXPECT_EQ(byNamespace[uri].arrays, counts.second) << uri;
    }
    EXPECT_EQ(r.rem.Entries().size(), 44u + 19u) << "no element classes";

    struct Case {
        const std::string& uri;
        const char* xml;
        const soap::TypeInfo& info;
    };
    // The samples include result types from two namespaces: RetornoInserePontoSMP is registered
    // with most of the results, RetornoInserePreSMP in a namespace of its own. Each is found only
    // under its own URI.
    const Case cases[] = {
        // clang-format off
        {kModelo, "BaseModeloIntegracao", ap::BaseModeloIntegracao::ClassTypeInfo()},
        {kModelo, "ArrayOfSMPPontoReprogramacaoModeloIntegracao", ap::TypeInfo_ArrayOfSMPPontoReprogramacaoModeloIntegracao()},
        {kPreSmp, "ArrayOfPreSMPVeiculoModeloIntegracao", ap::TypeInfo_ArrayOfPreSMPVeiculoModeloIntegracao()},
        {kBaseRetorno, "ArrayOfRetornoMensagem", ap::TypeInfo_ArrayOfRetornoMensagem()},
        {kFiltro, "ArrayOfFiltroBuscaSMPPlanoViagem", ap::TypeInfo_ArrayOfFiltroBuscaSMPPlanoViagem()},
        {kNegocioRetorno, "RetornoInserePreSMP", ap::RetornoInserePreSMP::ClassTypeInfo()},
        {kRetorno, "RetornoInserePontoSMP", ap::RetornoInserePontoSMP::ClassTypeInfo()},
        {kModelo, "PreSMPCarregamentoModeloIntegracao", ap::PreSMPCarregamentoModeloIntegracao::ClassTypeInfo()},
        {kPreSmp, "PreSMPModeloIntegracao", ap::PreSMPModeloIntegracao::ClassTypeInfo()},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(r.rem.Find(c.uri, c.xml), &c.info) << c.xml;
}

TEST(SmpContract, EveryArrayElementNamesItsItems) {
    Registries r;
    std::size_t names = 0, arrayElements = 0;
    for (const auto& e : r.rem.Entries()) {
        names += e.ExternalPropNames.size();
        if (e.Info->Kind != soap::TypeKind::Class) continue;
        // Props holds just the elements that a class declares itself, so an array inherited by
        // several results is counted once, at the base type that declares it.
        for (const auto& p : e.Info->Props) {
            if (p.Kind != soap::ValueKind::Array) continue;
            ++arrayElements;
            // The item name is the item type's XML name.
            const std::string item = r.rem.Find(p.Type().ItemType())->XMLName();
            EXPECT_EQ(r.rem.GetExternalPropName(*e.Info, p.Name), "[ArrayItemName=\"" + item + "\"]")
                << e.Name << "." << p.Name;
        }
    }
    // Both totals are needed. The loop shows that each of the 29 array elements has the right item
    // name, and an equal number of registered names shows that there is none for anything else.
    EXPECT_EQ(arrayElements, 29u);
    EXPECT_EQ(names, 29u);
    // Here the items have the same type as the class that holds the array, so documents can be
    // nested in documents. The ownership test further down builds such a tree.
    EXPECT_EQ(r.rem.GetExternalPropName(ap::SMPPontoDocumentoSMPModeloIntegracao::ClassTypeInfo(), "ListDocumentoSMP"),
              "[ArrayItemName=\"SMPPontoDocumentoSMPModeloIntegracao\"]");
}

TEST(SmpContract, DerivedTypesWriteTheBaseElementsFirstInTheBaseNamespace) {
    Registries r;
    int derived = 0;
    // Parent is null for a type without a base, so the expression adds 1 for each class that
    // derives from another: 29 of the 44.
    for (const auto& e : r.rem.Entries()) derived += e.Info->Kind == soap::TypeKind::Class && e.Info->Parent;
    EXPECT_EQ(derived, 29);

    using Wire = std::vector<std::pair<std::string_view, std::string>>;
    EXPECT_EQ(WireElements(ap::RetornoInsereSMP::ClassTypeInfo(), r.rem), (Wire{{"MensagensErro", kBaseRetorno},
                                                                                {"TransacaoOk", kBaseRetorno},
                                                                                {"MensagensAviso", kBaseRetorno},
                                                                                {"MensagensSucesso", kBaseRetorno},
                                                                                {"AnoSMP", kRetorno},
                                                                                {"IdSMP", kRetorno},
                                                                                {"NumeroSMP", kRetorno}}));
    EXPECT_EQ(WireElements(ap::RetornoInserePontoSMP::ClassTypeInfo(), r.rem).size(), 4u)
        << "declares nothing of its own";
    const Wire reprogramacao = WireElements(ap::SMPPontoReprogramacaoModeloIntegracao::ClassTypeInfo(), r.rem);
    // The size must be certain before positions 22 and 23 are read. They are the last two of the
    // 24 elements, and with the first one they fix both ends of the order: StatusPonto has to come
    // after everything else.
    ASSERT_EQ(reprogramacao.size(), 24u);
    EXPECT_EQ(reprogramacao.front().first, "Apelido");
    EXPECT_EQ(reprogramacao[22].first, "TempoPermanencia");
    EXPECT_EQ(reprogramacao.back().first, "StatusPonto");
    EXPECT_EQ(WireElements(ap::RetornoInserePreSMP::ClassTypeInfo(), r.rem).back(),
              (std::pair<std::string_view, std::string>{"NumeroSMP", kNegocioRetorno}));
}

TEST(SmpContract, EveryElementIsOptionalAndTextNestedAndArraysNillable) {
    for (const auto& t : ap::UnitInfo_ApisulLogProd().Types) {
        if (t.Info().Kind != soap::TypeKind::Class) continue;
        for (const auto& p : t.Info().Props) {
            // For these three kinds both flags are required, 1 for optional plus 4 for nillable,
            // which gives 5. Numbers, dates and Booleans must be optional too but may be nillable
            // or not, so they pass with 1 or 5, and the table below pins down selected ones.
            const bool alwaysNillable = p.Kind == soap::ValueKind::String || p.Kind == soap::ValueKind::Object ||
                                        p.Kind == soap::ValueKind::Array;
            if (alwaysNillable) {
                EXPECT_EQ(p.Index, 5) << t.OneName << "." << p.Name;
            } else {
                EXPECT_TRUE(p.Index == 1 || p.Index == 5) << t.OneName << "." << p.Name;
            }
        }
    }
    struct Case {
        const soap::TypeInfo& (*info)();
        const char* element;
        soap::ValueKind kind;
        int flags;
    };
    const Case cases[] = {
        {&ap::SMPModeloIntegracao::ClassTypeInfo, "AnoSMP", soap::ValueKind::Short, 1},
        {&ap::SMPModeloIntegracao::ClassTypeInfo, "IdRota", soap::ValueKind::Int, 5},
        {&ap::SMPModeloIntegracao::ClassTypeInfo, "IdSMP", soap::ValueKind::Long, 1},
        {&ap::SMPModeloIntegracao::ClassTypeInfo, "DataInicioViagem", soap::ValueKind::DateTime, 1},
        {&ap::SMPPontoModeloIntegracao::ClassTypeInfo, "JanelaFinal", soap::ValueKind::DateTime, 5},
        {&ap::SMPPontoModeloIntegracao::ClassTypeInfo, "IdTipoPontoSMP", soap::ValueKind::UnsignedByte, 1},
        {&ap::SMPPontoCargaModeloIntegracao::ClassTypeInfo, "ValorCarga", soap::ValueKind::Decimal, 1},
        {&ap::Coordenada::ClassTypeInfo, "Latitude", soap::ValueKind::Double, 1},
        {&ap::VeiculoModeloIntegracao::ClassTypeInfo, "IdTipoFaturamento", soap::ValueKind::UnsignedByte, 5},
        {&ap::VeiculoModeloIntegracao::ClassTypeInfo, "VelocidadeMedia", soap::ValueKind::Short, 5},
        // Nillable in the pre-SMP's vehicle, not in the SMP's.
        {&ap::VeiculoModeloIntegracao::ClassTypeInfo, "Autonomo", soap::ValueKind::Boolean, 1},
        {&ap::VeiculoModeloIntegracao::ClassTypeInfo, "Emblemado", soap::ValueKind::Boolean, 1},
        {&ap::VeiculoModeloIntegracao::ClassTypeInfo, "IdTipoClassificacao", soap::ValueKind::Short, 1},
        {&ap::PreSMPVeiculoModeloIntegracao::ClassTypeInfo, "Autonomo", soap::ValueKind::Boolean, 5},
        {&ap::PreSMPVeiculoModeloIntegracao::ClassTypeInfo, "Emblemado", soap::ValueKind::Boolean, 5},
        {&ap::PreSMPVeiculoModeloIntegracao::ClassTypeInfo, "IdTipoClassificacao", soap::ValueKind::Short, 5},
        {&ap::RetornoBuscaSMP::ClassTypeInfo, "SMP", soap::ValueKind::Object, 5},
        {&ap::RetornoModelo::ClassTypeInfo, "MensagensErro", soap::ValueKind::Array, 5},
    };
    // The assertion comes first because a misspelt element gives a null pointer. The flags are
    // compared as a whole number, so an additional flag fails as well as one that is absent.
    for (const auto& c : cases) {
        const soap::PropInfo* p = Prop(c.info(), c.element);
        ASSERT_NE(p, nullptr) << c.element;
        EXPECT_EQ(p->Kind, c.kind) << c.info().Name << "." << c.element;
        EXPECT_EQ(p->Index, c.flags) << c.info().Name << "." << c.element;
    }
}

TEST(SmpContract, ElementAssignedItsDefaultIsWritten) {
    // A fresh object has nothing to write, because every element in this contract is optional.
    // Setting a number to 0 or a Boolean to false is enough to have it written: the call to the
    // setter counts, not the value.
    ap::CancelaSMPModeloIntegracao c;
    EXPECT_EQ(soap::StoredElements(c), Names{});
    c.SetNumeroSMP(0);
    EXPECT_EQ(soap::StoredElements(c), Names{"NumeroSMP"});
    ap::RetornoInsereSMP r;
    r.SetTransacaoOk(false);
    r.SetIdSMP(0);
    // TransacaoOk comes from the base and IdSMP from the result itself, so the base's element is
    // listed first.
    EXPECT_EQ(soap::StoredElements(r), (Names{"TransacaoOk", "IdSMP"}));
}

// A document holding `depth` levels of nested documents, two per level.
ap::SMPPontoDocumentoSMPModeloIntegracao* DocumentTree(int depth) {
    // Returns a tree that the caller must hand to an owner. Each level doubles the number of
    // documents, so depth 3 gives 1 + 2 + 4 + 8 = 15 and depth 0 gives a single one. Every
    // document also has a decimal value, which makes two counted objects per document.
    auto* d = new ap::SMPPontoDocumentoSMPModeloIntegracao();
    d->SetValor(new soap::TXSDecimal("12.50"));
    if (depth > 0) d->SetListDocumentoSMP({DocumentTree(depth - 1), DocumentTree(depth - 1)});
    return d;
}

TEST(SmpContract, FreeingAPointFreesItsDocumentsToAnyDepth) {
    const auto before = soap::TRemotable::LiveCount();
    {
        // The point lives on the stack but is counted like the others, which accounts for the
        // first 1 in the sum below. The trees add 15 + 1 = 16 documents with their values, and the
        // total growth is 37. The coordinate counts once only, since its latitude is a plain
        // double and no object.
        ap::SMPPontoModeloIntegracao ponto;
        ponto.SetDocumentos({DocumentTree(3), DocumentTree(0)});
        auto* carga = new ap::SMPPontoCargaModeloIntegracao();
        carga->SetValorCarga(new soap::TXSDecimal("1000"));
        ponto.SetCargas({carga});
        auto* coordenada = new ap::Coordenada();
        coordenada->SetLatitude(-23.5);
        ponto.SetCoordenadas({coordenada});
        ponto.SetJanelaInicial(new soap::TXSDateTime());
        // the point, 16 documents with their values, the cargo with its value, a coordinate, a date
        EXPECT_EQ(soap::TRemotable::LiveCount(), before + 1 + 2 * 16 + 2 + 1 + 1);
    }
    // The end of the scope destroys the point, and that alone must bring the count back, including
    // the documents three levels down.
    EXPECT_EQ(soap::TRemotable::LiveCount(), before);
}

TEST(SmpContract, FreeingAResultFreesItsOwnPartThenItsBase) {
    int owners = 0;  // types that declare something to free
    for (const auto& t : ap::UnitInfo_ApisulLogProd().Types) {
        if (t.Info().Kind != soap::TypeKind::Class) continue;
        bool owns = false;
        // SetObject and AddItem are present on elements that hold an object or a list of objects,
        // and one such element makes the type an owner. Only elements that the type declares
        // itself are looked at, so a result that merely inherits its message lists isn't counted.
        for (const auto& p : t.Info().Props) owns = owns || p.SetObject || p.AddItem;
        owners += owns;
    }
    EXPECT_EQ(owners, 21);

    auto* smp = new ap::SMPModeloIntegracao();
    auto* erro = new ap::RetornoMensagem();
    auto* result = new ap::RetornoBuscaSMP();
    result->SetSMP(smp);
    result->SetMensagensErro({erro});
    // The log is created after the objects and just before the delete, so that it covers the
    // destruction of this one result.
    contracts_test::FreeLog log;
    delete result;
    // C++ runs the destructor of the derived class before that of its base. SMP is declared by the
    // result and goes first, the message from the base's list follows, and the result itself is
    // logged last. The pointers are only compared as addresses, since the objects no longer exist.
    EXPECT_EQ(log.Freed(), (std::vector<const soap::TRemotable*>{smp, erro, result}));
}

}  // namespace
