// What the NF-e, CT-e and MDF-e units register, against the totals of the
// service's description: the types each endpoint reaches, who registers each
// of them (once in the whole module), the units' own types per namespace and
// the names that stand in several namespaces.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "contracts/Namespaces.h"
#include "contracts/RegisterAll.h"
#include "tests/contracts/FiscalRegistries.h"

namespace {

using namespace contracts::fiscal;
using contracts_test::FiscalRegistries;
using Names = std::vector<std::string_view>;

const std::string kDc(contracts::kDataContractPrefix);
// The last two namespaces do not start with the data-contract prefix: ArrayOfstring is registered
// under the first of them and StreamBody under the second, so they are kept as whole URIs.
const std::string kArrays(contracts::kSerializationArraysNamespace);
const std::string kMessage(contracts::kWcfMessageNamespace);

// The unit and entry that declare each type of the module.
struct Declared {
    // Both pointers refer to the units' own tables and own nothing; they are valid as long as
    // those tables are.
    const contracts::UnitInfo* unit;
    const contracts::UnitTypeEntry* entry;
};

// Types are identified by the address of their type information, so equal names in different
// namespaces stay apart. Should a type be listed by two units, the later one would replace the
// earlier in this map.
std::map<const soap::TypeInfo*, Declared> Declarations() {
    std::map<const soap::TypeInfo*, Declared> out;
    for (const contracts::UnitInfo* u : contracts::Units())
        for (const auto& t : u->Types) out[&t.Info()] = {u, &t};
    return out;
}

// Every type of the module that an interface reaches through its parameters
// and results, their elements and array items.
std::set<const soap::TypeInfo*> Reached(const soap::TypeInfo& intf) {
    // A worklist search: the types in the method signatures are the start, and each type taken
    // from the list adds those it refers to, until nothing new is left.
    const auto declared = Declarations();
    std::vector<const soap::TypeInfo*> todo;
    // Drops empty references and types that no unit declares, such as the built-in ones. This also
    // guarantees that callers can look up each reached type in Declarations() without a miss.
    auto add = [&](soap::TypeInfoRef ref) {
        if (ref && declared.count(&ref())) todo.push_back(&ref());
    };
    for (const auto& m : intf.Methods) {
        for (const auto& p : m.Params) add(p.Type);
        add(m.ResultType);
    }
    std::set<const soap::TypeInfo*> seen;
    while (!todo.empty()) {
        const soap::TypeInfo* t = todo.back();
        todo.pop_back();
        // A type may be queued several times, and types may refer to each other in a circle.
        // Skipping those already seen keeps the loop finite.
        if (!seen.insert(t).second) continue;
        for (const auto& p : t->Props) add(p.Type);
        // The item type is what leads from an array to its records; without it a page would end at
        // its ArrayOf type. It is empty for other kinds and then ignored by add.
        add(t->ItemType);
        add(t->Parent);
    }
    return seen;
}

// complex types, arrays, enumerations, byte streams
using Counts = std::array<int, 4>;

// Adds to the slot of the kind, in the order given at Counts. Text types and interfaces report a
// failure but do not stop the test, and the counts stay as they were. There is no default branch,
// so a compiler can point out a kind that is not handled.
void Count(Counts& c, soap::TypeKind kind) {
    switch (kind) {
    case soap::TypeKind::Class: ++c[0]; break;
    case soap::TypeKind::DynArray: ++c[1]; break;
    case soap::TypeKind::Enumeration: ++c[2]; break;
    case soap::TypeKind::ByteStream: ++c[3]; break;
    case soap::TypeKind::String:
    case soap::TypeKind::Interface: ADD_FAILURE() << "no named text type or interface is expected here"; break;
    }
}

// What one endpoint should reach, in total and split by declaring unit. The split must add up to
// the total, so a type that moves from one unit to another changes two rows of byUnit but not all.
struct ReachCase {
    const soap::TypeInfo& (*info)();
    Counts all;
    std::map<std::string, Counts> byUnit;
    int itemNames;                           // of the reached types; -1 where the description gives none
    std::map<std::string, int> itemsByUnit;  // the same, by the unit that registers them
};

TEST(FiscalUnits, TypesEachEndpointReachesAreRegisteredOnceByTheFirstUnitThatHasThem) {
    // For INFe the classes are 72 + 15 = 87, the arrays 24 + 5 = 29 and the enumerations 47 + 3 =
    // 50. ICTe also reaches the byte stream, which counts for WSNFe because that unit declares it;
    // its item names are 41 + 12 = 53.
    const ReachCase cases[] = {
        // clang-format off
        {&INFe::InterfaceTypeInfo, {87, 29, 50, 1},
         {{"WSCargas", {72, 24, 47, 0}}, {"WSNFe", {15, 5, 3, 1}}}, -1, {{"WSNFe", 4}}},
        {&ICTe::InterfaceTypeInfo, {119, 48, 62, 1},
         // clang-format on
         {{"WSCargas", {119 - 36, 48 - 10, 62 - 10, 0}}, {"WSNFe", {0, 0, 0, 1}}, {"WSCTe", {36, 10, 10, 0}}},
         53,
         // clang-format off
         {{"WSCargas", 41}, {"WSCTe", 12}}},
        {&IMDFe::InterfaceTypeInfo, {47, 16, 32, 1},
         {{"WSCargas", {36, 12, 29, 0}}, {"WSNFe", {1, 0, 1, 1}}, {"WSCTe", {0, 0, 1, 0}}, {"WSMDFe", {10, 4, 1, 0}}},
         // clang-format on
         -1,
         {{"WSMDFe", 9}}},
    };
    FiscalRegistries r;
    const auto declared = Declarations();
    for (const auto& c : cases) {
        const auto reached = Reached(c.info());
        Counts all{};
        std::map<std::string, Counts> byUnit;
        std::map<std::string, int> itemsByUnit;
        int itemNames = 0;
        for (const soap::TypeInfo* t : reached) {
            // Cannot throw, because Reached returns declared types alone.
            const Declared& d = declared.at(t);
            Count(all, t->Kind);
            // A unit gets its zeroed row when its first type is counted. Units that contribute
            // nothing stay out of the map, so the expected rows must not list them with zeros.
            Count(byUnit[std::string(d.unit->Name)], t->Kind);
            // One entry for the type, and one for its element class under the same name.
            const soap::RemTypeEntry* e = r.rem.Find(*t);
            ASSERT_NE(e, nullptr) << d.entry->OneName;
            EXPECT_EQ(e->URI, d.entry->Namespace) << d.entry->OneName;
            EXPECT_EQ(e->XMLName(), d.entry->XmlName) << d.entry->OneName;
            // Scans the whole registry for entries with the same URI and wire name. A class is
            // expected twice, once for itself and once for its element class; any higher number
            // means that another unit has registered the name again.
            int sameName = 0;
            for (const auto& other : r.rem.Entries())
                sameName += other.URI == e->URI && other.XMLName() == e->XMLName();
            EXPECT_EQ(sameName, t->Kind == soap::TypeKind::Class ? 2 : 1) << d.entry->OneName;
            itemNames += static_cast<int>(e->ExternalPropNames.size());
            itemsByUnit[std::string(d.unit->Name)] += static_cast<int>(e->ExternalPropNames.size());
        }
        const std::string name(c.info().Name);
        EXPECT_EQ(all, c.all) << name;
        EXPECT_EQ(byUnit, c.byUnit) << name;
        if (c.itemNames >= 0) {
            EXPECT_EQ(itemNames, c.itemNames) << name;
        }
        // Checks just the units listed in the case. A listed unit that was not reached reads as 0
        // and so fails against a positive number.
        for (const auto& [unit, n] : c.itemsByUnit) EXPECT_EQ(itemsByUnit[unit], n) << name << " " << unit;
    }
}

struct NamespaceCase {
    std::string uri;
    Counts counts;
};

// Looks at what a unit declares, whether an endpoint reaches it or not. The rows of a unit add up
// to its share in the reach test: WSCTe has 4 + 1 + 13 + 2 + 16 = 36 classes, 2 + 7 + 1 = 10
// arrays and 3 + 7 = 10 enumerations.
TEST(FiscalUnits, OwnTypesPerNamespace) {
    const std::string enums = kDc + "Dominio.ObjetosDeValor.Embarcador.Enumeradores";
    const std::string voz = kDc + "VOZ.WebService";
    const std::map<std::string, std::vector<NamespaceCase>> cases = {
        {"WSNFe",
         {{kDc + "Dominio.Enumeradores", {0, 0, 1, 0}},
          {enums, {0, 0, 2, 0}},
          {kDc + "Dominio.ObjetosDeValor.Embarcador.NFe", {4, 4, 0, 0}},
          {kDc + "Dominio.ObjetosDeValor.MDFe", {1, 0, 0, 0}},
          {kDc + "Dominio.ObjetosDeValor.WebService.NFe", {1, 1, 0, 0}},
          {voz, {9, 0, 0, 0}},
          {kMessage, {0, 0, 0, 1}}}},
        {"WSCTe",
         {{kDc + "Dominio.Enumeradores", {0, 0, 3, 0}},
          {kDc + "Dominio.ObjetosDeValor.Embarcador.CTe", {4, 2, 0, 0}},
          {enums, {0, 0, 7, 0}},
          {kDc + "Dominio.ObjetosDeValor.Embarcador.Escrituracao", {1, 0, 0, 0}},
          {kDc + "Dominio.ObjetosDeValor.WebService.CTe", {13, 7, 0, 0}},
          {kDc + "Dominio.ObjetosDeValor.WebService.Ocorrencia", {2, 1, 0, 0}},
          {voz, {16, 0, 0, 0}}}},
        {"WSMDFe",
         {{kDc + "Dominio.ObjetosDeValor.Embarcador.Carga", {0, 1, 0, 0}},
          {enums, {0, 0, 1, 0}},
          {kDc + "Dominio.ObjetosDeValor.MDFe", {1, 2, 0, 0}},
          {kDc + "Dominio.ObjetosDeValor.WebService.MDFe", {4, 1, 0, 0}},
          {voz, {5, 0, 0, 0}}}},
    };
    const std::map<std::string, std::size_t> itemNames = {{"WSNFe", 4}, {"WSCTe", 12}, {"WSMDFe", 9}};
    FiscalRegistries r;
    for (const auto& [unitName, rows] : cases) {
        // Stays null when no unit has the name, which the fatal check after the search reports
        // before the pointer is used.
        const contracts::UnitInfo* unit = nullptr;
        for (const contracts::UnitInfo* u : contracts::Units())
            if (u->Name == unitName) unit = u;
        ASSERT_NE(unit, nullptr) << unitName;
        std::map<std::string, Counts> found;
        std::size_t items = 0;
        for (const auto& t : unit->Types) {
            const soap::RemTypeEntry* e = r.rem.Find(t.Info());
            ASSERT_NE(e, nullptr) << t.OneName;
            // Groups by the URI found in the registry and not by the one in the unit's table, so
            // the result shows what was really registered.
            Count(found[e->URI], t.Info().Kind);
            items += e->ExternalPropNames.size();
            // Not all entries have an element class. Where there is one it needs a registry entry
            // of its own.
            if (t.ElementClass) {
                EXPECT_NE(r.rem.Find(t.ElementClass()), nullptr) << t.OneName;
            }
        }
        std::map<std::string, Counts> expected;
        // A later row with the same URI would overwrite an earlier one, so a namespace may appear
        // once per unit. The comparison covers whole maps, and a namespace that is not listed
        // fails as well.
        for (const auto& row : rows) expected[row.uri] = row.counts;
        EXPECT_EQ(found, expected) << unitName;
        EXPECT_EQ(items, itemNames.at(unitName)) << unitName;
    }
}

// Entries() is read in the order of registration. A unit that relies on types of another must come
// after it, which the sequence of unit names makes visible.
TEST(FiscalUnits, EachUnitRegistersAfterTheUnitsItUses) {
    FiscalRegistries r;
    std::map<const soap::TypeInfo*, std::string_view> unitOf;  // type and element classes alike
    for (const contracts::UnitInfo* u : contracts::Units())
        for (const auto& t : u->Types) {
            unitOf[&t.Info()] = u->Name;
            if (t.ElementClass) unitOf[&t.ElementClass()] = u->Name;
        }
    const std::set<std::string_view> service = {"WSCargas", "WSNFe", "WSCTe", "WSMDFe"};
    Names order;
    for (const auto& e : r.rem.Entries()) {
        // Ends the test at an entry that no unit declares, since the lookup on the next line would
        // throw.
        ASSERT_EQ(unitOf.count(e.Info), 1u) << e.Name;
        const std::string_view unit = unitOf.at(e.Info);
        // Adds a name when the unit changes, so a block of entries from one unit gives one name.
        // If cargo types were registered again after the NF-e unit, WSCargas would appear twice
        // and the comparison would fail. Units outside the service are passed over.
        if (service.count(unit) && (order.empty() || order.back() != unit)) order.push_back(unit);
    }
    EXPECT_EQ(order, (Names{"WSCargas", "WSNFe", "WSCTe", "WSMDFe"}));

    // The NF-e unit registers its own types in this order, each page wrapper
    // with the item name of its Itens right after it.
    Names nfe;
    for (const auto& t : UnitInfo_WSNFe().Types) nfe.push_back(t.OneName);
    EXPECT_EQ(nfe, (Names{"ArrayOfNotaFiscalChave",
                          "ArrayOfCanhoto",
                          "ArrayOfCanhotoAvulso",
                          "ArrayOfTokenNF",
                          "ArrayOfDadosNotaFiscal",
                          "StatusNfe",
                          "TipoCompraValePedagio",
                          "StreamBody",
                          "PaginacaoOfNotaFiscal6G1AQy_Sx",
                          "PaginacaoOfCanhoto6G1AQy_Sx",
                          "PaginacaoOfCanhotoAvulso6G1AQy_Sx",
                          "PaginacaoOfDadosNotaFiscalgj5B5PAD",
                          "DadosNotaFiscal",
                          "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU",
                          "RetornoOfCanhotoNotaFiscal6G1AQy_Sx",
                          "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU",
                          "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU",
                          "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU",
                          "CanhotoNotaFiscal",
                          "MDFe.ValePedagio",
                          "CanhotoAvulso",
                          "TipoNotaFiscalIntegrada",
                          "TokenNF",
                          "NotaFiscalChave"}));
    // The texts are compared whole, brackets and quotes included. They hold the wire name of the
    // item, not the name of the array type.
    const std::map<std::string_view, std::string> pages = {
        {"PaginacaoOfNotaFiscal6G1AQy_Sx", "[ArrayItemName=\"NotaFiscal\"]"},
        {"PaginacaoOfCanhoto6G1AQy_Sx", "[ArrayItemName=\"Canhoto\"]"},
        {"PaginacaoOfCanhotoAvulso6G1AQy_Sx", "[ArrayItemName=\"CanhotoAvulso\"]"},
        {"PaginacaoOfDadosNotaFiscalgj5B5PAD", "[ArrayItemName=\"DadosNotaFiscal\"]"},
    };
    for (const auto& t : UnitInfo_WSNFe().Types) {
        const soap::RemTypeEntry* e = r.rem.Find(t.Info());
        ASSERT_NE(e, nullptr) << t.OneName;
        auto page = pages.find(t.OneName);
        // A type that is not a page must have no item name at all, so an entry added to the wrong
        // type is noticed too.
        if (page == pages.end()) {
            EXPECT_TRUE(e->ExternalPropNames.empty()) << t.OneName;
            continue;
        }
        ASSERT_EQ(e->ExternalPropNames.size(), 1u) << t.OneName;
        EXPECT_EQ(e->ExternalPropNames[0].first, "Itens");
        EXPECT_EQ(e->ExternalPropNames[0].second, page->second);
    }
}

struct LookupCase {
    std::string uri;
    const char* xml;
    const soap::TypeInfo& info;
};

// Short names such as ValePedagio, Pedido and CTeComplementar are used by several types. A lookup
// that ignored the namespace would return whichever it met first and read a message into the wrong
// record.
TEST(FiscalUnits, NamesThatStandInSeveralNamespacesResolveByNamespace) {
    namespace cargo = contracts::cargo;
    const std::string wsCarga = kDc + "Dominio.ObjetosDeValor.WebService.Carga";
    const std::string mdfe = kDc + "Dominio.ObjetosDeValor.MDFe";
    const LookupCase cases[] = {
        {mdfe, "ValePedagio", MDFe_ValePedagio::ClassTypeInfo()},
        {wsCarga, "ValePedagio", cargo::WebService_Carga_ValePedagio::ClassTypeInfo()},
        {mdfe, "ArrayOfValePedagio", TypeInfo_MDFe_ArrayOfValePedagio()},
        {wsCarga, "ArrayOfValePedagio", cargo::TypeInfo_WebService_Carga_ArrayOfValePedagio()},
        {kDc + "Dominio.ObjetosDeValor.WebService.CTe", "CTeComplementar",
         WebService_CTe_CTeComplementar::ClassTypeInfo()},
        {kDc + "Dominio.ObjetosDeValor.Embarcador.CTe", "CTeComplementar",
         cargo::Embarcador_CTe_CTeComplementar::ClassTypeInfo()},
        // clang-format off
        {kDc + "Dominio.ObjetosDeValor.WebService.Ocorrencia", "Pedido", WebService_Ocorrencia_Pedido::ClassTypeInfo()},
        {wsCarga, "Pedido", cargo::WebService_Carga_Pedido::ClassTypeInfo()},
        {kDc + "Dominio.ObjetosDeValor.WebService.MDFe", "MDFe", MDFe::ClassTypeInfo()},
        {kMessage, "StreamBody", TypeInfo_StreamBody()},
        {kDc + "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoDocumentoRetorno", TypeInfo_TipoDocumentoRetorno()},
        {kDc + "Dominio.Enumeradores", "TipoCompraValePedagio", TypeInfo_TipoCompraValePedagio()},
        {kArrays, "ArrayOfstring", cargo::TypeInfo_ArrayOfstring()},
        // clang-format on
    };
    FiscalRegistries r;
    // This form of Find takes URI and wire name and gives the type information itself, not a
    // registry entry. Addresses are compared, so a different type with equal content does not
    // pass, nor does the element class registered under the same name.
    for (const auto& c : cases) EXPECT_EQ(r.rem.Find(c.uri, c.xml), &c.info) << c.uri << " " << c.xml;

    // The NF-e parameter and the MDF-e list of toll vouchers both take the MDF-e type.
    int parameters = 0;
    for (const auto& m : INFe::InterfaceTypeInfo().Methods)
        for (const auto& p : m.Params)
            if (p.Name == "ValePedagio") {
                ++parameters;
                EXPECT_EQ(&p.Type(), &MDFe_ValePedagio::ClassTypeInfo());
            }
    EXPECT_EQ(parameters, 1);
    EXPECT_EQ(&TypeInfo_MDFe_ArrayOfValePedagio().ItemType(), &MDFe_ValePedagio::ClassTypeInfo());
    // The item name is the short ValePedagio although the type is known as MDFe.ValePedagio in the
    // unit; the prefix does not belong in the message.
    EXPECT_EQ(r.rem.GetExternalPropName(MDFeManual::ClassTypeInfo(), "ListaValePedagio"),
              "[ArrayItemName=\"ValePedagio\"]");
}

TEST(FiscalUnits, ByteStreamIsASimpleTypeOfTheMessageNamespace) {
    // Checked when compiling: StreamBody is another name for a plain byte vector and not a class
    // of its own. It therefore has no elements and no element class, and is registered as a simple
    // type.
    static_assert(std::is_same_v<StreamBody, std::vector<std::uint8_t>>);
    FiscalRegistries r;
    const soap::TypeInfo& info = TypeInfo_StreamBody();
    EXPECT_EQ(info.Kind, soap::TypeKind::ByteStream);
    EXPECT_TRUE(info.Props.empty());
    EXPECT_TRUE(info.Members.empty());
    const soap::RemTypeEntry* e = r.rem.Find(info);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->URI, kMessage);
    EXPECT_EQ(e->XMLName(), "StreamBody");
    EXPECT_TRUE(e->ExternalPropNames.empty());
    // Each upload operation of the three endpoints takes it.
    int uploads = 0;
    for (const auto* intf : {&INFe::InterfaceTypeInfo(), &ICTe::InterfaceTypeInfo(), &IMDFe::InterfaceTypeInfo()})
        for (const auto& m : intf->Methods)
            for (const auto& p : m.Params)
                if (p.Kind == soap::ValueKind::Bytes) {
                    ++uploads;
                    EXPECT_EQ(&p.Type(), &info) << m.Name;
                }
    EXPECT_EQ(uploads, 4 + 1 + 1);
}

}  // namespace
