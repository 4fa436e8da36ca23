// The trip-planning and monitoring service in its three bindings against what
// the service states: interfaces without details, the types in their order of
// registration, element classes for the HTTP results, flags as written, and
// ownership, an XML document held by reference included.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contracts/Namespaces.h"
#include "contracts/monitoring/WSIntegracaoRavex.h"

namespace {

namespace rv = contracts::monitoring::ravex;
using Names = std::vector<std::string_view>;

// Registers the contract into a fresh pair of registries. The members are declared after the
// constructor but are still built before its body runs, so inv and rem exist when
// RegistrarWSIntegracaoRavex fills them. A test that needs registrations creates its own
// Registries, so counts and positions start from empty registries and don't depend on which tests
// ran earlier.
struct Registries {
    Registries() { rv::RegistrarWSIntegracaoRavex(inv, rem); }
    soap::TInvokableClassRegistry inv;
    soap::TRemotableTypeRegistry rem;
};

// Asks for the namespace on each call instead of keeping it in a constant, because
// SetServiceNamespace can change it while the program runs. Expected values built from Ns() follow
// the setting in force at that moment, so they match only registries that were filled under the
// same setting.
std::string Ns() { return contracts::ServiceNamespace("Ravex"); }

// Searches cls.Props in order, comparing names exactly, case included, and returns a pointer into
// that list rather than a copy. A name that isn't there gives nullptr, which the table-driven
// element test asserts on before it reads the entry.
const soap::PropInfo* Prop(const soap::TypeInfo& cls, std::string_view name) {
    for (const auto& p : cls.Props)
        if (p.Name == name) return &p;
    return nullptr;
}

// Walks the registered interfaces side by side with the table, so the order of registration counts
// as much as the content: a binding registered in another position fails on its name and GUID.
TEST(SiviraContract, ThreeBindingsInTheServiceNamespace) {
    Registries r;
    // The action is a std::string while the other texts are plain literals, because the SOAP row
    // builds it from Ns() at run time. An empty action and options of 0 are what the two HTTP rows
    // expect.
    struct Case {
        const char* name;
        const char* guid;
        std::size_t operations;
        std::string action;
        unsigned options;
    };
    const Case cases[] = {
        {"SiviraFullWebServiceSoap", "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}", 27, Ns() + "/%operationName%",
         soap::ioDocument},
        {"SiviraFullWebServiceHttpGet", "{B967EE7D-5068-8102-A688-E873E4CF59D9}", 11, "", 0},
        {"SiviraFullWebServiceHttpPost", "{6C49A10C-1583-6431-6EDC-3E776CC236E0}", 11, "", 0},
    };
    // This has to be an ASSERT: the loop below indexes Interfaces() by the length of the table, so
    // a shorter list must end the test here, before an entry past its end is read.
    ASSERT_EQ(r.inv.Interfaces().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const soap::InterfaceEntry& e = r.inv.Interfaces()[i];
        EXPECT_EQ(e.Name, cases[i].name);
        EXPECT_EQ(e.Guid, cases[i].guid);
        EXPECT_EQ(e.Namespace, Ns());
        EXPECT_EQ(e.WSDLEncoding, "utf-8");
        EXPECT_EQ(e.SOAPAction, cases[i].action) << e.Name;
        EXPECT_EQ(e.Options, cases[i].options) << e.Name;
        EXPECT_EQ(e.Methods.size(), cases[i].operations) << e.Name;
        // No method, parameter or result details.
        for (const auto& m : e.Methods) {
            EXPECT_EQ(m.Options, "") << e.Name << "." << m.Name;
            EXPECT_EQ(m.Flags, 0);
            for (const auto& p : m.Params) EXPECT_TRUE(p.Options.empty() && p.Flags == 0) << m.Name << " " << p.Name;
        }
    }
    // The placeholder %operationName% in the registered action is replaced by the operation's
    // name, so Ns() + "/%operationName%" gives Ns() + "/Autenticar". The HTTP POST binding
    // registers an empty action, and with no template to fill in, the same question gives an empty
    // text.
    EXPECT_EQ(r.inv.GetActionURIOfOperation(rv::SiviraFullWebServiceSoap::InterfaceTypeInfo(), "Autenticar"),
              Ns() + "/Autenticar");
    EXPECT_EQ(r.inv.GetActionURIOfOperation(rv::SiviraFullWebServiceHttpPost::InterfaceTypeInfo(), "Autenticar"), "");
}

TEST(SiviraContract, ConfiguredAddressIsNamespaceAndActionPrefix) {
    // The address must be set before Registries is built, because registration creates the entries
    // that are read below. It then serves two purposes: it is the namespace of the interface and
    // its types, and with "/" and the operation's name it forms the action, as in
    // ".../Service.asmx/GravarLog".
    contracts::SetServiceNamespace("Ravex", "https://monitoramento.exemplo.com.br/sivirafull/Service.asmx");
    Registries r;
    const soap::InterfaceEntry& e = r.inv.Interfaces().front();
    EXPECT_EQ(e.Namespace, "https://monitoramento.exemplo.com.br/sivirafull/Service.asmx");
    EXPECT_EQ(r.inv.GetActionURIOfOperation(*e.Info, "GravarLog"),
              "https://monitoramento.exemplo.com.br/sivirafull/Service.asmx/GravarLog");
    // Types are found by the pair of namespace and XML name. The XML name is "Viagem" although the
    // C++ class is Ravex_Viagem, and comparing addresses shows that the look-up yields that very
    // type information and not an equal-looking one.
    EXPECT_EQ(r.rem.Find("https://monitoramento.exemplo.com.br/sivirafull/Service.asmx", "Viagem"),
              &rv::Ravex_Viagem::ClassTypeInfo());
}

// Holds both HTTP bindings to one table and compares each operation with its SOAP counterpart. The
// parameters must agree in name, number and order, while the result type differs: SOAP returns the
// plain type and HTTP the one with the _Element suffix.
TEST(SiviraContract, HttpBindingsTakeTextAndReturnElementClasses) {
    // One operation with its result type in SOAP and in HTTP, kept as addresses so that identity
    // is compared. nullptr in both stands for an operation without a result, as GravarLog has.
    struct Case {
        const char* op;
        const soap::TypeInfo* soapResult;
        const soap::TypeInfo* httpResult;
    };
    const Case cases[] = {
        {"sgrCancelaProgramacao", &rv::sgrCancelaProgramacaoResult::ClassTypeInfo(),
         &rv::sgrCancelaProgramacaoResult_Element::ClassTypeInfo()},
        {"sgrRetornaReservasCliente", &rv::sgrRetornaReservasClienteResult::ClassTypeInfo(),
         &rv::sgrRetornaReservasClienteResult_Element::ClassTypeInfo()},
        {"Autenticar", &rv::Retorno::ClassTypeInfo(), &rv::Retorno_Element::ClassTypeInfo()},
        {"GravarLog", nullptr, nullptr},
        {"RetornarViagemDevolucao", &rv::TypeInfo_ArrayOfRetornoDevolucao(),
         &rv::TypeInfo_ArrayOfRetornoDevolucao_Element()},
        {"CancelarViagem", &rv::Retorno::ClassTypeInfo(), &rv::Retorno_Element::ClassTypeInfo()},
        {"RetornarAnomalias", &rv::TypeInfo_ArrayOfAnomalia(), &rv::TypeInfo_ArrayOfAnomalia_Element()},
        {"RetornarNFsEntregues", &rv::TypeInfo_ArrayOfNotaEntregue(), &rv::TypeInfo_ArrayOfNotaEntregue_Element()},
        {"RetornarStatusVeiculo", &rv::StatusVeiculo::ClassTypeInfo(), &rv::StatusVeiculo_Element::ClassTypeInfo()},
        {"ConsultarPlacaDisponivel", &rv::StatusVeiculo::ClassTypeInfo(), &rv::StatusVeiculo_Element::ClassTypeInfo()},
        {"CancelarViagemPlanejada", &rv::Retorno::ClassTypeInfo(), &rv::Retorno_Element::ClassTypeInfo()},
    };
    // Returns a pointer into the interface's own method list, or nullptr when the operation isn't
    // declared there. It is needed for SOAP only: that interface has 27 operations against 11
    // rows, so a row's position says nothing about where the operation stands in it.
    auto find = [](const soap::TypeInfo& intf, std::string_view op) -> const soap::IntfMethodInfo* {
        for (const auto& m : intf.Methods)
            if (m.Name == op) return &m;
        return nullptr;
    };
    for (const soap::TypeInfo* http : {&rv::SiviraFullWebServiceHttpGet::InterfaceTypeInfo(),
                                       &rv::SiviraFullWebServiceHttpPost::InterfaceTypeInfo()}) {
        ASSERT_EQ(http->Methods.size(), std::size(cases));
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            // The HTTP methods are taken by position, which also fixes their order to that of the
            // table. The size check before the loop keeps this index within the list.
            const soap::IntfMethodInfo& m = http->Methods[i];
            const soap::IntfMethodInfo* s = find(rv::SiviraFullWebServiceSoap::InterfaceTypeInfo(), cases[i].op);
            ASSERT_NE(s, nullptr) << cases[i].op;
            EXPECT_EQ(m.Name, cases[i].op);
            // ResultType is a function that yields the type information and is null for an
            // operation without a result, so it must be tested before it is called. The test turns
            // "no result" into nullptr, which the table can state like any other expected value.
            EXPECT_EQ(m.ResultType ? &m.ResultType() : nullptr, cases[i].httpResult) << http->Name << "." << m.Name;
            EXPECT_EQ(s->ResultType ? &s->ResultType() : nullptr, cases[i].soapResult) << m.Name;
            // The same parameters by name, every one of them text.
            ASSERT_EQ(m.Params.size(), s->Params.size()) << m.Name;
            // The index k runs over both parameter lists at once, which the size check just before
            // allows. Kind is tested on the HTTP side only, since the SOAP parameters have other
            // kinds too, such as dates and Booleans.
            for (std::size_t k = 0; k < m.Params.size(); ++k) {
                EXPECT_EQ(m.Params[k].Name, s->Params[k].Name) << m.Name;
                EXPECT_EQ(m.Params[k].Kind, soap::ValueKind::String) << m.Name << " " << m.Params[k].Name;
            }
        }
    }
}

