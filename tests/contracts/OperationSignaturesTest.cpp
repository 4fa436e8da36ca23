// Every operation of every contract interface, with its parameters in order
// and its result, as the services declare them: the order of the parameters
// is the order of the elements on the wire, so a swap anywhere breaks the
// message a service reads. The table is written from the services' own
// operation lists, not from the contract tables the build reads, so that a
// slip in either shows here. A parameter is `name:Type`, with `:inout` or
// `:out` for one that comes back with the response; an empty result is an
// operation without one.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/RegisterAll.h"
#include "platform/soap/TypeInfo.h"
#include "support/ParamNames.h"

namespace {

// One row of the expected table, matched against one soap::IntfMethodInfo. The fields are plain
// pointers to string literals, so rows are cheap to copy into test parameters and the text
// outlives every test. None of them may be null: intf, operation and params are turned into
// string_view, which reads up to a terminating zero. An absent result or parameter list is written
// as an empty string instead.
struct Signature {
    // Must equal the Name of a soap::TypeInfo in full and in case, since FindInterface compares
    // whole strings: IKVT and IKVTCep are two interfaces, not a name and its prefix. Interfaces
    // that share operation names still need rows of their own, because their types can differ.
    // IdUnidade, for example, is an int in the interface ending in Soap and a string in the ones
    // ending in HttpGet and HttpPost.
    const char* intf;
    // Has to be unique within its interface, because PositionInInterface stops at the first row
    // with this name. The same name under another interface does no harm:
    // SolicitarCancelamentoDoPedido stands under both ICargas and INFe, and each row is counted
    // within its own interface.
    const char* operation;
    // Compared as a whole string with ResultTypeName, suffix included. That matters where names
    // differ only in their ending: in ICTe, BuscarCTePorProtocolo gives RetornoOfCTepIzbOyUQ while
    // BuscarCTePorChave gives RetornoOfCTe_S2VakUsz, and exchanging the two fails the test.
    const char* result;  // empty: the operation returns nothing
    // Long lists are split over several literals that the compiler joins with nothing in between,
    // so each piece but the last has to end in a space. Without it, codigoOrdemServico:int and
    // numeroOrgemServico:string would fuse into one word and the comparison would see one
    // parameter too few. Types keep their dotted prefix, since WebService.Carga.Protocolos and
    // Embarcador.Documentos.Protocolos are different types with the same last part.
    const char* params;  // in order, separated by spaces
};

// Each interface's operations in interface order.
const Signature kSignatures[] = {
    {"ICargas", "GerarEncaixeRetira", "RetornoOfArrayOfProtocolosVQbIXuKl",
     "carregamentoIntegracao:WebService.Carregamento.EncaixeRetira.Carregamento"},
    {"ICargas", "AtualizarPLPeObejtoPostalCorreios", "RetornoOfboolean", "postagensCorreios:ArrayOfPostagemCorreios"},
    {"ICargas", "RecebimentoBooking", "RetornoOfboolean", "booking:Booking"},
    {"ICargas", "SolicitarPreCalculoCarga", "RetornoOfboolean", "cargaIntegracaoPreCalculo:CargaPreCalculoFrete"},
    {"ICargas", "InformarRotaCarga", "RetornoOfboolean", "rotaFrete:CargaRotaFrete"},
    {"ICargas", "IntegrarValePedagioCarga", "RetornoOfboolean", "integracaoValePedagio:WebService.Carga.ValePedagio"},
    {"ICargas", "InformarDadosTransporteCarga", "RetornoOfboolean", "dadosTransporte:DadosTransporte"},
    {"ICargas", "InformarEmbarqueContainer", "RetornoOfboolean", "embarqueContainer:EmbarqueContainer"},
    {"ICargas", "GerarCarregamento", "RetornoOfint", "carregamento:Embarcador.Carga.Carregamento"},
    {"ICargas", "AjustarDatasPedido", "RetornoOfboolean", "ajusteDatasPedido:AjusteDatasPedido"},
    {"ICargas", "CallbackIntegracaoBooking", "RetornoOfboolean", "retornoBooking:RetornoBooking"},
    {"ICargas", "SalvarDocumentoTransporte", "RetornoOfint", "documentoTransporte:DocumentoTransporte"},
    {"ICargas", "AdicionarCargaCompleta", "RetornoOfint", "cargaIntegracaoCompleta:CargaIntegracaoCompleta"},
    {"ICargas", "EnviarCancelamentoCarga", "RetornoOfboolean", "envioCancelamentoCarga:EnvioCancelamentoCarga"},
    {"ICargas", "EnviarCargaDocumentos", "RetornoOfboolean", "cargaDocumentos:CargaDocumentos"},
    {"ICargas", "ConfirmarFrete", "RetornoOfboolean", "protocolo:WebService.Carga.Protocolos"},
    {"ICargas", "InformarSeparacaoMercadoria", "RetornoOfboolean",
     "protocolo:int percentualSeparacao:int separacaoMercadoriaConfirmada:boolean"},
    {"ICargas", "SalvarNavioViagemDirecao", "RetornoOfboolean", "viagem:Embarcador.Carga.Viagem"},
    {"ICargas", "AlterarQuantidadeContainerBooking", "RetornoOfboolean", "novaQuantidade:int numeroBooking:string"},
    {"ICargas", "BuscarCargasPorTransportador", "RetornoOfArrayOfCargaVQbIXuKl", ""},
    {"ICargas", "BuscarCargasPorTransportadorV2", "RetornoOfArrayOfCargaVQbIXuKl",
     "naoRetornarCargasComplementares:boolean"},
    {"ICargas", "ConfirmarIntegracaoCargaTransportador", "RetornoOfstring", "protocolo:int"},
    {"ICargas", "EncerrarCarga", "RetornoOfboolean", "protocoloIntegracaoCarga:int ObservacaoEncerramento:string"},
    {"ICargas", "BuscaTiposDeOperacao", "RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU", "inicio:int limite:int"},
    {"ICargas", "BuscarModelosVeiculares", "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU",
     "inicio:int limite:int"},
    {"ICargas", "BuscarTiposDeCargaEmbarcador", "RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU",
     "inicio:int limite:int"},
    {"ICargas", "ConsultarCargaAtivaPorNumero", "RetornoOfProtocolosVQbIXuKl", "numeroCarga:string"},
    {"ICargas", "AtualizarPedido", "RetornoOfboolean",
     "dadosIntegracao:CargaIntegracao protocoloCarga:int protocoloPedido:int"},
    {"ICargas", "AdicionarCarga", "RetornoOfProtocolosVQbIXuKl", "cargaIntegracao:CargaIntegracao"},
    {"ICargas", "AdicionarAgrupamentoDeCargas", "RetornoOfint", "Agrupador:Agrupador"},
    {"ICargas", "AgruparCargas", "RetornoOfint", "ProtocoloCargas:ArrayOfint"},
    {"ICargas", "AtualizarCarga", "RetornoOfboolean",
     "cargaIntegracao:CargaIntegracao protocolo:WebService.Carga.Protocolos"},
    {"ICargas", "AtualizarValorFrete", "RetornoOfboolean",
     "protocolo:WebService.Carga.Protocolos valorFrete:FreteValor"},
    {"ICargas", "AtualizarStatusPreCarga", "RetornoOfboolean",
     "protocolo:WebService.Carga.Protocolos etapas:ArrayOfAtualizacaoStatusEtapa"},
    {"ICargas", "AtualizarRolagemCarga", "RetornoOfboolean",
     "cargaAtualizacaoRolagem:CargaAtualizacaoRolagem protocolo:WebService.Carga.Protocolos"},
    {"ICargas", "BuscarCarga", "RetornoOfArrayOfCargaIntegracaoVQbIXuKl", "protocolo:WebService.Carga.Protocolos"},
    {"ICargas", "BuscarCargasAgrupadasAguardandoIntegracao",
     "RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl", ""},
    {"ICargas", "ConfirmarIntegracaoCargasAgrupadas", "RetornoOfboolean", "ListaProtocoloCarga:ArrayOfint"},
    {"ICargas", "BuscarSituacaoCarga", "RetornoOfArrayOfCargaSituacaoVQbIXuKl",
     "protocolo:WebService.Carga.Protocolos"},
    {"ICargas", "BuscarDocumentacao", "RetornoOfArrayOfDocumentacaooGuvdyq5",
     "protocolo:Embarcador.Documentos.Protocolos"},
    {"ICargas", "BuscarDocumentacoesPendentesIntegracao", "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU",
     "inicio:int limite:int"},
    {"ICargas", "BuscarCargasPendentesIntegracao", "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU",
     "inicio:int limite:int codigoIntegracaoTipoOperacao:string codigoIntegracaoFilial:string"},
    {"ICargas", "BuscarCargasRedespachoPendenteIntegracao", "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU",
     "inicio:int limite:int"},
    {"ICargas", "AdicionarPedido", "RetornoOfProtocolosVQbIXuKl",
     "protocolo:WebService.Carga.Protocolos cargaIntegracao:CargaIntegracao"},
    {"ICargas", "TransferirPedidoEntreCargas", "RetornoOfboolean",
     "protocoloOriginal:WebService.Carga.Protocolos protocoloFinal:WebService.Carga.Protocolos"},
    {"ICargas", "RemoverPedido", "RetornoOfboolean", "protocolo:WebService.Carga.Protocolos"},
    {"ICargas", "ConfirmarIntegracaoCarga", "RetornoOfboolean", "protocolo:WebService.Carga.Protocolos"},
    {"ICargas", "FecharCarga", "RetornoOfboolean", "protocoloIntegracaoCarga:int"},
    {"ICargas", "AverbarCarga", "RetornoOfboolean",
     "protocoloIntegracaoCarga:int codigoBooking:int numeroBooking:string codigoOrdemServico:int "
     "numeroOrgemServico:string forma:FormaAverbacaoCTE novoValorMercadoria:decimal"},
    {"ICargas", "BloquearCancelamentoCarga", "RetornoOfboolean",
     "protocoloIntegracaoCarga:int codigoBooking:int numeroBooking:string codigoOrdemServico:int "
     "numeroOrgemServico:string"},
    {"ICargas", "InformarSinitroAvariaCarga", "RetornoOfboolean",
     "protocoloIntegracaoCarga:int codigoBooking:int numeroBooking:string codigoOrdemServico:int "
     "numeroOrgemServico:string chaveCTe:string"},
    {"ICargas", "BuscarCargasAguardandoConfirmacaoCancelamento", "RetornoOfPaginacaoOfint51p1vPsU",
     "inicio:int limite:int"},
    {"ICargas", "ConfirmarRecebimentoCancelamentoCarga", "RetornoOfboolean", "protocoloIntegracaoCarga:int"},
    {"ICargas", "SolicitarCancelamentoDaCarga", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX",
     "protocoloIntegracaoCarga:int motivoDoCancelamento:string usuarioERPSolicitouCancelamento:string"},
    {"ICargas", "SolicitarCancelamentoDosDocumentosDaCarga", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX",
     "protocoloIntegracaoCarga:int motivoDoCancelamento:string usuarioERPSolicitouCancelamento:string"},
    {"ICargas", "SolicitarCancelamentoDoPedido", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX",
     "protocoloIntegracaoPedido:int motivoDoCancelamento:string"},
    {"ICargas", "ConsultarDetalhesCancelamentoDaCarga", "RetornoOfCargaCancelamentoVQbIXuKl",
     "protocoloIntegracaoCarga:int"},
    {"ICargas", "ConsultarDetalhesCancelamentoDocumentosDaCarga", "RetornoOfCargaCancelamentoVQbIXuKl",
     "protocoloIntegracaoCarga:int"},
    {"ICargas", "ConsultarRateioFreteProdutos", "RetornoOfArrayOfRateioFreteProdutoknUzgH84",
     "protocolo:WebService.Carga.Protocolos"},
    {"ICargas", "BuscarCargaPorCodigosIntegracao", "RetornoOfArrayOfCargaIntegracaoVQbIXuKl",
     "codigosIntegracao:CodigosIntegracao"},
    {"ICargas", "BuscarResumoCargaPorCodigosIntegracao", "RetornoOfCargapqvO6z3K",
     "codigosIntegracao:CodigosIntegracao"},
    {"ICargas", "BuscarCarregamentoEmMontagemPendenteIntegracao", "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU",
     "inicio:int limite:int"},
    {"ICargas", "BuscarCarregamentosPendentesIntegracao", "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU",
     "inicio:int limite:int"},
    {"ICargas", "BuscarPreCarga", "RetornoOfCarregamentoPreCargaYCIsJlsP", "protocoloPreCarga:int"},
    {"ICargas", "ConfirmarIntegracaoCarregamento", "RetornoOfboolean", "protocolo:int"},
    {"ICargas", "ConfirmarIntegracaoCarregamentoEmMontagem", "RetornoOfboolean", "protocolo:int"},
    {"ICargas", "VincularCargas", "RetornoOfboolean", "protocolos:WebService.Carga.ArrayOfProtocolos"},
    {"ICargas", "BloquearCargaFilaCarregamento", "RetornoOfboolean", "protocolo:int"},
    {"ICargas", "LiberarCargaFilaCarregamento", "RetornoOfboolean", "protocolo:int"},
    {"ICargas", "LiberarEmissaoSemNFe", "RetornoOfboolean", "protocoloIntegracaoCarga:int"},
    {"ICargas", "SolicitarEnvioEmailDocumentosDaCarga", "RetornoOfboolean",
     "protocoloIntegracaoCarga:int emails:string"},
    {"ICargas", "ConfirmarImpressaoCarga", "RetornoOfboolean", "protocolo:int"},
    {"ICargas", "ConfirmarIntegracaoCargaComCanhotosDigitalizados", "RetornoOfboolean", "protocolo:int"},
    {"ICargas", "AlterarNumeroCarga", "RetornoOfboolean", "protocoloCarga:int numeroCarga:string"},
    {"ICargas", "RemoverOutrosNumerosCarga", "RetornoOfboolean", "protocoloCarga:int numeroCarga:string"},
    {"ICargas", "ConsultarCargaPedido", "RetornoOfboolean", "protocoloPedido:int"},
    {"ICargas", "InformarInicioViagemCarga", "RetornoOfboolean", "protocoloCarga:int dataHora:string"},
    {"ICargas", "BuscarCargasCanceladasPorTransportador", "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm", ""},
    {"ICargas", "ConfirmarIntegracaoCancelamentoTransportador", "RetornoOfstring", "protocolo:int"},
    {"ICargas", "BuscarDiarioBordo", "RetornoOfstring", "protocoloCarga:int"},
    {"ICargas", "AlterarPedido", "RetornoOfboolean", "alteracaoPedido:AlteracaoPedido"},
    {"ICargas", "AtualizarModeloVeicularCarga", "RetornoOfboolean",
     "modeloVeicular:ModeloVeicular protocolo:WebService.Carga.Protocolos"},
    {"ICargas", "BuscarReciboValePedagio", "RetornoOfstring", "protocoloCarga:int"},
    {"ICargas", "BuscarListaReciboValePedagio", "RetornoOfArrayOfstringuHEDJ7Dj", "protocoloCarga:int"},
    {"ICargas", "BuscarDocumentoCIOT", "RetornoOfstring", "protocoloCarga:int"},
    {"ICargas", "ConsultarAlteracoesPedidosFinalizadas", "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU",
     "inicio:int limite:int"},
    {"ICargas", "BuscarCargasComCanhotosDigitalizados", "RetornoOfPaginacaoOfint51p1vPsU", "inicio:int limite:int"},
    {"ICargas", "CriarFaixaTemperatura", "RetornoOfboolean",
     "codigoIntegracao:string descricao:string faixaInicial:decimal faixaFinal:decimal"},
    {"ICargas", "AtualizarFaixaTemperatura", "RetornoOfboolean",
     "codigoIntegracao:string descricao:string faixaInicial:decimal faixaFinal:decimal"},
    {"ICargas", "BuscarEDINotfisCargas", "RetornoOfArrayOfEDINotfisYCIsJlsP", "dataHoraInicio:string"},
    {"ICargas", "BuscarAgrupamentoCarga", "RetornoOfAgrupamentoCargaYCIsJlsP", "protocoloCarga:int"},
    {"ICargas", "ConfirmarConsultaAlteracoesPedidosFinalizadas", "RetornoOfboolean",
     "protocolosIntegracaoPedido:ArrayOfint"},
    {"ICargas", "BuscarCargaPedidoDestinado", "RetornoOfArrayOfCargaVQbIXuKl", ""},
    {"ICargas", "BuscarDetalhesValePedagio", "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU", "protocoloCarga:int"},
    {"ICargas", "ConfirmarIntegracaoCargaPedidoDestinado", "RetornoOfboolean", "protocolo:int"},
    {"ICargas", "DisponibilizarCargaPedidosDestinadoParaSeparacao", "RetornoOfboolean",
     "pedidos:WebService.Carga.ArrayOfPedido"},
    {"ICargas", "BuscarCargaPorTransportador", "RetornoOfCargaVQbIXuKl", "protocoloCarga:int"},
    {"ICargas", "SalvarProduto", "RetornoOfboolean", "produto:Embarcador.Pedido.Produto"},
    {"ICargas", "IniciarViagem", "RetornoOfboolean", "chaveCTe:string dataInicioViagem:string nomeEmpurrador:string"},
    {"ICargas", "FinalizarViagem", "RetornoOfboolean", "chaveCTe:string dataFinalViagem:string"},
    {"ICargas", "AtualizarPrevisaoEntrega", "RetornoOfboolean", "chaveCTe:string dataPrevisaoEntrega:string"},
    {"INFe", "BuscarNotasFiscaisVinculadas", "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU",
     "protocoloCarga:int protocoloPedido:int chaveCTe:string inicio:int limite:int"},
    {"INFe", "EnviarStreamImagemCanhoto", "RetornoOfstring", "imagem:StreamBody"},
    {"INFe", "EnviarImagemCanhotoLeituraOCR", "RetornoOfboolean", "usuario:int tokenImagem:string"},
    {"INFe", "EnviarImagemCanhoto", "RetornoOfboolean",
     "latitude:string longitude:string usuario:int canhoto:int tokenImagem:string "
     "dataEntregaNotaCliente:dateTime chaveNFe:string numeroNota:int serieNota:int "
     "cnpjCpfEmissor:string"},
    {"INFe", "BuscarCargasAguardandoNotasFiscais", "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU",
     "inicio:int limite:int codigoTipoOperacao:string"},
    {"INFe", "ConfirmarRecebimentoCargaAguardandoNotasFiscais", "RetornoOfboolean",
     "protocolo:WebService.Carga.Protocolos"},
    {"INFe", "EnviarArquivoXMLNFe", "RetornoOfstring", "arquivo:StreamBody"},
    {"INFe", "IntegrarNotasFiscais", "RetornoOfboolean",
     "protocolo:WebService.Carga.Protocolos TokensXMLNotasFiscais:ArrayOfTokenNF"},
    {"INFe", "IntegrarNotasFiscaisComAverbacaoeValePedagio", "RetornoOfboolean",
     "protocolo:WebService.Carga.Protocolos TokensXMLNotasFiscais:ArrayOfTokenNF Averbacao:Averbacao "
     "ValePedagio:MDFe.ValePedagio"},
    {"INFe", "IntegrarNotaFiscal", "RetornoOfint", "tokenXML:TokenNF"},
    {"INFe", "InformarCancelamentoNotaFiscal", "RetornoOfboolean", "protocoloNFe:int"},
    {"INFe", "IntegrarNotaFiscalPorPedido", "RetornoOfboolean",
     "Pedido:WebService.Carga.Pedido TokenXMLNotaFiscal:TokenNF"},
    {"INFe", "SolicitarNotasFiscais", "RetornoOfboolean", "protocoloCarga:int"},
    {"INFe", "BuscarCanhotosAvulsos", "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU",
     "protocoloIntegracaoCarga:int inicio:int limite:int"},
    {"INFe", "BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario",
     "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU", "inicio:int limite:int"},
    {"INFe", "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario", "RetornoOfboolean",
     "protocoloNFe:int"},
    {"INFe", "ExcluirNotaFiscalPorChave", "RetornoOfboolean", "protocolo:WebService.Carga.Protocolos chaveNFe:string"},
    {"INFe", "ExcluirNotaFiscal", "RetornoOfboolean", "protocolo:WebService.Carga.Protocolos protocoloNotaFiscal:int"},
    {"INFe", "RemoverNotaFiscal", "RetornoOfboolean", "notaFiscal:WebService.Carga.NotaFiscal"},
    {"INFe", "InformarNotasFiscaisPorNumeroControle", "RetornoOfboolean",
     "notasFiscais:Embarcador.NFe.ArrayOfNotaFiscal NumeroControle:string"},
    {"INFe", "InformarDadosContabeisNotaFiscal", "RetornoOfboolean", "notasFiscais:Embarcador.NFe.ArrayOfNotaFiscal"},
    {"INFe", "IntegrarDadosNotasFiscais", "RetornoOfboolean",
     "protocolo:WebService.Carga.Protocolos notasFiscais:Embarcador.NFe.ArrayOfNotaFiscal"},
    {"INFe", "EnviarStreamImagemOcorrencia", "RetornoOfstring", "imagem:StreamBody"},
    {"INFe", "EnviarDigitalizacaoCanhoto", "RetornoOfboolean", "canhotoIntegracao:Canhoto"},
    {"INFe", "EnviarImagemOcorrencia", "RetornoOfboolean", "usuario:int ocorrencia:int tokenImagem:string"},
    {"INFe", "BuscarCanhotosNotasFiscaisDigitalizados", "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU",
     "inicio:int limite:int"},
    {"INFe", "ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais", "RetornoOfboolean", "protocolo:int"},
    {"INFe", "BuscarCanhoto", "RetornoOfCanhotoNotaFiscal6G1AQy_Sx", "protocolo:int"},
    {"INFe", "BuscarCanhotoPorChaveNFe", "RetornoOfCanhotoNotaFiscal6G1AQy_Sx", "chaveNFe:string"},
    {"INFe", "SolicitarCancelamentoDoPedido", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX",
     "protocoloIntegracaoPedido:int motivoDoCancelamento:string"},
    {"INFe", "EnvioNFeColeta", "RetornoOfboolean",
     "numeroOS:string numeroContainer:string taraContainer:decimal listaLacres:ArrayOfstring "
     "listaChaves:ArrayOfstring"},
    {"INFe", "BuscarNotasPorNumeroCarga", "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU",
     "numerosCarga:ArrayOfstring dataCriacaoCargaInicial:string dataCriacaoCargaFinal:string "
     "codigoIntegracaoFilial:string destinatario:string codigoTipoOperacao:string"},
    {"INFe", "EnviarXMLNotaFiscal", "RetornoOfstring", "arquivo:StreamBody"},
    {"INFe", "VincularNotaFiscal", "RetornoOfboolean",
     "protocolo:WebService.Carga.Protocolos listaNotasFiscaisChaves:ArrayOfNotaFiscalChave"},
    {"ICTe", "BuscarAverbacaoCTes", "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU",
     "protocolo:WebService.Carga.Protocolos tipoDocumentoRetorno:TipoDocumentoRetorno inicio:int "
     "limite:int"},
    {"ICTe", "BuscarCTes", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
     "protocolo:WebService.Carga.Protocolos tipoDocumentoRetorno:TipoDocumentoRetorno inicio:int "
     "limite:int"},
    {"ICTe", "BuscarCTesTk", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
     "protocolo:WebService.Carga.Protocolos tipoDocumentoRetorno:TipoDocumentoRetorno token:string "
     "inicio:int limite:int"},
    {"ICTe", "BuscarCTesPorCarga", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
     "protocoloIntegracaoCarga:int tipoDocumentoRetorno:TipoDocumentoRetorno inicio:int limite:int"},
    {"ICTe", "BuscarCTesPorOcorrencia", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
     "protocoloIntegracaoOcorrencia:int tipoDocumentoRetorno:TipoDocumentoRetorno inicio:int "
     "limite:int"},
    {"ICTe", "BuscarCTesPorBoleto", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
     "nossoNumeroBoleto:string numeroBanco:string tipoDocumentoRetorno:TipoDocumentoRetorno inicio:int "
     "limite:int"},
    {"ICTe", "BuscarCTesPorPeriodo", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
     "dataInicial:string dataFinal:string tipoDocumentoRetorno:TipoDocumentoRetorno inicio:int "
     "limite:int codigoTipoOperacao:string situacao:string"},
    {"ICTe", "BuscarCTesPorPeriodoTk", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
     "dataInicial:string dataFinal:string tipoDocumentoRetorno:TipoDocumentoRetorno inicio:int "
     "limite:int codigoTipoOperacao:string situacao:string token:string"},
    {"ICTe", "BuscarCTesComplementaresAguardandoIntegracao", "RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU",
     "tipoDocumentoRetorno:TipoDocumentoRetorno codificarUTF8:string inicio:int limite:int"},
    {"ICTe", "ConfirmarIntegracaoCTeComplementar", "RetornoOfboolean", "protocoloCTe:int"},
    {"ICTe", "GerarCCe", "RetornoOfboolean", "camposCCe:CamposCCe protocoloCTe:int"},
    {"ICTe", "EnviarCCe", "RetornoOfboolean", "cce:CCe"},
    {"ICTe", "ConfirmarRecebimentoCancelamentoCTeComplementar", "RetornoOfboolean", "protocoloCTe:int"},
    {"ICTe", "BuscarCTePorProtocolo", "RetornoOfCTepIzbOyUQ",
     "protocoloCTe:int tipoDocumentoRetorno:TipoDocumentoRetorno"},
    {"ICTe", "InformarPrevisaoPagamentoCTe", "RetornoOfboolean",
     "protocoloCTe:int dataPrevisaoPagamento:string observacao:string"},
    {"ICTe", "ConfirmarPagamentoCTe", "RetornoOfboolean", "protocoloCTe:int dataPagamento:string observacao:string"},
    {"ICTe", "BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta", "RetornoOfPaginacaoOfint51p1vPsU",
     "inicio:int limite:int"},
    {"ICTe", "BuscarTitulosPorPeriodo", "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU",
     "inicio:int limite:int dataInicial:string dataFinal:string"},
    {"ICTe", "BuscarCTeCanceladoPorProtocolo", "RetornoOfCTepIzbOyUQ", "protocoloCTe:int statusCTe:string"},
    {"ICTe", "ConfirmarConsultaCTeCancelado", "RetornoOfboolean", "protocoloCTe:int"},
    {"ICTe", "BuscarOutrosDocsPorPeriodo", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
     "dataInicial:string dataFinal:string tipoDocumentoRetorno:TipoDocumentoRetorno inicio:int "
     "limite:int"},
    {"ICTe", "BuscarFaturaCTes", "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU",
     "protocolo:WebService.Carga.Protocolos tipoDocumentoRetorno:TipoDocumentoRetorno inicio:int "
     "limite:int"},
    {"ICTe", "QuitarTituloCTe", "RetornoOfboolean",
     "codigoTitulo:int dataPagamento:string observacao:string valorAcrescimo:decimal "
     "valorDesconto:decimal"},
    {"ICTe", "BuscarFaturasCTePorProtocolo", "RetornoOfFaturasCTepIzbOyUQ", "protocoloCTe:int"},
    {"ICTe", "BuscarNotaFiscal", "RetornoOfDocumentosCTepIzbOyUQ", "chaveNFe:string"},
    {"ICTe", "BuscarCTesFaturadosPendenteDeIntegracao", "RetornoOfPaginacaoOfint51p1vPsU", "inicio:int limite:int"},
    {"ICTe", "ConfirmarIntegracaoCTeFaturado", "RetornoOfboolean", "protocoloCTe:int"},
    {"ICTe", "VerificarSituacaoCTe", "RetornoOfArrayOfSituacaoCTepIzbOyUQ", "chavesCTe:ArrayOfstring"},
    {"ICTe", "EnviarArquivoXMLCTe", "RetornoOfstring", "arquivo:StreamBody"},
    {"ICTe", "AnularCTe", "RetornoOfboolean",
     "protocoloCTe:int dataEventoDesacordo:string valorCTeSustituicao:decimal cnpjTomador:string "
     "observacaoCTeAnulacao:string observacaoCTeSustituicao:string"},
    {"ICTe", "IntegrarDadosCTesAnteriores", "RetornoOfboolean",
     "protocolo:WebService.Carga.Protocolos Ctes:Embarcador.CTe.ArrayOfCTe"},
    {"ICTe", "IntegrarCTesAnteriores", "RetornoOfboolean",
     "protocolo:WebService.Carga.Protocolos TokensXMLCtes:ArrayOfTokenCte"},
    {"ICTe", "ReemitirCTesRejeitados", "RetornoOfboolean", "protocoloCarga:int"},
    {"ICTe", "RetornarIntegracaoPagamento", "RetornoOfboolean",
     "retornoIntegracaoPagamento:RetornoIntegracaoPagamento"},
    {"ICTe", "BuscarCTePorChave", "RetornoOfCTe_S2VakUsz", "chaveCTe:string"},
    {"ICTe", "EnviarCTeAnterior", "RetornoOfboolean",
     "cte:Embarcador.CTe.CTe numeroCarga:string numeroBooking:string numeroOS:string"},
    {"ICTe", "EnviarDadosAverbacao", "RetornoOfboolean",
     "dadosAverbacao:DadosAverbacao numeroCarga:string numeroBooking:string numeroOS:string"},
    {"ICTe", "BuscarDadosAverbacao", "RetornoOfArrayOfDadosAverbacao_S2VakUsz", "chaveCTe:string"},
    {"ICTe", "SalvarDadosDoMercante", "RetornoOfboolean", "dadosDoMercante:DadosDoMercante"},
    {"ICTe", "IntegrarDadosCTeAnteriores", "RetornoOfboolean", "dadosCtes:DadosCTes"},
    {"ICTe", "RealizarAnulacaoGerencial", "RetornoOfboolean", "requestAnulacao:RequestAnulacaoGerencial"},
    {"ICTe", "EnviarCTe", "RetornoOfboolean", "cte:Embarcador.CTe.CTe protocoloCarga:int"},
    {"IMDFe", "BuscarMDFes", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU",
     "protocoloIntegracaoCarga:int tipoDocumentoRetorno:TipoDocumentoRetorno inicio:int limite:int"},
    {"IMDFe", "BuscarMDFesPorCarga", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU",
     "protocoloIntegracaoCarga:int tipoDocumentoRetorno:TipoDocumentoRetorno inicio:int limite:int"},
    {"IMDFe", "BuscarMDFesPorPeriodo", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU",
     "dataInicial:string dataFinal:string tipoDocumentoRetorno:TipoDocumentoRetorno inicio:int "
     "limite:int"},
    {"IMDFe", "BuscarMDFePorProtocolo", "RetornoOfMDFeUBGeyIFJ",
     "protocoloMDFe:int tipoDocumentoRetorno:TipoDocumentoRetorno"},
    {"IMDFe", "SolicitarEncerramentoMDFePorChaveCTe", "RetornoOfboolean", "chaveCTe:string"},
    {"IMDFe", "EnviarArquivoXMLMDFe", "RetornoOfstring", "arquivo:StreamBody"},
    {"IMDFe", "ConsultaStatusMDFePorChaveCTe", "RetornoOfStatusMDFeCgwIm_SdB", "chaveCTe:string"},
    {"IMDFe", "SolicitarEmissaoMDFe", "RetornoOfProtocoloMDFeManualUBGeyIFJ", "mdfeManual:MDFeManual"},
    {"IMDFe", "BuscarMDFesPorMDFeManual", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU",
     "protocoloIntegracaoMDFeManual:int tipoDocumentoRetorno:TipoDocumentoRetorno inicio:int "
     "limite:int"},
    {"IMDFe", "EnviarMDFeAquaviario", "RetornoOfboolean", "mdfeAquaviario:MDFeAquaviario"},
    {"IMDFe", "AtualizarSituacaoMDFeAquaviario", "RetornoOfboolean",
     "chaveMDFe:string statusMDFe:StatusMDFe protocolo:string dataEvento:dateTime "
     "mensagemRetornoSefaz:string motivo:string"},
    {"ISMP", "InsereSMP", "RetornoInsereSMP", "token:int smp:SMPModeloIntegracao"},
    {"ISMP", "BuscaSMP", "RetornoBuscaSMP", "token:int buscaSMPModeloIntegracao:BuscaSMPModeloIntegracao"},
    {"ISMP", "BuscaListaSMP", "RetornoBuscaListaSMP", "token:int"},
    {"ISMP", "CancelaSMP", "RetornoCancelaSMP", "token:int cancelaSMPModeloIntegracao:CancelaSMPModeloIntegracao"},
    {"ISMP", "InserePontoSMP", "RetornoInserePontoSMP",
     "token:int listPontoSMP:ArrayOfSMPPontoModeloIntegracao idSMP:long"},
    {"ISMP", "FinalizaSMP", "RetornoFinalizaSMP", "token:int finalizaSMPModeloIntegracao:FinalizaSMPModeloIntegracao"},
    {"ISMP", "BuscaTiposCarga", "RetornoBuscaTiposCarga",
     "token:int buscaTiposCargaModeloIntegracao:BuscaTiposCargaModeloIntegracao"},
    {"ISMP", "BuscaTipoCarga", "RetornoBuscaTipoCarga",
     "token:int buscaTipoCargaModeloIntegracao:BuscaTipoCargaModeloIntegracao"},
    {"ISMP", "BuscaSMPPlanoViagem", "RetornoBuscaSMPPlanoViagem",
     "token:int buscaSMPPlanoViagem:BuscaSMPPlanoViagemModeloIntegracao"},
    {"ISMP", "AtualizaPreSMPCarregamento", "RetornoAtualizaPreSMPCarregamento",
     "token:int preSMPModeloIntegracao:PreSMPCarregamentoModeloIntegracao"},
    {"ISMP", "ReprogramaSMP", "RetornoReprogramaSMP",
     "token:int reprogramacaoModeloIntegracao:ReprogramaSMPModeloIntegracao"},
    {"ISMP", "InserePreSMP", "RetornoInserePreSMP", "token:int preSMP:PreSMPModeloIntegracao"},
    {"SiviraFullWebServiceSoap", "sgrImportarProgramacao", "sgrAdicionarProgramacaoResult",
     "Login:string Senha:string CNPJUnidade:string IdUnidade:int programacao:programacao"},
    {"SiviraFullWebServiceSoap", "sgrAdicionarProgramacao", "sgrAdicionarProgramacaoResult",
     "Login:string Senha:string CNPJUnidade:string IdUnidade:int programacao:programacao"},
    {"SiviraFullWebServiceSoap", "sgrCancelaProgramacao", "sgrCancelaProgramacaoResult",
     "Login:string Senha:string CNPJUnidade:string IdUnidade:int cdProgramacao:string "
     "cdMotivoCancelaProg:string dsDetalhamentoCancela:string dsEmail:string"},
    {"SiviraFullWebServiceSoap", "sgrEditarProgramacao", "sgrEditarProgramacaoResult",
     "Login:string Senha:string CNPJUnidade:string IdUnidade:int programacao:programacao"},
    {"SiviraFullWebServiceSoap", "sgrRetornaReservasCliente", "sgrRetornaReservasClienteResult",
     "Login:string Senha:string CNPJUnidade:string IdUnidade:int dtInicial:dateTime dtFinal:dateTime"},
    {"SiviraFullWebServiceSoap", "Autenticar", "Retorno", "Login:string Senha:string"},
    {"SiviraFullWebServiceSoap", "ImportarViagem", "Retorno", "Login:string Senha:string Viagem:Ravex.Viagem"},
    {"SiviraFullWebServiceSoap", "ImportarVendedor", "Retorno", "Login:string Senha:string Vendedor:Ravex.Pessoa"},
    {"SiviraFullWebServiceSoap", "ImportarGerente", "Retorno", "Login:string Senha:string Gerente:Ravex.Pessoa"},
    {"SiviraFullWebServiceSoap", "ImportarSupervisor", "Retorno", "Login:string Senha:string Supervisor:Ravex.Pessoa"},
    {"SiviraFullWebServiceSoap", "ImportarPromotor", "Retorno", "Login:string Senha:string Promotor:Ravex.Pessoa"},
    {"SiviraFullWebServiceSoap", "ImportarMotorista", "Retorno", "Login:string Senha:string Motorista:Ravex.Motorista"},
    {"SiviraFullWebServiceSoap", "GravarLog", "", "Login:string Senha:string Texto:string Arquivo:string"},
    {"SiviraFullWebServiceSoap", "ImportarCliente", "Retorno", "Login:string Senha:string Cliente:Ravex.Cliente"},
    {"SiviraFullWebServiceSoap", "ImportarTransportadora", "Retorno",
     "Login:string Senha:string Transportadora:Transportadora"},
    {"SiviraFullWebServiceSoap", "ImportarProduto", "Retorno", "Login:string Senha:string Produto:Ravex.Produto"},
    {"SiviraFullWebServiceSoap", "RetornarViagemDevolucao", "ArrayOfRetornoDevolucao",
     "Login:string Senha:string CNPJEmissor:string viagemFechadas:boolean viagensCanceladas:boolean "
     "periodoHoras:int"},
    {"SiviraFullWebServiceSoap", "CancelarViagem", "Retorno",
     "Login:string Senha:string IdViagem:int Identificador:string Cnpj:string Anomalia:string"},
    {"SiviraFullWebServiceSoap", "ConsultaIndicadores", "ArrayOfIndicadores",
     "Login:string Senha:string IdUnidade:int TipoRetorno:string CNPJTransportadora:string "
     "InicioPeriodo:dateTime FimPeriodo:dateTime"},
    {"SiviraFullWebServiceSoap", "ImportarRoteiroViagem", "Retorno", "Login:string Senha:string Roteiro:RoteiroViagem"},
    {"SiviraFullWebServiceSoap", "RetornarAnomalias", "ArrayOfAnomalia",
     "Login:string Senha:string CNPJEmissor:string viagemFechadas:boolean viagensCanceladas:boolean "
     "periodoHoras:int"},
    {"SiviraFullWebServiceSoap", "RetornarNFsEntregues", "ArrayOfNotaEntregue",
     "Login:string Senha:string CNPJEmissor:string viagemFechadas:boolean periodoHoras:int"},
    {"SiviraFullWebServiceSoap", "RetornarStatusVeiculo", "StatusVeiculo", "Login:string Senha:string Placa:string"},
    {"SiviraFullWebServiceSoap", "ConsultarPlacaDisponivel", "StatusVeiculo", "Login:string Senha:string Placa:string"},
    {"SiviraFullWebServiceSoap", "ImportarViagemFaturada", "Retorno", "Login:string Senha:string Viagem:Ravex.Viagem"},
    {"SiviraFullWebServiceSoap", "ImportarViagemPlanejada", "Retorno",
     "Login:string Senha:string ViagemPlanejada:ViagemPlanejada"},
    {"SiviraFullWebServiceSoap", "CancelarViagemPlanejada", "Retorno",
     "Login:string Senha:string IdViagem:int Identificador:string Anomalia:string"},
    {"SiviraFullWebServiceHttpGet", "sgrCancelaProgramacao", "sgrCancelaProgramacaoResult",
     "Login:string Senha:string CNPJUnidade:string IdUnidade:string cdProgramacao:string "
     "cdMotivoCancelaProg:string dsDetalhamentoCancela:string dsEmail:string"},
    {"SiviraFullWebServiceHttpGet", "sgrRetornaReservasCliente", "sgrRetornaReservasClienteResult",
     "Login:string Senha:string CNPJUnidade:string IdUnidade:string dtInicial:string dtFinal:string"},
    {"SiviraFullWebServiceHttpGet", "Autenticar", "Retorno", "Login:string Senha:string"},
    {"SiviraFullWebServiceHttpGet", "GravarLog", "", "Login:string Senha:string Texto:string Arquivo:string"},
    {"SiviraFullWebServiceHttpGet", "RetornarViagemDevolucao", "ArrayOfRetornoDevolucao",
     "Login:string Senha:string CNPJEmissor:string viagemFechadas:string viagensCanceladas:string "
     "periodoHoras:string"},
    {"SiviraFullWebServiceHttpGet", "CancelarViagem", "Retorno",
     "Login:string Senha:string IdViagem:string Identificador:string Cnpj:string Anomalia:string"},
    {"SiviraFullWebServiceHttpGet", "RetornarAnomalias", "ArrayOfAnomalia",
     "Login:string Senha:string CNPJEmissor:string viagemFechadas:string viagensCanceladas:string "
     "periodoHoras:string"},
    {"SiviraFullWebServiceHttpGet", "RetornarNFsEntregues", "ArrayOfNotaEntregue",
     "Login:string Senha:string CNPJEmissor:string viagemFechadas:string periodoHoras:string"},
    {"SiviraFullWebServiceHttpGet", "RetornarStatusVeiculo", "StatusVeiculo", "Login:string Senha:string Placa:string"},
    {"SiviraFullWebServiceHttpGet", "ConsultarPlacaDisponivel", "StatusVeiculo",
     "Login:string Senha:string Placa:string"},
    {"SiviraFullWebServiceHttpGet", "CancelarViagemPlanejada", "Retorno",
     "Login:string Senha:string IdViagem:string Identificador:string Anomalia:string"},
    {"SiviraFullWebServiceHttpPost", "sgrCancelaProgramacao", "sgrCancelaProgramacaoResult",
     "Login:string Senha:string CNPJUnidade:string IdUnidade:string cdProgramacao:string "
     "cdMotivoCancelaProg:string dsDetalhamentoCancela:string dsEmail:string"},
    {"SiviraFullWebServiceHttpPost", "sgrRetornaReservasCliente", "sgrRetornaReservasClienteResult",
     "Login:string Senha:string CNPJUnidade:string IdUnidade:string dtInicial:string dtFinal:string"},
    {"SiviraFullWebServiceHttpPost", "Autenticar", "Retorno", "Login:string Senha:string"},
    {"SiviraFullWebServiceHttpPost", "GravarLog", "", "Login:string Senha:string Texto:string Arquivo:string"},
    {"SiviraFullWebServiceHttpPost", "RetornarViagemDevolucao", "ArrayOfRetornoDevolucao",
     "Login:string Senha:string CNPJEmissor:string viagemFechadas:string viagensCanceladas:string "
     "periodoHoras:string"},
    {"SiviraFullWebServiceHttpPost", "CancelarViagem", "Retorno",
     "Login:string Senha:string IdViagem:string Identificador:string Cnpj:string Anomalia:string"},
    {"SiviraFullWebServiceHttpPost", "RetornarAnomalias", "ArrayOfAnomalia",
     "Login:string Senha:string CNPJEmissor:string viagemFechadas:string viagensCanceladas:string "
     "periodoHoras:string"},
    {"SiviraFullWebServiceHttpPost", "RetornarNFsEntregues", "ArrayOfNotaEntregue",
     "Login:string Senha:string CNPJEmissor:string viagemFechadas:string periodoHoras:string"},
    {"SiviraFullWebServiceHttpPost", "RetornarStatusVeiculo", "StatusVeiculo",
     "Login:string Senha:string Placa:string"},
    {"SiviraFullWebServiceHttpPost", "ConsultarPlacaDisponivel", "StatusVeiculo",
     "Login:string Senha:string Placa:string"},
    {"SiviraFullWebServiceHttpPost", "CancelarViagemPlanejada", "Retorno",
     "Login:string Senha:string IdViagem:string Identificador:string Anomalia:string"},
    {"WSTransacional", "execute", "responseTO", "arg0:requestTO"},
    {"InvoiceCareServicesSoap", "ObterDadosNFe", "ObterDadosNFeResult",
     "userName:string Password:string chaveNFe:string"},
    {"InvoiceCareServicesSoap", "ObterListagemNFe", "ObterListagemNFeResult",
     "userName:string Password:string tipoNfe:int PeriodoMesAno:string"},
    {"VisiLog_Rotas_PRO_WSSoap", "getRotas", "string",
     "SeacAut:string Lote:string status:string codRota:string date:string"},
    {"VisiLog_Rotas_PRO_WSSoap", "deletePedidosLote", "string", "SeacAut:string Lote:string Justificativa:string"},
    {"VisiLog_Rotas_PRO_WSSoap", "getRotasPer", "string",
     "SeacAut:string Lote:string status:string codRota:string dateI:string dateF:string"},
    {"LeitorCarnesWS", "xml", "string", "xml:string codigoEmpresa:string senha:string"},
    {"IKVT", "AS_ApplyUpdates", "anyType",
     "ProviderName:string Delta:anyType MaxErrors:int OwnerData:anyType:inout ErrorCount:int:out"},
    {"IKVT", "AS_GetRecords", "anyType",
     "ProviderName:string Count:int Options:int CommandText:string Params:anyType:inout "
     "OwnerData:anyType:inout RecsOut:int:out"},
    {"IKVT", "AS_DataRequest", "anyType", "ProviderName:string Data:anyType"},
    {"IKVT", "AS_GetProviderNames", "anyType", ""},
    {"IKVT", "AS_GetParams", "anyType", "ProviderName:string OwnerData:anyType:inout"},
    {"IKVT", "AS_RowRequest", "anyType", "ProviderName:string Row:anyType RequestType:int OwnerData:anyType:inout"},
    {"IKVT", "AS_Execute", "", "ProviderName:string CommandText:string Params:anyType:inout OwnerData:anyType:inout"},
    {"IKVT", "XmlArmazenado", "unsignedByte", "grupo:string chave:string"},
    {"IKVT", "ConsultaNotasDestinadas", "NFeStructArray",
     "grupo:string cnpj:string datainicial:string datafinal:string limit:int customwhere:string"},
    {"IKVTCep", "AS_ApplyUpdates", "anyType",
     "ProviderName:string Delta:anyType MaxErrors:int OwnerData:anyType:inout ErrorCount:int:out"},
    {"IKVTCep", "AS_GetRecords", "anyType",
     "ProviderName:string Count:int Options:int CommandText:string Params:anyType:inout "
     "OwnerData:anyType:inout RecsOut:int:out"},
    {"IKVTCep", "AS_DataRequest", "anyType", "ProviderName:string Data:anyType"},
    {"IKVTCep", "AS_GetProviderNames", "anyType", ""},
    {"IKVTCep", "AS_GetParams", "anyType", "ProviderName:string OwnerData:anyType:inout"},
    {"IKVTCep", "AS_RowRequest", "anyType", "ProviderName:string Row:anyType RequestType:int OwnerData:anyType:inout"},
    {"IKVTCep", "AS_Execute", "",
     "ProviderName:string CommandText:string Params:anyType:inout OwnerData:anyType:inout"},
    {"IKVTCep", "ConsultaCep", "CepStructArray", "pHashAut:string cep:string pInfo:string"},
    {"IKVTCep", "ConsultaEndereco", "CepStructArray",
     "pHashAut:string endereco:string bairro:string nome_munic:string uf:string limit:int pInfo:string"},
    {"ATMWebSvrPortType", "averbaCTe", "string", "usuario:string senha:string codatm:string xmlCTe:string"},
    {"ATMWebSvrPortType", "averbaCTe20", "string", "usuario:string senha:string codatm:string xmlCTe:string"},
    {"ATMWebSvrPortType", "averbaNFe", "string", "usuario:string senha:string codatm:string xmlNFe:string"},
    {"ATMWebSvrPortType", "averbaNFe20", "string", "usuario:string senha:string codatm:string xmlNFe:string"},
    {"ATMWebSvrPortType", "averbaATM", "string",
     "usuario:string senha:string codatm:string Serie:string Numero:string UFOrigem:string "
     "UFDestino:string Urbano:string TipoMercadoria:string ValorMercadoria:string Placa:string "
     "CodigoLiberacao:string CPFMotorista:string CNPJEmissor:string OCD:string IC:string RI:string "
     "TranspProprio:string DataEmissao:string TipoDocto:string TipoTransporte:string "
     "TipoMovimento:string TaxaRCFDC:string PercursoComplementar:string "
     "PercursoComplementarTransporte:string PercursoComplementarUFOrigem:string "
     "PercursoComplementarUFDestino:string RGMotorista:string Ramo:string Filial:string "
     "Rastreado:string Escolta:string Observacoes:string ValorContainner:string ValorAcessorios:string "
     "MeiosProprios:string DataEmbarque:string ValorFrete:string ValorDespesas:string "
     "ValorImpostos:string ValorLucrosEsperados:string ValorAvarias:string CodigoDaMercadoria:string "
     "HoraEmbarque:string CEPOrigem:string CEPDestino:string CNPJDDR:string MercadoriaNova:string "
     "TipoDeViagem:string"},
    {"ATMWebSvrPortType", "listaErros", "string", "usuario:string senha:string codatm:string"},
    {"ATMWebSvrPortType", "AddBackMail", "string",
     "usuario:string senha:string codatm:string aplicacao:string assunto:string remetentes:string "
     "destinatarios:string corpo:string chave:string chaveresp:string"},
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the same
// namespace as Signature; otherwise the library falls back on its generic output for a struct,
// which does not tell a reader which row failed. Both parts are needed, as an operation name alone
// can be ambiguous: Autenticar occurs under three interfaces. A row prints as, for example,
// ICargas.FecharCarga.
void PrintTo(const Signature& s, std::ostream* os) { *os << s.intf << "." << s.operation; }

// Splits a row's parameter list into the form that Declared builds for each actual parameter, so
// that the two sides can be compared as vectors. "inicio:int limite:int" gives two words,
// inicio:int and limite:int. Colons are not separators here, so a word keeps its name, type and
// direction together. A parameter or type name containing white space could not be expressed in
// the table, as it would come apart into two words.
std::vector<std::string> Words(std::string_view text) {
    // Stays empty for an empty list, which is how an operation without parameters, such as
    // AS_GetProviderNames, is expected to look. An empty string does not produce one empty word.
    std::vector<std::string> words;
    // The stream needs a std::string, and a string_view does not convert to one implicitly, hence
    // the explicit copy. The braces matter as well: with parentheses the line would be parsed as
    // the declaration of a function named in, and the extraction below would not compile.
    std::istringstream in{std::string(text)};
    // Extraction skips any run of white space before a word, so a doubled or trailing space where
    // two literals meet adds no empty entry. The loop ends when nothing is left to read and the
    // stream turns false. push_back copies the word, which leaves w free to be overwritten on the
    // next turn.
    for (std::string w; in >> w;) words.push_back(w);
    // The words keep the order of the text, and that order is what the signature test checks;
    // sorting or removing duplicates here would let swapped parameters pass.
    return words;
}

// Writes a parameter from the contract tables in the notation of the expected table, the
// counterpart of Words. An in-out parameter OwnerData of type anyType becomes
// OwnerData:anyType:inout, and an out parameter ErrorCount of type int becomes ErrorCount:int:out.
// If the notation changes, this function and the rows have to change together, or every row using
// the changed part fails.
std::string Declared(const soap::ParamInfo& p) {
    // Both parts are made into std::string first so that the plus signs concatenate text whatever
    // string type ParamInfo stores. The name is kept beside the type because types alone would
    // miss a swap: AtualizarPedido ends in protocoloCarga:int and protocoloPedido:int, which
    // differ only by name.
    std::string s = std::string(p.Name) + ":" + std::string(p.TypeName);
    // A parameter has a single direction, so at most one of the two suffixes is added. The
    // spelling has to match the rows letter for letter, as the result is compared as text.
    if (p.Direction == soap::ParamDirection::InOut) s += ":inout";
    // Kept apart from inout because an out parameter is not sent with the request: in
    // AS_ApplyUpdates, OwnerData travels both ways while ErrorCount only comes back. Marking one
    // as the other changes the text and fails the row.
    if (p.Direction == soap::ParamDirection::Out) s += ":out";
    // Any direction other than the two tested above leaves the text unmarked, so a plain name:Type
    // in a row stands for a parameter that is neither in-out nor out.
    return s;
}

// Looks an interface up by name through the units that contracts::Units() lists, the same source
// the coverage test walks. The search runs again for each row, which keeps the tests independent
// of each other, so that one can be run alone. The result points at the TypeInfo that the unit's
// entry refers to; the caller does not own it and must not delete it.
const soap::TypeInfo* FindInterface(std::string_view name) {
    // The entries in Interfaces are callables that yield a reference to a TypeInfo, so each is
    // called to read its name and again to take the address. The first match ends the search: if
    // two units declared the same name, only the earlier one would be returned here, while the
    // coverage test visits both.
    for (const auto* unit : contracts::Units())
        for (const auto& intf : unit->Interfaces)
            if (intf().Name == name) return &intf();
    // A null result means that no unit declares the name. The signature test has to check for it
    // before touching Methods.
    return nullptr;
}

// Position of a row among the rows of its interface.
std::size_t PositionInInterface(const Signature& row) {
    // Counts only rows of the wanted interface, so the result is a zero-based index that can be
    // used directly on TypeInfo::Methods. The first row of an interface gives 0, however many rows
    // of other interfaces stand before it.
    std::size_t n = 0;
    // The scan follows the order of the table, which makes that order part of the expectation:
    // moving a row within its interface changes the position it is compared with. Rows of
    // different interfaces may be reordered among themselves without effect.
    for (const auto& s : kSignatures) {
        // One side is made a string_view so that the characters are compared. Comparing two const
        // char pointers would compare addresses, and equal literals are not guaranteed to share
        // one. Rows of other interfaces are skipped before the count, so they do not shift the
        // position.
        if (std::string_view(s.intf) != row.intf) continue;
        // The test comes before the increment, so a row does not count itself. For ConsultaCep of
        // IKVTCep, the seven AS_ rows before it have raised n to 7 when its own row is reached,
        // and 7 is returned.
        if (std::string_view(s.operation) == row.operation) return n;
        // Reached only for rows of the same interface that precede the wanted one, so n holds the
        // number of operations passed so far.
        ++n;
    }
    // Reached only for a row that is not in the table, which the instantiated tests do not
    // produce, since their parameters come from the table itself. The value is then the number of
    // rows of that interface, one past its last position.
    return n;
}

// Compares the table and the contracts as sets of interfaces, in both directions, and then by the
// number of operations. The row-by-row tests cannot do this: they start from rows, so an interface
// or a trailing operation without a row would go unnoticed there. Names, order and types are left
// to those tests, since two swapped operations leave the count unchanged.
TEST(OperationSignatures, EveryInterfaceOfEveryUnitHasAllItsOperationsHere) {
    // Number of rows by interface name. The keys are views into the string literals of the table,
    // which live as long as the program, so no copy is needed; string_view orders by content, so
    // equal names from different rows fall on one key.
    std::map<std::string_view, std::size_t> rows;
    // The index operator creates a missing entry with the value 0 before it is incremented, so the
    // first row of an interface brings it to 1. For ISMP the count ends at 12 and for IKVT at 9.
    for (const auto& s : kSignatures) ++rows[s.intf];
    // Names met while walking the units, kept for the reverse check at the end. These are views
    // that own no characters, so the names in the TypeInfo objects have to remain alive after the
    // loop.
    std::set<std::string_view> seen;
    // Walks units rather than rows so that a newly registered interface is noticed even though
    // nobody has written rows for it. Adding an interface to a unit therefore means adding its
    // operations to the table as well.
    for (const auto* unit : contracts::Units())
        for (const auto& intf : unit->Interfaces) {
            // Bound once as a reference, so that the name and the method count are taken from the
            // same object.
            const soap::TypeInfo& info = intf();
            // Recorded before the assertions, so the set reflects what the units declare and not
            // what passed. A name declared twice is stored once, but the count below is still
            // checked for each declaration.
            seen.insert(info.Name);
            // count gives 0 or 1 on a map, so this asks whether the interface has any row. It is
            // an assertion rather than an expectation because the next line indexes the map, which
            // would silently insert a zero entry for a missing name. On failure the test ends
            // here, and later interfaces as well as the reverse check are not examined in that
            // run.
            ASSERT_EQ(rows.count(info.Name), 1u) << info.Name << " of " << unit->Name << " has no rows";
            // Catches an operation missing on either side. If the third row of ISMP were dropped,
            // 12 methods would stand against 11 rows. It would also catch an extra method at the
            // end of an interface, which no row would ever point to. A mismatch does not stop the
            // loop, so the remaining interfaces are reported too.
            EXPECT_EQ(info.Methods.size(), rows[info.Name]) << info.Name;
        }
    // The reverse direction: a misspelt interface name in a row, or one whose unit is no longer
    // registered, appears in the map but not in the set. Each such name is reported once, whereas
    // the signature tests would report it for every one of its rows.
    for (const auto& [intf, n] : rows) EXPECT_EQ(seen.count(intf), 1u) << intf << " is not declared by any unit";
}

// The fixture carries no state of its own; it exists to give each test a Signature as its
// parameter. Because every row becomes a separate test, a failure in one operation does not hide
// the others, and a single operation can be run by filter.
class OperationSignature : public ::testing::TestWithParam<Signature> {};

// Finds the interface by name and the method by position, then compares name, parameters and
// result. Looking the method up by position and not by name is what makes the order of operations
// part of the check; a lookup by name would accept two operations that had changed places.
TEST_P(OperationSignature, DeclaredInOrderAsTheServiceNamesIt) {
    // The reference stays valid for the whole test, because GoogleTest keeps the parameter alive
    // while the test runs. PositionInInterface finds the row again by interface and operation
    // name, so it does not matter that this is a copy and not the array element.
    const Signature& row = GetParam();
    // Resolved inside the test and not while the parameters are built, so an interface that cannot
    // be found shows up as a failure of its own rows and the others still run.
    const soap::TypeInfo* intf = FindInterface(row.intf);
    // Has to stop the test, since the pointer is dereferenced from here on. The interface name is
    // added to the message because a null pointer alone says nothing about what was sought.
    ASSERT_NE(intf, nullptr) << row.intf;
    // Zero-based and counted within the interface: AS_ApplyUpdates of IKVTCep gives 0 although all
    // the rows of IKVT stand before it in the table.
    const std::size_t at = PositionInInterface(row);
    // Guards the indexing below. If an interface had three rows but declared only two methods, the
    // last row would have position 2, and 2 is not less than 2, so the test ends here instead of
    // reading past the end.
    ASSERT_LT(at, intf->Methods.size());
    // A reference into the method list of the interface, so nothing is copied. It is valid as long
    // as the TypeInfo that FindInterface returned.
    const soap::IntfMethodInfo& m = intf->Methods[at];
    // The message counts from 1, so position 0 reads as operation 1. One operation missing in the
    // middle shifts all that follow: without the third row of ISMP, CancelaSMP would be held
    // against BuscaListaSMP, and each later row would fail in the same way. With a run of such
    // failures, the first in table order is the one to look at. The test goes on after a mismatch,
    // so the parameters and the result are shown as well.
    EXPECT_EQ(m.Name, row.operation) << "operation " << at + 1 << " of " << row.intf;
    // Built as a vector of text so that both sides of the comparison have the same type and a
    // failure prints readable parameters.
    std::vector<std::string> declared;
    // Appends in the order of Params, without sorting, since a changed order is exactly what has
    // to show up in the comparison.
    for (const auto& p : m.Params) declared.push_back(Declared(p));
    // Vector equality needs the same length, the same text and the same order, so an added,
    // dropped, renamed, retyped or swapped parameter fails, and so does a changed direction. For
    // AS_GetParams both sides are ProviderName:string followed by OwnerData:anyType:inout. An
    // operation without parameters compares two empty vectors.
    EXPECT_EQ(declared, Words(row.params));
    // For an operation that returns nothing, such as GravarLog or AS_Execute, the row holds an
    // empty string and ResultTypeName has to be empty too; a placeholder such as void in the
    // contract would fail. Values handed back through in-out and out parameters are not part of
    // this, as they are covered by the parameter list.
    EXPECT_EQ(m.ResultTypeName, row.result);
}

// ValuesIn copies the table and creates one test for each row, so a new row is picked up without
// further registration. The last argument supplies the part of the test name that differs between
// rows. GoogleTest requires those names to be unique within the suite and made of letters, digits
// and underscores, so two rows must not end up with the same name.
INSTANTIATE_TEST_SUITE_P(Services, OperationSignature, ::testing::ValuesIn(kSignatures), testsupport::PrintedName());

}  // namespace
