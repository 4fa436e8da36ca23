// The records of the cargo endpoint (integration record, loads and orders,
// groupings, summaries, cancellations, transport documents, bookings) and the
// result wrappers, against the cases of their description.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/cargo/WSCargas.h"
#include "tests/contracts/ElementCases.h"
#include "tests/contracts/FilledRecord.h"

namespace {

using namespace contracts::cargo;
using Names = std::vector<std::string_view>;

// Number of remotable objects alive at this moment. Tests record it first and compare later values
// with that baseline instead of zero, so objects that already exist do not disturb the result.
std::size_t Live() { return soap::TRemotable::LiveCount(); }

// Fills every owning element of the record, then checks that destruction frees the contents in the
// expected order, with the record itself last.
TEST(CargoRecords, IntegrationRecordFreesArraysThenObjectsInElementOrder) {
    const soap::TypeInfo& info = CargaIntegracao::ClassTypeInfo();
    EXPECT_EQ(info.Props.size(), 269u);
    Names arrays;
    // AddItem is set just for arrays whose items are objects. Arrays of strings or enumerations,
    // such as Lacres or DiasRestricaoEntrega, are left out, which leaves seven names.
    for (const auto& p : info.Props)
        if (p.AddItem) arrays.push_back(p.Name);
    EXPECT_EQ(arrays, (Names{"BlocosCarregamento", "CTes", "Distribuicoes", "Motoristas", "NotasFiscais", "Produtos",
                             "Transbordo"}));

    const auto before = Live();
    // Gives each object array three items and lists everything the record owns in filled.Owned, in
    // the order in which it should be freed.
    auto filled = contracts_test::Fill(info, 3);
    EXPECT_EQ(filled.ObjectArrays, 7u);
    std::size_t nested = 0, decimals = 0;
    // The first 7 * 3 = 21 entries are array items, so counting starts at index 21. What remains
    // are single objects, split into decimals and others by comparing the address of their type
    // information.
    for (std::size_t i = 7 * 3; i < filled.Owned.size(); ++i) {
        if (&filled.Owned[i]->ClassInfo() == &soap::TXSDecimal::ClassTypeInfo()) ++decimals;
        else ++nested;
    }
    EXPECT_EQ(nested, 61u);
    EXPECT_EQ(decimals, 24u);
    // The record itself, 21 array items, 61 nested objects and 24 decimals make 107 new objects.
    EXPECT_EQ(Live(), before + 1 + 7 * 3 + 61 + 24);

    // The addresses are copied, and the holder's is added, before the reset, because afterwards
    // the holder's pointer is null. From then on the list is used only for comparing addresses;
    // the objects behind it are gone.
    std::vector<const soap::TRemotable*> expected = filled.Owned;
    expected.push_back(filled.Holder.get());
    // Created after filling and before the reset, so that it is in place when the frees happen and
    // holds nothing but them.
    contracts_test::FreeLog log;
    filled.Holder.reset();
    EXPECT_EQ(log.Freed(), expected);
    EXPECT_EQ(Live(), before);
}

// Sets arrays of strings, enumerations and objects side by side. Just the object array adds to the
// live count, and all of it is gone once the inner scope ends.
TEST(CargoRecords, PlainArraysOfTheIntegrationRecordOwnNothing) {
    const auto before = Live();
    {
        CargaIntegracao carga;
        carga.SetLacres({"L-1", "L-2"});
        carga.SetChavesCTes({"35240111222333000181570010000001231000001234"});
        carga.SetDiasRestricaoEntrega({DiaSemana::Domingo, DiaSemana::Sabado});
        // An empty list still counts as set: this element appears in the stored names below,
        // although it has no items.
        carga.SetCNPJsDestinatariosNaoAutorizados({});
        carga.SetProdutos(
            {new Embarcador_Pedido_Produto(), new Embarcador_Pedido_Produto(), new Embarcador_Pedido_Produto()});
        // The record and its three products; the strings and the DiaSemana values are not counted.
        EXPECT_EQ(Live(), before + 4);
        // Names come in byte order, not in the order of the setter calls, so CNPJs precedes
        // Chaves: capital N sorts before small h.
        EXPECT_EQ(soap::StoredElements(carga), (Names{"CNPJsDestinatariosNaoAutorizados", "ChavesCTes",
                                                      "DiasRestricaoEntrega", "Lacres", "Produtos"}));
    }
    EXPECT_EQ(Live(), before);
}

using contracts_test::ElementCase;

// Nillable against plain value elements, dates as dateTime against dates as
// text, long against int protocols, and one element name with two types.
const ElementCase kElements[] = {
    {"CargaIntegracao", "ExecaoCab", "boolean", soap::ValueKind::Boolean, 5},
    {"CargaIntegracao", "CargaPaletizada", "boolean", soap::ValueKind::Boolean, 1},
    {"CargaIntegracao", "AcondicionamentoCarga", "AcondicionamentoCarga", soap::ValueKind::Enumeration, 5},
    {"CargaIntegracao", "FormaAverbacaoCTE", "FormaAverbacaoCTE", soap::ValueKind::Enumeration, 5},
    {"CargaIntegracao", "TipoPagamento", "TipoPagamento", soap::ValueKind::Enumeration, 1},
    {"CargaIntegracao", "ProtocoloCotacao", "long", soap::ValueKind::Long, 1},
    {"CargaIntegracao", "ProtocoloCarga", "int", soap::ValueKind::Int, 1},
    {"CargaIntegracao", "NumeroPaletes", "int", soap::ValueKind::Int, 1},
    {"CargaIntegracao", "NumeroPaletesFracionado", "decimal", soap::ValueKind::Decimal, 1},
    {"CargaIntegracao", "DataCriacaoCarga", "string", soap::ValueKind::String, 5},
    {"CargaIntegracao", "EmpresaResponsavel", "EmpresaResponsavel", soap::ValueKind::Object, 5},
    {"CargaIntegracao", "DiasRestricaoEntrega", "ArrayOfDiaSemana", soap::ValueKind::Array, 5},
    {"DadosTransporteMaritimo", "DataBooking", "string", soap::ValueKind::String, 5},
    {"WebService.Carga.Pedido", "ExecaoCap", "boolean", soap::ValueKind::Boolean, 5},
    {"WebService.Carga.Pedido", "TipoServicoCarga", "TipoServicoCarga", soap::ValueKind::Enumeration, 5},
    {"WebService.Carga.Pedido", "FormaAverbacaoCTE", "FormaAverbacaoCTE", soap::ValueKind::Enumeration, 1},
    {"WebService.Carga.Pedido", "EmpresaResponsavel", "ObjetosDeValor.Empresa", soap::ValueKind::Object, 5},
    {"WebService.Carga.Pedido", "NotasFiscais", "WebService.Carga.ArrayOfNotaFiscal", soap::ValueKind::Array, 5},
    {"WebService.Carga.NotaFiscal", "DataEmissao", "dateTime", soap::ValueKind::DateTime, 1},
    {"WebService.Carga.Protocolos", "protocoloIntegracaoCarga", "int", soap::ValueKind::Int, 1},
    {"CargaPreCalculoFrete", "ProtocoloTipoOperacao", "string", soap::ValueKind::String, 5},
    {"CargaIntegracaoCompleta", "FecharCargaAutomaticamente", "boolean", soap::ValueKind::Boolean, 5},
    {"CargaRotaFrete", "TipoUltimoPontoRoteirizacao", "TipoUltimoPontoRoteirizacao", soap::ValueKind::Enumeration, 5},
    {"WebService.Carga.CargaCancelamento", "DataCancelamento", "string", soap::ValueKind::String, 5},
    {"WebService.Carga.CargaCancelamento", "SituacaoCancelamento", "RetornoSolicitacaoCancelamento",
     soap::ValueKind::Enumeration, 1},
    {"EnvioCancelamentoCTe", "DataAnulacao", "dateTime", soap::ValueKind::DateTime, 5},
    {"EnvioCancelamentoCarga", "DataCancelamento", "dateTime", soap::ValueKind::DateTime, 5},
    {"WebService.CargaCancelamento.CargaCancelamento", "DataCancelamento", "dateTime", soap::ValueKind::DateTime, 5},
    {"WebService.CargaCancelamento.CargaCancelamento", "PossuiDocumentoCancelado", "boolean", soap::ValueKind::Boolean,
     1},
    {"EnvioCancelamentoAverbacaoCTe", "Protocolo", "string", soap::ValueKind::String, 5},
    {"Embarcador.Documentos.Protocolos", "Protocolo", "long", soap::ValueKind::Long, 1},
    {"Documentacao", "Protocolo", "long", soap::ValueKind::Long, 1},
    {"Documento", "Status", "string", soap::ValueKind::String, 5},
    {"AtualizacaoStatusEtapa", "Data", "string", soap::ValueKind::String, 5},
    {"Stage", "TipoPercurso", "Vazio", soap::ValueKind::Enumeration, 1},
    {"WebService.Rest.Unilever.Pedido", "TipoPercurso", "TipoPercurso", soap::ValueKind::Object, 5},
    {"WebService.Rest.Unilever.Pedido", "ProtocoloPedido", "string", soap::ValueKind::String, 5},
    {"DocumentoTransporte", "Pedido", "WebService.Rest.Unilever.ArrayOfPedido", soap::ValueKind::Array, 5},
    {"PedidoAgrupamento", "NotasFiscal", "Embarcador.NFe.ArrayOfNotaFiscal", soap::ValueKind::Array, 5},
    {"WebService.Rest.Veiculo", "Reboques", "WebService.Rest.ArrayOfVeiculo", soap::ValueKind::Array, 5},
    {"BookingStatusAir", "StatusDateTime", "dateTime", soap::ValueKind::DateTime, 0},
    {"BookingStatusAir", "UTCTimeDifference", "string", soap::ValueKind::String, 4},
    {"BookingPortageRoutingInformation", "VoyageNo", "int", soap::ValueKind::Int, 0},
    {"BookingPortageRoutingInformation", "PortOfoadingLocation", "string", soap::ValueKind::String, 4},
    {"BookingPortageRoutingInformation", "PortOfLoading", "dateTime", soap::ValueKind::DateTime, 0},
    {"BookingPortageFreight", "VoyageNo", "string", soap::ValueKind::String, 4},
    {"BookingPortageFreight", "PortOfLoading", "string", soap::ValueKind::String, 4},
    {"Booking", "Status", "BookingStatus", soap::ValueKind::Object, 4},
    {"BookingStatus", "StatusMaritme", "BookingStatusMaritme", soap::ValueKind::Object, 4},
    {"RetornoBooking", "Status", "boolean", soap::ValueKind::Boolean, 1},
};

// Looks up each row by type name and element name. The qualifier in the type name matters:
// DataCancelamento is a string in WebService.Carga.CargaCancelamento but a dateTime in
// WebService.CargaCancelamento.CargaCancelamento.
TEST(CargoRecords, ElementTypesAndFlags) { contracts_test::ExpectElements(UnitInfo_WSCargas(), kElements); }

// Both values need more than 32 bits. 4294967297 is 2^32 + 1, so a setter, field or getter
// narrowed to 32 bits would give back 1.
TEST(CargoRecords, LongProtocolsKeepValuesBeyondThirtyTwoBits) {
    Embarcador_Documentos_Protocolos protocolo;
    protocolo.SetProtocolo(INT64_C(9876543210));
    EXPECT_EQ(protocolo.GetProtocolo(), INT64_C(9876543210));
    CargaIntegracao carga;
    carga.SetProtocoloCotacao(INT64_C(4294967297));
    EXPECT_EQ(carga.GetProtocoloCotacao(), INT64_C(4294967297));
    // A fresh record stores nothing by itself; the one element set here is the only one listed.
    EXPECT_EQ(soap::StoredElements(carga), Names{"ProtocoloCotacao"});
}

TEST(CargoRecords, ProtocolPairWritesOnlyWhatWasSet) {
    WebService_Carga_Protocolos p;
    p.SetprotocoloIntegracaoCarga(123);
    EXPECT_EQ(soap::StoredElements(p), Names{"protocoloIntegracaoCarga"});
    // Reads the declared elements from the type information, not from p, so the element that was
    // never set is listed here too.
    Names order;
    for (const auto& e : WebService_Carga_Protocolos::ClassTypeInfo().Props) order.push_back(e.Name);
    EXPECT_EQ(order.back(), "protocoloIntegracaoPedido") << "small initials sort last";
}

// Builds three ownership trees and checks that destroying each root releases everything below it.
TEST(CargoRecords, NestedListsAreFreedWhole) {
    const auto before = Live();
    {
        // A vehicle with two trailers, the first with a trailer of its own.
        auto veiculo = std::make_unique<WebService_Rest_Veiculo>();
        auto* primeiro = new WebService_Rest_Veiculo();
        // The setter takes over the raw pointers in the list. From here primeiro owns its trailer,
        // and the next line hands primeiro to veiculo, so the test must not delete either.
        primeiro->SetReboques({new WebService_Rest_Veiculo()});
        veiculo->SetReboques({primeiro, new WebService_Rest_Veiculo()});
        // A summary of an order with two CT-e and one NFS-e documents.
        auto pedido = std::make_unique<WebService_Carga_Resumo_Pedido>();
        pedido->SetCTe({new Documento(), new Documento()});
        pedido->SetNFSe({new Documento()});
        // A grouped load with two child loads.
        auto agrupada = std::make_unique<CargaAgrupadaAguardandoIntegracao>();
        agrupada->SetCargasFilhas({new CargaFilhaAguardandoIntegracao(), new CargaFilhaAguardandoIntegracao()});
        // Four vehicles (the root, two trailers and one trailer's trailer), four for the summary
        // with its three documents, and three for the grouped load: 11 in total.
        EXPECT_EQ(Live(), before + 4 + 4 + 3);

        // Opened just before the summary is reset, so it sees four frees. The other two trees are
        // destroyed at the end of the scope, after the log, which is declared last and so goes
        // first.
        contracts_test::FreeLog log;
        pedido.reset();
        EXPECT_EQ(log.Freed().size(), 4u) << "three documents and the summary";
    }
    EXPECT_EQ(Live(), before);
    // CargaSituacao has no element that holds an object or an object array, so there is nothing
    // for it to free.
    for (const auto& p : CargaSituacao::ClassTypeInfo().Props) EXPECT_FALSE(p.SetObject || p.AddItem) << p.Name;
}

// True when a const T has a callable Status_Specified(). The concept turns a missing method into
// false instead of a compile error, which lets the test state that a type lacks it.
template <class T>
concept HasStatusFlag = requires(const T& t) {
    t.Status_Specified();
};

// Contrasts booking types, which write elements nobody has set, with RetornoBooking, which tracks
// whether Status was set, and then checks the order in which a booking frees its parts.
TEST(CargoRecords, BookingTypesWriteEveryElementInDeclaredOrder) {
    // Booking elements are required: no specified flag to ask.
    static_assert(!HasStatusFlag<Booking>);
    static_assert(HasStatusFlag<RetornoBooking>);

    BookingStatusAir air;
    // Nothing was set on air, yet four names come out. They follow the declaration, not the
    // alphabet: UTCTimeDifference stands before StatusLocation.
    EXPECT_EQ(soap::StoredElements(air),
              (Names{"StatusCode", "StatusDateTime", "UTCTimeDifference", "StatusLocation"}));
    BookingPortageCargoDetails details;
    // The count defaults to zero and is written all the same.
    EXPECT_EQ(details.GetTotalNumberOfPackages(), 0);
    EXPECT_EQ(soap::StoredElements(details), Names{"TotalNumberOfPackages"});
    RetornoBooking retorno;
    // False is a value like any other here: the element is written because it was set, whatever it
    // holds.
    retorno.SetStatus(false);
    EXPECT_EQ(soap::StoredElements(retorno), Names{"Status"});

    // Destroying a booking frees its status, portage and container in that
    // order, each after what it holds.
    auto booking = std::make_unique<Booking>();
    // Raw pointers, because the setters take ownership; the addresses stay at hand for comparison
    // with the log after the objects are gone.
    auto* status = new BookingStatus();
    auto* air2 = new BookingStatusAir();
    status->SetStatusAir(air2);
    auto* portage = new BookingPortage();
    auto* container = new BookingContainer();
    booking->SetStatus(status);
    booking->SetPortage(portage);
    booking->SetContainer(container);
    // Saved before the reset, which leaves booking null.
    const soap::TRemotable* outer = booking.get();
    contracts_test::FreeLog log;
    booking.reset();
    EXPECT_EQ(log.Freed(), (std::vector<const soap::TRemotable*>{air2, status, portage, container, outer}));
}

// The setters run as Status, Mensagem, Objeto, but the elements come out as Mensagem, Objeto,
// Status, so the order of calls has no effect on the output.
TEST(CargoWrappers, ResultWrapperWritesWhatWasSetInWireOrder) {
    RetornoOfProtocolosVQbIXuKl r;
    r.SetStatus(true);
    r.SetMensagem("Carga integrada");
    r.SetObjeto(std::make_unique<WebService_Carga_Protocolos>());
    EXPECT_EQ(soap::StoredElements(r), (Names{"Mensagem", "Objeto", "Status"}));

    RetornoOfboolean b;
    // An untouched wrapper writes nothing. After SetObjeto(false) it writes Objeto, so a payload
    // of false stays distinct from no payload.
    EXPECT_EQ(soap::StoredElements(b), Names{});
    b.SetObjeto(false);
    EXPECT_EQ(soap::StoredElements(b), Names{"Objeto"});
    EXPECT_FALSE(b.GetObjeto());
}

// Ownership runs from wrapper to page to items, so resetting the wrapper has to release all three
// levels.
TEST(CargoWrappers, PagedProtocolsFreeThePageAndItsItems) {
    const auto before = Live();
    auto r = std::make_unique<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU>();
    auto* page = new PaginacaoOfProtocolosVQbIXuKl();
    page->SetItens({new WebService_Carga_Protocolos(), new WebService_Carga_Protocolos()});
    page->SetNumeroTotalDeRegistro(2);
    r->SetObjeto(page);
    // The wrapper, the page and two items.
    EXPECT_EQ(Live(), before + 4);
    r.reset();
    EXPECT_EQ(Live(), before);
}

// Wrappers whose payload is text, an enumeration, a boolean or integers: filling them creates no
// owned objects.
TEST(CargoWrappers, WrappersOfPlainPayloadsOwnNothing) {
    for (const soap::TypeInfo* info : {&RetornoOfArrayOfstringuHEDJ7Dj::ClassTypeInfo(),
                                       &RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX::ClassTypeInfo(),
                                       &RetornoOfboolean::ClassTypeInfo(), &PaginacaoOfint::ClassTypeInfo()}) {
        // Taken anew on each pass, since the filled record of the previous pass is destroyed when
        // its iteration ends.
        const auto before = Live();
        auto filled = contracts_test::Fill(*info, 2);
        EXPECT_TRUE(filled.Owned.empty()) << info->Name;
        // The one extra object is the wrapper itself.
        EXPECT_EQ(Live(), before + 1) << info->Name;
    }
    RetornoOfArrayOfstringuHEDJ7Dj recibos;
    recibos.SetObjeto({"recibo-1", "recibo-2"});
    RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX cancelamento;
    cancelamento.SetObjeto(RetornoSolicitacaoCancelamento::AguardandoAprovacao);
    // An enumeration payload is tracked like the boolean one: just the element that was set is
    // written.
    EXPECT_EQ(soap::StoredElements(cancelamento), Names{"Objeto"});
}

}  // namespace