TEST(SiviraContract, SoapOperationsAsDeclared) {
    const auto& ops = rv::SiviraFullWebServiceSoap::InterfaceTypeInfo().Methods;
    // Throws when the name isn't declared, because a reference can't express "not found".
    // GoogleTest reports the exception as a failure of this test, so a renamed operation doesn't
    // lead to a read through a null pointer.
    auto op = [&](std::string_view name) -> const soap::IntfMethodInfo& {
        for (const auto& m : ops)
            if (m.Name == name) return m;
        throw std::out_of_range(std::string(name));
    };
    // Collects the parameter names in declaration order. Comparing the resulting list with a
    // literal one checks number, spelling and order in a single expectation.
    auto names = [](const soap::IntfMethodInfo& m) {
        Names n;
        for (const auto& p : m.Params) n.push_back(p.Name);
        return n;
    };
    for (const auto& m : ops) {
        // Two parameters are the least that the next two expectations need, as they read positions
        // 0 and 1. The credentials come first in every operation, so an operation's own parameters
        // start at position 2, and the fixed indexes further down count from there.
        ASSERT_GE(m.Params.size(), 2u) << m.Name;
        EXPECT_EQ(names(m)[0], "Login");
        EXPECT_EQ(names(m)[1], "Senha");
        for (const auto& p : m.Params) EXPECT_EQ(p.Direction, soap::ParamDirection::In);
    }
    EXPECT_EQ(op("GravarLog").ResultTypeName, "") << "GravarLog returns nothing";
    EXPECT_EQ(op("GravarLog").ResultType, nullptr);
    // Position 5 is the sixth name in the list expected just below, Anomalia. The kind is checked
    // separately because the contract also has a class called Anomalia, and the parameter's name
    // alone would not tell the two apart.
    EXPECT_EQ(op("CancelarViagem").Params[5].Kind, soap::ValueKind::String) << "Anomalia is text, not the type";
    EXPECT_EQ(names(op("CancelarViagem")), (Names{"Login", "Senha", "IdViagem", "Identificador", "Cnpj", "Anomalia"}));
    EXPECT_EQ(names(op("CancelarViagemPlanejada")), (Names{"Login", "Senha", "IdViagem", "Identificador", "Anomalia"}));
    EXPECT_EQ(names(op("RetornarNFsEntregues")),
              (Names{"Login", "Senha", "CNPJEmissor", "viagemFechadas", "periodoHoras"}));
    EXPECT_EQ(names(op("RetornarAnomalias")),
              (Names{"Login", "Senha", "CNPJEmissor", "viagemFechadas", "viagensCanceladas", "periodoHoras"}));
    // Compares the two operations with each other instead of with a literal list: importing and
    // adding a schedule must take the same parameters in the same order, so a change to one has to
    // be made to the other as well.
    EXPECT_EQ(names(op("sgrImportarProgramacao")), names(op("sgrAdicionarProgramacao")));
    EXPECT_EQ(&op("ImportarViagemFaturada").Params[2].Type(), &rv::Ravex_Viagem::ClassTypeInfo());
    EXPECT_EQ(op("sgrRetornaReservasCliente").Params[4].Kind, soap::ValueKind::DateTime);
    EXPECT_EQ(op("RetornarViagemDevolucao").Params[3].Kind, soap::ValueKind::Boolean);
}

