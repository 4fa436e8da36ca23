#pragma once
// The compact transit guides that print their observation line by line from
// the memo: the skeleton's lot marks and rows with page totals, but page
// breaks without "CONTINUA...", one closing line of asterisks after the
// rows, then each line of Memo1 at column 6 after six blanks, "OBS : " on
// the first one and on the first of each new page. Their frame block is one
// of the host form's frame printers, or a block of the guide's own.
#include "printing/compact/ImpressaoCompacta.h"

namespace printing::compact {

struct ParametrosGuiaPorLinha {
    // The skeleton's: parties, first body line, N, body columns, and the
    // closing line as W asterisks at colunaObservacao; continua Nenhum.
    Parametros compacta;
    bool quebraPagina = true;  // without, N serves only the closing-line rule
    // Without page breaks: the body's last line. Memo lines below it would
    // print over the frame block or off the page, and are left out on the
    // clerk's word. 0: no limit.
    int ultimaLinha = 0;
    // When set, the form's reduced block (ImprimeRodapeGuiaSimplificado)
    // prints while the company's IMPRIME_DADOS_CERTIFICADO is 1 and its
    // SOMA_FRETE_NOTA 0, and `rodape` otherwise.
    bool regraDadosCertificado = false;
    void (TF_CertificadoInspecao::*rodape)() = nullptr;  // the form's frame printer
    // The frame block prints the row's order observation under "METODO_C",
    // in two pieces of 82.
    bool observacaoPedidoNoRodape = false;
    // The memo carries the first order's observation after its own text.
    bool pedidoNoMemo = false;
};

class ImpressaoGuiaObservacaoPorLinha : public ImpressaoCompacta {
public:
    ImpressaoGuiaObservacaoPorLinha(TF_CertificadoInspecao& form, const ParametrosGuiaPorLinha& parametros)
        : ImpressaoCompacta(form, parametros.compacta), pg(parametros) {}

protected:
    void AjustaGeometria(Geometria& geometria) override;
    bool CheiaDeProdutos() const override;
    void FimDoCorpo() override;
    void ImprimeRodape() override;
    std::vector<ObservacaoCortada> ObservacoesCortadas() override;

    const ParametrosGuiaPorLinha& pg;

private:
    void QuebraSeCheia();
    // The company prints its certificate data without freight on the invoice.
    bool RodapeReduzido();
};

}  // namespace printing::compact
