#pragma once
// The records of the notification queue: one e-mail (TNotificacoes), one
// attachment (TAnexo), the recipient entity (TEntidade) and its message
// variables (TTag). Lists keep the text each entry is listed under next to
// the object, as the queue's callers look entries up by that text.
//
// Ownership: a notification holds its attachments and its entity through
// shared pointers, because the dialog's notifications share the dialog's
// attachments and the caller's entities; a notification made for one e-mail
// simply owns them alone.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Variant.h"

namespace frame {

class TTag {
public:
    rtl::Variant variavel;  // the tag text, "<LISTA_ANEXO>"
    rtl::Variant valor;     // what replaces it
};

class TEntidade {
public:
    rtl::Variant idEntidade;
    // Text = the tag; duplicates are kept and applied in list order.
    std::vector<std::pair<std::string, std::unique_ptr<TTag>>> ListaTags;

    // Both always return false.
    bool adicionarTag(std::unique_ptr<TTag> tag);
    bool adicionarTag(const rtl::Variant& variavel, const rtl::Variant& valor);
    // The first tag listed under this text, ignoring case; nullptr when none.
    TTag* FindTag(const std::string& text) const;
};

class TAnexo {
public:
    rtl::Variant nomeArquivo;     // file name without folder; the key it is listed under
    rtl::Variant caminhoArquivo;  // full path of the file to read
    rtl::Variant tamanhoArquivo;  // formatted size, for display
    // 0 or empty: goes with every notification of a send; otherwise only with
    // the notification whose entity has this id.
    rtl::Variant idEntidade;
};

using TListaAnexos = std::vector<std::pair<std::string, std::shared_ptr<TAnexo>>>;

class TNotificacoes {
public:
    TNotificacoes() : Entidade(std::make_shared<TEntidade>()) {}

    rtl::Variant chave;   // key of the record the e-mail is about
    rtl::Variant tabela;  // the table that key belongs to
    rtl::Variant remetente;
    rtl::Variant destinatario;  // addresses separated by ";"
    rtl::Variant assunto;       // may contain tags
    rtl::Variant mensagem;      // may contain tags
    rtl::Variant nome;          // the recipient's name, for messages only
    rtl::Variant codigoEmpresa;
    rtl::Variant idProcesso;
    TListaAnexos ListaAnexos;  // text = file name
    std::shared_ptr<TEntidade> Entidade;
};

// Text = the notification's key.
using TListaNotificacoes = std::vector<std::pair<std::string, std::shared_ptr<TNotificacoes>>>;

// Every tag's variable replaced by its value, in list order, ignoring case.
std::string SubstituiVariavelMensagem(const std::vector<std::pair<std::string, std::unique_ptr<TTag>>>& ListaTags,
                                      const std::string& mensagemOriginal);

// The address checks of the notification dialog (stricter than EmailValido).
bool validarEmail(const std::string& address);

// "#.## bytes", "#.## Kb", "#.## Mb" or "#.## Gb".
std::string formatarTamanho(std::int64_t bytes);
// The size of a file in bytes, -1 when there is no such file.
std::int64_t TamanhoArquivoBytes(const std::string& arquivo);
std::string getTamanhoArquivoFormatado(const std::string& Caminho);

// The first failing rule of each notification is told (warning) and makes
// the result false.
bool validarListaDeEmail(const TListaNotificacoes& pListaNotificacoes);

// Queues every notification with its attachments, each in one transaction: a
// notification that fails (its row or one of its attachments) writes nothing,
// its failure is told and the next one goes on. True when every notification
// was queued (false for an empty list). A failure to get a new id ends the call.
bool notificar(const TListaNotificacoes& pListaNotificacoes);

}  // namespace frame