TEST(SiviraContract, TypesRegisteredInTheServiceOrder) {
    Registries r;
    enum Kind { Class, Array };
    // What is expected at one position of the registry. The flag element marks a type whose C++
    // name ends in _Element. Such a type shares its XML name with the plain type, so "Retorno"
    // stands in two rows, first with false and then with true.
    struct Row {
        const char* xml;
        Kind kind;
        bool element;
    };
    // ReturnDataset is one type and registers once.
    const Row rows[] = {
        // clang-format off
        {"sgrRetornaReservasClienteResult", Class, false}, {"ReturnDataset", Class, false},
        {"ArrayOfEntrega", Array, false},                   {"ArrayOfTable1", Array, false},
        {"sgrRetornaReservasCliente", Class, false},        {"sgrRetornaReservasClienteResult", Class, true},
        {"ArrayOfDestinatarioProgramacao", Array, false},   {"sgrAdicionarProgramacaoResult", Class, false},
        {"Retorno", Class, false},                          {"Retorno", Class, true},
        {"Table1", Class, false},                           {"sgrCancelaProgramacaoResult", Class, false},
        {"sgrCancelaProgramacaoResult", Class, true},       {"sgrEditarProgramacaoResult", Class, false},
        {"programacao", Class, false},                      {"DestinatarioProgramacao", Class, false},
        {"Viagem", Class, false},                           {"ArrayOfAnomalia", Array, false},
        {"ArrayOfAnomalia", Array, true},                   {"ArrayOfItemAnomalia", Array, false},
        {"Anomalia", Class, false},                         {"CoordenadaRoteiro", Class, false},
        {"Indicadores", Class, false},                      {"ArrayOfCoordenadaRoteiro", Array, false},
        {"RoteiroViagem", Class, false},                    {"ArrayOfEntregaPlanejada", Array, false},
        {"ViagemPlanejada", Class, false},                  {"EntregaPlanejada", Class, false},
        {"StatusVeiculo", Class, false},                    {"StatusVeiculo", Class, true},
        {"ItemAnomalia", Class, false},                     {"ArrayOfNotaEntregue", Array, false},
        {"ArrayOfNotaEntregue", Array, true},               {"NotaEntregue", Class, false},
        {"ArrayOfIndicadores", Array, false},               {"Pessoa", Class, false},
        {"Motorista", Class, false},                        {"Item", Class, false},
        {"ArrayOfNotaFiscal", Array, false},                {"Entrega", Class, false},
        {"ArrayOfItem", Array, false},                      {"NotaFiscal", Class, false},
        {"ArrayOfItemDevolucao", Array, false},             {"RetornoDevolucao", Class, false},
        {"ItemDevolucao", Class, false},                    {"ArrayOfRetornoDevolucao", Array, false},
        {"ArrayOfRetornoDevolucao", Array, true},           {"Cliente", Class, false},
        {"Transportadora", Class, false},                   {"Produto", Class, false},
        // clang-format on
    };
    const auto& entries = r.rem.Entries();
    // The positions compared in the loop are valid in both lists only when the sizes agree. 50 is
    // also the number that results if ReturnDataset, an element of two result types, is registered
    // once; a second registration would give 51 and stop the test here.
    ASSERT_EQ(entries.size(), std::size(rows)) << "34 classes and 16 array types";
    int classes = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        EXPECT_EQ(e.XMLName(), rows[i].xml) << i;
        EXPECT_EQ(e.URI, Ns());
        EXPECT_EQ(e.Info->Kind, rows[i].kind == Class ? soap::TypeKind::Class : soap::TypeKind::DynArray) << e.Name;
        EXPECT_EQ(e.Name.ends_with("_Element"), rows[i].element) << e.Name;
        // The comparison adds 1 for a class and 0 for an array type. The total confirms the split
        // stated in the message above: 34 classes out of 50 entries leave 16 arrays.
        classes += e.Info->Kind == soap::TypeKind::Class;
        // A look-up by name finds the type, not its element class or element array type.
        EXPECT_FALSE(r.rem.Find(e.URI, e.XMLName())->Name.ends_with("_Element")) << e.Name;
    }
    EXPECT_EQ(classes, 34);
    EXPECT_EQ(r.rem.Find(Ns(), "ReturnDataset"), &rv::ReturnDataset::ClassTypeInfo());
    // Both results must refer to one type information, which is why addresses are compared. Two
    // separate classes with equal content would fail here.
    EXPECT_EQ(&Prop(rv::sgrAdicionarProgramacaoResult::ClassTypeInfo(), "ReturnDataset")->Type(),
              &Prop(rv::sgrEditarProgramacaoResult::ClassTypeInfo(), "ReturnDataset")->Type());
}

