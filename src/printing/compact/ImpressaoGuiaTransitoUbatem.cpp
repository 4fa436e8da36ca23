#include "printing/compact/ImpressaoGuiaTransitoUbatem.h"

#include "frame/Rotinas.h"
#include "platform/rtl/Format.h"
#include "printing/compact/ImpressaoGuiaObservacaoPorLinha.h"

namespace printing {

namespace {

using namespace compact;

// Rows never break the page: past line 26 they run into the frame block's
// lines. The memo's lines stop at line 26. The consignee typed in edit_consignatario is kept trimmed.
// clang-format off
constexpr ParametrosGuiaPorLinha kUbatem{
    .compacta = {.partes = Partes::Guardadas,
                 .consignatarioAparado = true,
                 .geometria = {.primeiraLinha = 15, .N = 9, .descricao = 7, .peso = 80, .quantidade = 101,
                               .natureza = 117},
                 .continua = Continua::Nenhum,
                 .W = 73,  // the closing line's asterisks, at column 6
                 .colunaObservacao = 6},
    .quebraPagina = false,
    .ultimaLinha = 26,  // the frame block starts on 27
    .rodape = &TF_CertificadoInspecao::ImprimeRodapeGuiaUbatem,
    .pedidoNoMemo = true,
};
// clang-format on

// For the print the memo carries the first order's certificate observation
// after its own text, in the memo's line layout. Afterwards the memo holds
// its own text again with its lines joined, also when the print stops
// halfway, so that the next print does not carry this order's observation.
class ObservacaoDoPedidoNoMemo {
public:
    explicit ObservacaoDoPedidoNoMemo(TF_CertificadoInspecao& form)
        : form_(form), guardado_(frame::JuntaLinhas(form.Memo1.Text)) {
        form.Q_Relatorio.First();
        const std::string observacao = form.Q_Relatorio.FieldByName("OBSERVACAO_CERTIFICADO").AsString();
        if (!rtl::Trim(observacao).empty()) form.Memo1.Text = rtl::Trim(rtl::Trim(form.Memo1.Text) + " " + observacao);
    }
    ~ObservacaoDoPedidoNoMemo() { form_.Memo1.Text = frame::JuntaLinhas(guardado_); }
    ObservacaoDoPedidoNoMemo(const ObservacaoDoPedidoNoMemo&) = delete;
    ObservacaoDoPedidoNoMemo& operator=(const ObservacaoDoPedidoNoMemo&) = delete;

private:
    TF_CertificadoInspecao& form_;
    const std::string guardado_;
};

}  // namespace

void ImpressaoGuiaTransitoUbatem(TF_CertificadoInspecao*& Form) {
    ObservacaoDoPedidoNoMemo memo(*Form);
    compact::ImpressaoGuiaObservacaoPorLinha(*Form, kUbatem).Imprime();
}

}  // namespace printing
