/*
 * Decides once per form whether the print covers differing consignees and destinations, and lets
 * both form classes pass a text to the same shared TrocaQuebraLinha function.
 */
#include "printing/CertificadoInspecao.h"

#include "printing/PrintText.h"
#include "printing/TextosRodape.h"

namespace printing {

void TF_CertificadoInspecao::VerificaDiversos() {
    if (MetodoC()) {
        ConsignatarioReferencia = PrimeiroConsignatario;
        DestinoReferencia = PrimeiroDestino;
    }
    ConsignatarioAtual = Q_Relatorio.FieldByName("CONSIGNATARIO").AsString();
    DestinoAtual = Q_Relatorio.FieldByName("DESTINO").AsString();
    // The first call settles Diversos, even as false; later calls refresh the names but leave it
    // alone while this flag stays set.
    if (DiversosVerificado) return;
    // Both names must differ: with 2 orders, a new consignee at the same destination still gives
    // false.
    Diversos = ConsignatarioReferencia != ConsignatarioAtual && DestinoReferencia != DestinoAtual && QtdePedidos > 1;
    DiversosVerificado = true;
}

std::string TF_CertificadoInspecao::TrocaQuebraLinha(const std::string& Texto) const {
    return printing::TrocaQuebraLinha(Texto);
}

std::string TF_CertificadoInspecaoAvulsa::TrocaQuebraLinha(const std::string& Texto) const {
    return printing::TrocaQuebraLinha(Texto);
}

}  // namespace printing