TEST(SiviraContract, ItemNamesOnlyWhereTheServiceRegistersThem) {
    Registries r;
    struct Case {
        const soap::TypeInfo& info;
        const char* element;
        const char* text;
    };
    // Six rows expect an item name and three expect an empty text, which is the answer for an
    // array element without an entry. Together they are nine, as many as the array elements
    // counted in the next test.
    const Case cases[] = {
        {rv::sgrRetornaReservasCliente::ClassTypeInfo(), "Table", "[ArrayItemName=\"Table1\"]"},
        {rv::programacao::ClassTypeInfo(), "destinatarios", "[ArrayItemName=\"DestinatarioProgramacao\"]"},
        {rv::Anomalia::ClassTypeInfo(), "ItensDevolvidos", "[ArrayItemName=\"ItemAnomalia\"]"},
        {rv::RoteiroViagem::ClassTypeInfo(), "Coordenadas", "[ArrayItemName=\"CoordenadaRoteiro\"]"},
        {rv::ViagemPlanejada::ClassTypeInfo(), "Entregas", "[ArrayItemName=\"EntregaPlanejada\"]"},
        {rv::RetornoDevolucao::ClassTypeInfo(), "ItensDevolvidos", "[ArrayItemName=\"ItemDevolucao\"]"},
        {rv::Ravex_Viagem::ClassTypeInfo(), "Entregas", ""},
        {rv::Entrega::ClassTypeInfo(), "NotasFiscais", ""},
        {rv::Ravex_NotaFiscal::ClassTypeInfo(), "Itens", ""},
    };
    // Adds up the entries of all types, since the rows by themselves can only show that the
    // expected names are there. A total of 6, equal to the number of rows with a text, rules out a
    // further entry on an element that the table doesn't mention.
    std::size_t total = 0;
    for (const auto& e : r.rem.Entries()) total += e.ExternalPropNames.size();
    EXPECT_EQ(total, 6u);
    for (const auto& c : cases) EXPECT_EQ(r.rem.GetExternalPropName(c.info, c.element), c.text) << c.element;
}

