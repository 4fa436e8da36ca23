/*
 * Checks the generated contract classes against their own runtime descriptions: which elements a
 * new or assigned object writes, which flags and order the description gives, and who frees what.
 * Some tests walk the type tables from AllUnits and create objects through TypeInfo, so a class
 * added to a unit joins them without an edit here; others pin exact results on chosen classes. The
 * ownership tests take Live before they build anything and compare differences afterwards. The Spy
 * types derive from real classes and write to a Log in their destructors, which turns the order of
 * freeing into a list of names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/RegisterAll.h"
#include "contracts/cargo/WSCargas.h"
#include "tests/contracts/FilledRecord.h"
#include "tests/contracts/TestService.h"

namespace {

using namespace contracts::cargo;
using Names = std::vector<std::string_view>;

// The count is static and may include objects made elsewhere, so tests compare it with a value
// taken at their start, not with zero.
std::size_t Live() { return soap::TRemotable::LiveCount(); }

// Every unit of the module and the test service.
std::vector<const contracts::UnitInfo*> AllUnits() {
    // This is a local copy, so adding the test service leaves the module's own list as it was.
    auto units = contracts::Units();
    units.push_back(&contracts::testservice::UnitInfo_TestService());
    return units;
}

TEST(GeneratedClasses, NewObjectHasNothingSpecified) {
    for (const auto* unit : AllUnits())
        for (const auto& t : unit->Types) {
            // Other kinds are skipped before Create is called, because the checks below need an
            // object with elements.
            if (t.Info().Kind != soap::TypeKind::Class) continue;
            std::unique_ptr<soap::TRemotable> object(t.Info().Create());
            // Compares addresses: the object must report the very TypeInfo whose Create made it,
            // not merely an equal one.
            EXPECT_EQ(&object->ClassInfo(), &t.Info());
            Names expected;  // elements without a specified flag are always written
            for (const soap::PropInfo* p : soap::AllProps(t.Info())) {
                // Flag function and efOptional bit must agree both ways, so a required element
                // with a flag fails just like an optional one without.
                EXPECT_EQ(p->Specified != nullptr, (p->Index & soap::efOptional) != 0) << t.OneName << "." << p->Name;
                if (!(p->Index & soap::efOptional)) expected.push_back(p->Name);
            }
            EXPECT_EQ(soap::StoredElements(*object), expected) << t.OneName;
        }
    ModeloVeicular m;
    EXPECT_EQ(m.GetCodigoIntegracao(), "");
    EXPECT_EQ(m.GetCodigoInterno(), 0);
    EXPECT_TRUE(m.GetDivisaoCapacidade().empty());
    EXPECT_EQ(m.GetQuantidadeExtraExcedenteTolerado(), nullptr);
    EXPECT_EQ(m.GetTipoModeloVeicular(), TipoModeloVeicularCarga::SemModeloVeicular);
}

TEST(GeneratedClasses, AssigningEmptyZeroOrFalseMarksTheElement) {
    struct Case {
        const char* element;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*assign)(TipoOperacao&);
    };
    const Case cases[] = {
        // clang-format off
        {"Atualizar", [](TipoOperacao& t) { t.SetAtualizar(false); }},
        {"CNPJsDaOperacao", [](TipoOperacao& t) { t.SetCNPJsDaOperacao({}); }},
        {"Descricao", [](TipoOperacao& t) { t.SetDescricao(""); }},
        {"ModalPropostaMultimodal", [](TipoOperacao& t) { t.SetModalPropostaMultimodal(ModalPropostaMultimodal::Nenhum); }},
        // clang-format on
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh object, so the single name expected below can come only
        // from its own assignment.
        TipoOperacao t;
        c.assign(t);
        EXPECT_EQ(soap::StoredElements(t), Names{c.element});
    }
    DivisaoCapacidadeModeloVeicular d;
    d.SetPiso(0);
    // Going from 7 back to 0 shows that the flag records the act of assigning and is not derived
    // from the value.
    d.SetCodigo(7);
    d.SetCodigo(0);
    EXPECT_TRUE(d.Codigo_Specified());
    EXPECT_EQ(d.GetCodigo(), 0) << "the last value stays";
    // Piso was set first but comes second: elements are written in declaration order, not in order
    // of assignment.
    EXPECT_EQ(soap::StoredElements(d), (Names{"Codigo", "Piso"}));
    EXPECT_FALSE(d.Coluna_Specified());
}

// Turns the absence of a member function into a compile-time value, since a direct call to a
// missing function would not build.
template <class T>
concept HasNumeroFlag = requires(const T& t) {
    t.Numero_Specified();
};

TEST(GeneratedClasses, RequiredElementsHaveNoFlagAndAreAlwaysWritten) {
    using contracts::testservice::Reserva;
    using contracts::testservice::ReservaDetalhe;
    static_assert(!HasNumeroFlag<Reserva>);
    // The counterpart that must be true: without it, a misspelt name in the concept would make the
    // check above pass for no reason.
    static_assert(HasNumeroFlag<contracts::testservice::WebService_Carga_Pedido>);
    ReservaDetalhe r;
    // None of these four was assigned, yet they are written; Observacao joins them only once it is
    // set, even to empty text.
    EXPECT_EQ(soap::StoredElements(r), (Names{"Numero", "Quantidade", "Data", "Navio"}));
    r.SetObservacao("");
    EXPECT_EQ(soap::StoredElements(r), (Names{"Numero", "Quantidade", "Data", "Navio", "Observacao"}));
}

struct FlagCase {
    const soap::TypeInfo& (*info)();
    const char* element;
    // Compared whole with PropInfo::Index, so both a missing bit and an extra one fail.
    int flags;
};

TEST(GeneratedClasses, ElementFlagsFollowTypeAndOccurrence) {
    namespace ts = contracts::testservice;
    // A row pairs the element with its class because one name can differ between classes: Data has
    // 0 in Reserva but 1 in WebService_Carga_Pedido.
    const FlagCase cases[] = {
        {&ModeloVeicular::ClassTypeInfo, "CodigoInterno", 1},
        {&ModeloVeicular::ClassTypeInfo, "DivisaoCapacidade", 5},
        {&ModeloVeicular::ClassTypeInfo, "QuantidadeExtraExcedenteTolerado", 1},
        {&ModeloVeicular::ClassTypeInfo, "TipoModeloVeicular", 1},
        {&DivisaoCapacidadeModeloVeicular::ClassTypeInfo, "Coluna", 5},
        {&DivisaoCapacidadeModeloVeicular::ClassTypeInfo, "Piso", 5},
        {&DivisaoCapacidadeModeloVeicular::ClassTypeInfo, "Codigo", 1},
        {&DivisaoCapacidadeModeloVeicular::ClassTypeInfo, "UnidadeDeMedida", 5},
        {&TipoOperacao::ClassTypeInfo, "CNPJsDaOperacao", 5},
        {&TipoOperacao::ClassTypeInfo, "Descricao", 5},
        {&ts::Reserva::ClassTypeInfo, "Numero", 4},
        {&ts::Reserva::ClassTypeInfo, "Quantidade", 0},
        {&ts::Reserva::ClassTypeInfo, "Data", 0},
        {&ts::Reserva::ClassTypeInfo, "Navio", 4},
        {&ts::WebService_Carga_Pedido::ClassTypeInfo, "Data", 1},
        {&ts::Embarcador_Pedido_Pedido::ClassTypeInfo, "Byte", 1},
        {&ts::Embarcador_Pedido_Pedido::ClassTypeInfo, "Curto", 0},
        {&ts::Embarcador_Pedido_Pedido::ClassTypeInfo, "Extra", 5},
        {&ts::Embarcador_Pedido_Pedido::ClassTypeInfo, "Grande", 5},
        {&ts::Embarcador_Pedido_Pedido::ClassTypeInfo, "Lista", 5},
        {&ts::Embarcador_Pedido_Pedido::ClassTypeInfo, "Peso", 1},
        {&ts::Embarcador_Pedido_Pedido::ClassTypeInfo, "Schema", 1 + 4 + 8 + 128},
    };
    for (const auto& c : cases) {
        const soap::PropInfo* found = nullptr;
        for (const auto& p : c.info().Props)
            if (p.Name == c.element) found = &p;
        // Must stop the test here, since the next line dereferences the pointer.
        ASSERT_NE(found, nullptr) << c.element;
        EXPECT_EQ(found->Index, c.flags) << c.info().Name << "." << c.element;
    }
}

TEST(GeneratedClasses, ElementsInDeclarationOrder) {
    Names names;
    for (const auto& p : TipoOperacao::ClassTypeInfo().Props) names.push_back(p.Name);
    // This order is also byte order, where upper case sorts before lower: CNPJsDaOperacao precedes
    // CodigoIntegracao because N comes before o.
    EXPECT_EQ(names, (Names{"Atualizar", "BloquearEmissaoDeEntidadeSemCadastro", "BloquearEmissaoDosDestinatario",
                            "CNPJsDaOperacao", "CNPJsDestinatariosNaoAutorizados", "CodigoIntegracao", "Descricao",
                            "ModalPropostaMultimodal", "TipoCobrancaMultimodal", "TipoPropostaMultimodal",
                            "TipoServicoMultimodal"}));
}

// Items and holders that write down when they go, and check that the holder
// cleared its slot before freeing them.
struct Log {
    std::vector<std::string> freed;
};

struct SpyDivisao : DivisaoCapacidadeModeloVeicular {
    SpyDivisao(Log& l, std::string n, const ModeloVeicular* h, std::size_t i)
        : log(l), name(std::move(n)), holder(h), index(i) {}
    ~SpyDivisao() override {
        // The body runs before the base destructor, so an item logs itself ahead of the objects it
        // owns. Reading the slot by index also means that the holder must keep the array's length
        // while it frees the items.
        log.freed.push_back(name + (holder->GetDivisaoCapacidade()[index] ? " (slot still set)" : ""));
    }
    Log& log;
    std::string name;
    const ModeloVeicular* holder;
    std::size_t index;
};

struct SpyDecimal : soap::TXSDecimal {
    // The check is passed in as a function because the field holding this decimal differs from
    // case to case.
    SpyDecimal(Log& l, std::string n, std::function<bool()> cleared)
        : log(l), name(std::move(n)), isCleared(std::move(cleared)) {}
    ~SpyDecimal() override { log.freed.push_back(name + (isCleared() ? "" : " (field still set)")); }
    Log& log;
    std::string name;
    std::function<bool()> isCleared;
};

struct SpyUnidade : UnidadeDeMedida {
    SpyUnidade(Log& l, std::string n) : log(l), name(std::move(n)) {}
    ~SpyUnidade() override { log.freed.push_back(name); }
    Log& log;
    std::string name;
};

TEST(GeneratedClasses, DestructionFreesItemsThenObjectsInDeclarationOrder) {
    const auto before = Live();
    Log log;
    auto* m = new ModeloVeicular();
    ArrayOfDivisaoCapacidadeModeloVeicular items;
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string n = i == 0 ? "A" : "B";
        auto* d = new SpyDivisao(log, n, m, i);
        // The lambda keeps the raw item pointer and runs while that item's base destructor is
        // freeing its fields, so the field must be null before the delete.
        d->SetCapacidade(new SpyDecimal(log, n + ".Capacidade", [d] { return d->GetCapacidade() == nullptr; }));
        d->SetUnidadeDeMedida(new SpyUnidade(log, n + ".UnidadeDeMedida"));
        items.push_back(d);
    }
    m->SetDivisaoCapacidade(std::move(items));
    m->SetQuantidadeExtraExcedenteTolerado(
        new SpyDecimal(log, "QuantidadeExtra", [m] { return m->GetQuantidadeExtraExcedenteTolerado() == nullptr; }));
    // One holder, two items with a decimal and a unit each, and the holder's own decimal: 1 + 2 *
    // 3 + 1 = 8.
    EXPECT_EQ(Live(), before + 8);

    delete m;
    EXPECT_EQ(log.freed, (std::vector<std::string>{"A", "A.Capacidade", "A.UnidadeDeMedida", "B", "B.Capacidade",
                                                   "B.UnidadeDeMedida", "QuantidadeExtra"}));
    EXPECT_EQ(Live(), before);
}

TEST(GeneratedClasses, EveryClassFreesItemsThenObjectsInDeclarationOrder) {
    // Its own part first, then its base type's by the same rule.
    for (const auto* unit : AllUnits())
        for (const auto& t : unit->Types) {
            if (t.Info().Kind != soap::TypeKind::Class) continue;
            // The element class is tested as a type of its own when there is one; otherwise the
            // null entry is skipped.
            for (const soap::TypeInfo* cls : {&t.Info(), t.ElementClass ? &t.ElementClass() : nullptr}) {
                if (!cls) continue;
                const auto before = Live();
                auto filled = contracts_test::Fill(*cls, 2);
                // These pointers are compared by address only, as the objects are gone by the time
                // of the comparison.
                std::vector<const soap::TRemotable*> expected = filled.Owned;
                expected.push_back(filled.Holder.get());  // its own part goes last
                // Created after the filling and before the reset, so that it is in place when the
                // holder's objects go.
                contracts_test::FreeLog log;
                filled.Holder.reset();
                EXPECT_EQ(log.Freed(), expected) << cls->Name;
                EXPECT_EQ(Live(), before) << cls->Name;
            }
        }
}

TEST(GeneratedClasses, DescriptionRefusesAnObjectOfAnotherClass) {
    ModeloVeicular m;
    const soap::PropInfo* divisao = nullptr;
    const soap::PropInfo* excedente = nullptr;
    for (const auto& p : ModeloVeicular::ClassTypeInfo().Props) {
        if (p.Name == "DivisaoCapacidade") divisao = &p;
        if (p.Name == "QuantidadeExtraExcedenteTolerado") excedente = &p;
    }
    ASSERT_TRUE(divisao && divisao->AddItem && excedente && excedente->SetObject);
    // The unique_ptr keeps the object through both throws, so a refusing call must not have taken
    // it; otherwise it would be freed twice.
    auto anexo = std::make_unique<Anexo>();
    EXPECT_THROW(divisao->AddItem(m, anexo.get()), std::invalid_argument);
    EXPECT_THROW(excedente->SetObject(m, anexo.get()), std::invalid_argument);
    // A refused call must leave no trace: no item added and no element marked as specified.
    EXPECT_TRUE(m.GetDivisaoCapacidade().empty());
    EXPECT_FALSE(m.QuantidadeExtraExcedenteTolerado_Specified());
    // An element class object is of the type class.
    divisao->AddItem(m, new DivisaoCapacidadeModeloVeicular_Element());
    EXPECT_EQ(m.GetDivisaoCapacidade().size(), 1u);
    EXPECT_TRUE(m.DivisaoCapacidade_Specified());
}

TEST(GeneratedClasses, ReplacedObjectStaysWithItsHolder) {
    const auto before = Live();
    auto first = std::make_unique<soap::TXSDecimal>("1.5");
    {
        DivisaoCapacidadeModeloVeicular d;
        // Passing the raw pointer leaves first as an owner, which is valid here only because the
        // next call replaces the value before d is destroyed. The setter does not free what it
        // replaces.
        d.SetCapacidade(first.get());
        d.SetCapacidade(std::make_unique<soap::TXSDecimal>("2.5"));
        EXPECT_EQ(d.GetCapacidade()->NativeToXS(), "2.5");
        // The three are d and both decimals, the replaced one included.
        EXPECT_EQ(Live(), before + 3);
    }
    EXPECT_EQ(Live(), before + 1) << "only the second decimal went with its holder";
    EXPECT_EQ(first->NativeToXS(), "1.5");
    first.reset();
    EXPECT_EQ(Live(), before);
}

TEST(GeneratedClasses, PlainArraysAndTextOwnNothing) {
    const auto before = Live();
    {
        TipoOperacao t;
        t.SetCNPJsDaOperacao({"11222333000181", "44555666000199"});
        Anexo a;
        a.SetNome("nota.pdf");
        EXPECT_EQ(t.GetCNPJsDaOperacao().size(), 2u);
        // Only t and a count; the two strings and the file name are plain values.
        EXPECT_EQ(Live(), before + 2);
    }
    EXPECT_EQ(Live(), before);
}

TEST(GeneratedClasses, NestedHoldersFreeEverythingTheyOwn) {
    namespace ts = contracts::testservice;
    const auto before = Live();
    {
        auto pedido = std::make_unique<ts::WebService_Carga_Pedido>();
        auto* data = new soap::TXSDateTime();
        data->XSToNative("2024-03-01T10:00:00-03:00");
        pedido->SetData(data);
        ts::ArrayOfItem itens;
        for (int i = 0; i < 3; ++i) {
            auto* item = new ts::Item();
            item->SetQuantidade(new soap::TXSDecimal("1.000"));
            itens.push_back(item);
        }
        pedido->SetItens(std::move(itens));
        pedido->SetValor(std::make_unique<soap::TXSDecimal>("10.00"));
        auto reserva = std::make_unique<ts::ReservaDetalhe>();
        reserva->SetNavio(new ts::Item());
        reserva->SetData(new soap::TXSDateTime());
        // In order: the pedido, its date, three items with a decimal each (3 * 2 = 6), the Valor
        // decimal, and the reserva with its Navio and Data.
        EXPECT_EQ(Live(), before + 1 + 1 + 6 + 1 + 3);
    }
    EXPECT_EQ(Live(), before);
}

}  // namespace
