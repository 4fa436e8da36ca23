/*
 * Declares a form that collects a send's choices and hands its rules to free functions from
 * Notificacoes.h. The inline members forward to those functions, so code that holds the form and
 * code that doesn't get the same behaviour. The owner calls gerenciarNotificacoes first, then
 * shows the dialog; the On-style methods below it react to the user. The entity list and the
 * attachment list are kept as members between those calls.
 */
#pragma once
// The notification dialog: the user chooses sender, subject, message,
// recipients and attachments, and the e-mails are queued. Its writer
// (notificar) and checks also serve callers that never show it.
#include <QComboBox>

#include <memory>
#include <string>
#include <vector>

#include "frame/baseforms/BaseForms5.h"
#include "frame/forms/Notificacoes.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

namespace frame {

// Entities of a send: text = the entity id as text.
using TListaEntidades = std::vector<std::pair<std::string, std::shared_ptr<TEntidade>>>;

class TF_Notify : public TF_Single_Form5 {
public:
    explicit TF_Notify(ui::Component* owner);
    ~TF_Notify() override;

    // These pointers have no initializers, so the constructor must assign each one before a
    // handler or any other code reads it.
    ui::SpeedButton* btnEnviar;
    ui::Panel* pnlRemetente;
    ui::DBLookupComboBox* cmbRemetente;
    db::Query* qryRemetente;
    db::DataSource* dsRemetente;
    ui::Edit* edtAssunto;
    ui::SpeedButton* btnLocalizarAssunto;
    ui::Memo* meMensagens;
    ui::GroupBox* gbDestinatarios;
    ui::Grid* grdDestinatario;
    db::MemDataSet* qryDestinatario;
    db::DataSource* dsDestinatario;
    ui::SpeedButton* btnEmailDestinatario;
    ui::SpeedButton* b_SelecionarTodos;
    ui::SpeedButton* b_DesmarcarTodos;
    ui::SpeedButton* b_InverterSelecao;
    ui::Panel* pnlAnexo;
    ui::SpeedButton* btnAnexarArquivo;
    ui::SpeedButton* btnRemoverAnexo;
    ui::ListView* lvAnexos;

    // The notification built last.
    std::shared_ptr<TNotificacoes> notificacoes;

    // The frame:: qualifier is required: inside the class the plain name finds this member first,
    // and the call would recurse without end. The same holds for the other forwarders.
    bool notificar(const TListaNotificacoes& pListaNotificacoes) { return frame::notificar(pListaNotificacoes); }
    bool validarListaDeEmail(const TListaNotificacoes& pListaNotificacoes) {
        return frame::validarListaDeEmail(pListaNotificacoes);
    }
    // The tags are held by unique_ptr, so the list can't be copied; it is read by reference and
    // stays with the caller. The result is a new string and mensagemOriginal is left as it was.
    std::string SubstituiVariavelMensagem(const std::vector<std::pair<std::string, std::unique_ptr<TTag>>>& ListaTags,
                                          const std::string& mensagemOriginal) {
        return frame::SubstituiVariavelMensagem(ListaTags, mensagemOriginal);
    }
    std::string getTamanhoArquivoFormatado(const std::string& Caminho) {
        return frame::getTamanhoArquivoFormatado(Caminho);
    }
    std::int64_t TamanhoArquivoBytes(const std::string& arquivo) { return frame::TamanhoArquivoBytes(arquivo); }

    // Called by the owner before showing the dialog.
    void gerenciarNotificacoes(double idTipoProcesso, const std::string& tabela, const TListaEntidades& ListaEntidade,
                               double vCodigoEmpresa, bool vExibiListaAnexos);
    void alimentarGridDestinatario(const TListaEntidades& ListaEntidade);
    void alimentarListaNotificacoes();
    bool adicionarAnexo(const TAnexo& anexo, double idEntidade);
    void removerAnexo(const std::string& arquivo);
    // Hands out the form's own list, not a copy. A caller that needs the attachments after the
    // form is gone must copy them first.
    const TListaAnexos& Anexos() const { return listaAnexos; }

    void FormCreate();
    void FormShow();
    void FormDestroy();
    void btnEnviarClick();
    void btnEmailDestinatarioClick();
    void btnLocalizarAssuntoClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void btnAnexarArquivoClick();
    void btnRemoverAnexoClick();
    void lvAnexosDblClick();

private:
    bool existeDestinatarioSelecionado();
    void gravarEmailEntidade();
    void MarcaDestinatarios(int modo);  // 0 none, 1 all, 2 inverted
    void ListaAnexo(const TAnexo& anexo);

    double idProcesso = 0;
    double codigoEmpresa = 0;
    std::string vTabela;
    // Null until a list is assigned; the form is its only owner and frees it on destruction.
    std::unique_ptr<TListaNotificacoes> listaNotificacoes;
    TListaAnexos listaAnexos;
    // The caller's entities (the same objects, shared).
    TListaEntidades ListaEntidades;
    bool temEntidades = false;
};

}  // namespace frame