// Sorts every element of every class in the unit into one group by its flags and then compares the
// totals. An element added, dropped or given other flags shifts at least one total, even where no
// other test names it.
TEST(SiviraContract, ElementCountsAndFlagsAsWritten) {
    int elements = 0, optional = 0, plain = 0, nillable = 0, references = 0, strings = 0, arrays = 0, nested = 0;
    for (const auto& t : rv::UnitInfo_WSIntegracaoRavex().Types) {
        // Array types are listed in the unit too, but the elements counted here belong to classes.
        if (t.Info().Kind != soap::TypeKind::Class) continue;
        for (const auto& p : t.Info().Props) {
            ++elements;
            // Text, arrays and nested types are optional, and nothing else.
            const bool text = p.Kind == soap::ValueKind::String, array = p.Kind == soap::ValueKind::Array,
                       object = p.Kind == soap::ValueKind::Object;
            EXPECT_EQ((p.Index & soap::efOptional) != 0, text || array || object) << t.OneName << "." << p.Name;
            // The flags are compared for equality and not bit by bit, so a combination such as
            // optional with nillable matches no branch and ends in ADD_FAILURE. Text, array and
            // object exclude one another, so an optional element of one of these kinds adds 1 to
            // exactly one of the three sub-totals.
            if (p.Index == soap::efOptional) ++optional, strings += text, arrays += array, nested += object;
            else if (p.Index == 0) ++plain;
            else if (p.Index == soap::efNillable) ++plain, ++nillable;
            else if (p.Index == soap::efElementRef) ++references;
            else ADD_FAILURE() << t.OneName << "." << p.Name << " flags " << p.Index;
        }
    }
    // The totals have to stay consistent when one of them changes: 200 optional, 144 plain and 1
    // reference make 345 elements, and 188 texts, 9 arrays and 3 nested types make the 200
    // optional ones.
    EXPECT_EQ(elements, 345);
    EXPECT_EQ(optional, 200);
    EXPECT_EQ(strings, 188);
    EXPECT_EQ(arrays, 9);
    EXPECT_EQ(nested, 3);
    EXPECT_EQ(plain, 144);
    EXPECT_EQ(nillable, 51);
    EXPECT_EQ(references, 1);
}

TEST(SiviraContract, ElementsAsTheServiceSpellsThem) {
    struct Case {
        // Holds the function and not its result, so the type information is asked for only when
        // the loop reaches the row.
        const soap::TypeInfo& (*info)();
        const char* element;
        soap::ValueKind kind;
        int flags;
    };
    // The rows favour elements that are easily mistaken. Sequencia has three different kinds
    // across four types, Serie is a number on the invoice while SerieNF is text, and Motorista and
    // Produto are texts in the trip although classes of these names exist. The flags are 0 for
    // none, 1 for optional, 4 for nillable and 128 for an element held by reference.
    const Case cases[] = {
        {&rv::Item::ClassTypeInfo, "Sequencia", soap::ValueKind::UnsignedByte, 0},
        {&rv::Entrega::ClassTypeInfo, "Sequencia", soap::ValueKind::Short, 0},
        {&rv::Ravex_NotaFiscal::ClassTypeInfo, "Sequencia", soap::ValueKind::Short, 0},
        {&rv::EntregaPlanejada::ClassTypeInfo, "Sequencia", soap::ValueKind::Int, 0},
        {&rv::Ravex_NotaFiscal::ClassTypeInfo, "Serie", soap::ValueKind::Int, 4},
        {&rv::Anomalia::ClassTypeInfo, "SerieNF", soap::ValueKind::String, 1},
        {&rv::Ravex_Viagem::ClassTypeInfo, "Motorista", soap::ValueKind::String, 1},
        {&rv::Ravex_Viagem::ClassTypeInfo, "Produto", soap::ValueKind::String, 1},
        {&rv::Ravex_Viagem::ClassTypeInfo, "ViagemPrioritaria", soap::ValueKind::Int, 0},
        {&rv::Ravex_Viagem::ClassTypeInfo, "InicioPreFrio", soap::ValueKind::DateTime, 4},
        {&rv::NotaEntregue::ClassTypeInfo, "NotaFiscal", soap::ValueKind::String, 1},
        {&rv::CoordenadaRoteiro::ClassTypeInfo, "Orderm", soap::ValueKind::Int, 0},
        {&rv::ItemDevolucao::ClassTypeInfo, "CubagemDevolida", soap::ValueKind::Decimal, 4},
        {&rv::programacao::ClassTypeInfo, "vlPeso", soap::ValueKind::Decimal, 4},
        {&rv::DestinatarioProgramacao::ClassTypeInfo, "flTrocaNota", soap::ValueKind::String, 1},
        {&rv::Indicadores::ClassTypeInfo, "EfetividadeNF", soap::ValueKind::Decimal, 0},
        {&rv::Transportadora::ClassTypeInfo, "Cooperativa", soap::ValueKind::Boolean, 0},
        {&rv::ReturnDataset::ClassTypeInfo, "schema", soap::ValueKind::XmlDocument, 128},
        {&rv::sgrAdicionarProgramacaoResult::ClassTypeInfo, "ReturnDataset", soap::ValueKind::Object, 1},
    };
    for (const auto& c : cases) {
        const soap::PropInfo* p = Prop(c.info(), c.element);
        ASSERT_NE(p, nullptr) << c.info().Name << "." << c.element;
        EXPECT_EQ(p->Kind, c.kind) << c.info().Name << "." << c.element;
        EXPECT_EQ(p->Index, c.flags) << c.info().Name << "." << c.element;
    }
    // The numbering of these elements goes from 4 straight to 6. Collecting by prefix makes an
    // added number 5 fail as well, which a look-up of the five known names would not notice.
    Names table1;
    for (const auto& p : rv::Table1::ClassTypeInfo().Props)
        if (std::string_view(p.Name).starts_with("NRCONTROLE")) table1.push_back(p.Name);
    EXPECT_EQ(table1, (Names{"NRCONTROLEPROGRAMACAO1", "NRCONTROLEPROGRAMACAO2", "NRCONTROLEPROGRAMACAO3",
                             "NRCONTROLEPROGRAMACAO4", "NRCONTROLEPROGRAMACAO6"}));
    Names retorno;
    for (const auto& p : rv::Retorno::ClassTypeInfo().Props) retorno.push_back(p.Name);
    EXPECT_EQ(retorno, (Names{"Id", "Mensagem", "Identificador"})) << "the service's order, not sorted";
}

TEST(SiviraContract, PlainElementsAreAlwaysWrittenOptionalOnesOnceAssigned) {
    rv::Retorno r;
    EXPECT_EQ(soap::StoredElements(r), Names{"Id"}) << "a plain element is written also when it holds zero";
    // An empty text still counts as assigned: what decides is that the setter was called, not what
    // the value is. Mensagem, which was never set, stays out of the list.
    r.SetIdentificador("");
    EXPECT_EQ(soap::StoredElements(r), (Names{"Id", "Identificador"}));
    EXPECT_TRUE(r.Identificador_Specified());
    EXPECT_FALSE(r.Mensagem_Specified());
    rv::RoteiroViagem roteiro;
    roteiro.SetCoordenadas({});
    EXPECT_EQ(soap::StoredElements(roteiro), Names{"Coordenadas"}) << "an empty array assigned is written";
}

TEST(SiviraContract, FreeingATripFreesItsDeliveriesInvoicesAndItems) {
    // Objects may be alive already when the test starts, so the counts are compared with this
    // starting value and not with zero.
    const auto before = soap::TRemotable::LiveCount();
    {
        auto viagem = std::make_unique<rv::Ravex_Viagem>();
        viagem->SetEstimativaInicio(new soap::TXSDateTime());
        viagem->SetPeso(new soap::TXSDecimal("1250.500"));
        rv::ArrayOfEntrega entregas;
        for (int e = 0; e < 2; ++e) {
            auto* entrega = new rv::Entrega();
            entrega->SetLatitude(new soap::TXSDecimal("-23.55"));
            rv::Ravex_ArrayOfNotaFiscal notas;
            for (int n = 0; n < 2; ++n) {
                auto* nota = new rv::Ravex_NotaFiscal();
                nota->SetValor(new soap::TXSDecimal("99.90"));
                rv::ArrayOfItem itens;
                for (int i = 0; i < 3; ++i) {
                    // The raw pointers are handed over level by level: an item belongs to its
                    // invoice, the invoice to its delivery and the delivery to the trip. Nothing
                    // is deleted in this test, since the trip's destructor does that and a second
                    // delete would free the same object twice.
                    auto* item = new rv::Item();
                    item->SetQuantidade(new soap::TXSDecimal("2"));
                    item->SetValidoAte(new soap::TXSDateTime());
                    itens.push_back(item);
                }
                nota->SetItens(std::move(itens));
                notas.push_back(nota);
            }
            entrega->SetNotasFiscais(std::move(notas));
            entregas.push_back(entrega);
        }
        // From here the trip owns the whole tree. The expected growth is 3 for the trip, 4 for
        // deliveries, 8 for invoices and 36 for items, 51 objects in all; the arrays themselves
        // don't count, only what they point to.
        viagem->SetEntregas(std::move(entregas));
        // trip with 2 values; 2 deliveries with a value; 4 invoices with a value; 12 items with 2 values
        EXPECT_EQ(soap::TRemotable::LiveCount(), before + 3 + 2 * 2 + 4 * 2 + 12 * 3);
    }
    // The unique_ptr has gone out of scope, so deleting the trip alone must have taken the count
    // down by all 51. A higher count means that some level didn't free what it holds.
    EXPECT_EQ(soap::TRemotable::LiveCount(), before);
}

TEST(SiviraContract, DataSetReleasesItsDocumentAnotherHolderKeeps) {
    const auto before = soap::TRemotable::LiveCount();
    // The document is shared, unlike the nested objects, which have a single owner. This local
    // pointer is the holder that outlasts the two data sets and lets the test look at the document
    // after they are gone.
    auto document = std::make_shared<soap::TXMLDocument>("<schema><Tabela/></schema>");
    {
        rv::sgrAdicionarProgramacaoResult adicionar;
        rv::sgrEditarProgramacaoResult editar;
        auto* dataSet = new rv::ReturnDataset();
        dataSet->Setschema(document);
        adicionar.SetReturnDataset(dataSet);
        auto* other = new rv::ReturnDataset();
        other->Setschema(document);
        editar.SetReturnDataset(other);
        // One reference is the local pointer and the other two belong to the data sets, so
        // assigning the document shares it and doesn't copy it.
        EXPECT_EQ(document.use_count(), 3);
        EXPECT_EQ(soap::StoredElements(*dataSet), Names{"schema"}) << "the reference has no specified flag";
    }
    // Leaving the scope destroys the two results, each result frees its data set, and each data
    // set gives up its reference: 3 becomes 1. The text is read afterwards to show that the
    // document itself was not destroyed with them.
    EXPECT_EQ(document.use_count(), 1) << "both data sets released their reference";
    EXPECT_EQ(document->XML(), "<schema><Tabela/></schema>");
    EXPECT_EQ(soap::TRemotable::LiveCount(), before);
}

}  // namespace
