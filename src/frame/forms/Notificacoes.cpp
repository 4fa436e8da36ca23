/*
 * Checks a batch of e-mail notifications and writes it to the database queue tables. A caller runs
 * validarListaDeEmail first and then notificar, which takes a sequence id per notification, picks
 * the attachments that go with its entity and stores the row and its attachments as one unit.
 * Subject and message pass through the entity's tag list just before they are bound, so tag values
 * must be set by then. The size helpers turn a file path into display text for the attachment
 * list.
 */
#include "frame/forms/Notificacoes.h"

#include <filesystem>
#include <system_error>

#include "frame/Rotinas.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Format.h"

namespace frame {
namespace {

// Text made only of spaces counts as missing, so such a subject or message fails the
// required-field checks.
bool Blank(const rtl::Variant& v) { return rtl::Trim(v.AsString()).empty(); }

// Code points of UTF-8 text; stray bytes count one each.
std::u32string CodePoints(const std::string& s) {
    // Decoding lets validarEmail compare whole characters; searching the raw bytes would match
    // halves of unrelated accented letters.
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
        // byte that fits no pattern is taken alone.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is read as a single byte, which keeps the
        // inner loop within bounds.
        if (i + static_cast<std::size_t>(len) > s.size()) len = 1;
        // The mask strips the length bits. For "ã" (C3 A3) it is 0x7F >> 2 = 0x1F, leaving 3; the
        // loop then gives (3 << 6) | 0x23 = 0xE3.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            // Not a continuation byte: the lead byte is kept alone, and since len goes back to 1
            // the next pass starts at the byte right after it.
            if ((cc & 0xC0) != 0x80) {
                len = 1;
                cp = c;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        out += cp;
        i += static_cast<std::size_t>(len);
    }
    return out;
}

void BindFloat(db::Param& p, const rtl::Variant& v) {
    // A null variant clears the parameter, so a missing process or company is not stored as the
    // number 0.
    if (v.IsNull()) p.Clear();
    else p.AsFloat = v.AsFloat();
}

// The notification row.
void GravaNotificacao(double id, const TNotificacoes& n) {
    db::Query q;
    // The date and the user come from the database session, not from this machine, and ENVIADO
    // starts at 0.
    q.SQL.Text(R"(INSERT INTO VORLA.NOTIFICACAO
  (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, REMETENTE,
   DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)
VALUES
  (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, SYSDATE, TRIM(USER), :TIPO, :REMETENTE,
   :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, :TABELA, :CHAVE, :CODIGO_EMPRESA))");
    q.ParamByName("ID_NOTIFICACAO").AsFloat = id;
    BindFloat(q.ParamByName("ID_PROCESSO_NOTIFICACAO"), n.idProcesso);
    q.ParamByName("TIPO").AsString = std::string("E");
    q.ParamByName("REMETENTE").AsString = n.remetente.AsString();
    q.ParamByName("DESTINATARIO").AsString = n.destinatario.AsString();
    q.ParamByName("TABELA").AsString = n.tabela.AsString();
    q.ParamByName("CHAVE").AsString = n.chave.AsString();
    BindFloat(q.ParamByName("CODIGO_EMPRESA"), n.codigoEmpresa);
    // Tags are replaced only in the bound text; n keeps its message and subject as they were
    // written.
    q.ParamByName("MENSAGEM").AsString = SubstituiVariavelMensagem(n.Entidade->ListaTags, n.mensagem.AsString());
    q.ParamByName("ASSUNTO").AsString = SubstituiVariavelMensagem(n.Entidade->ListaTags, n.assunto.AsString());
    q.ExecSQL();
}

// One attachment row.
void GravaAnexo(double idNotificacao, const TAnexo& anexo) {
    db::Query q;
    q.SQL.Text(R"(INSERT INTO VORLA.NOTIFICACAO_ANEXO
  (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)
VALUES
  (VORLA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO))");
    q.ParamByName("ID_NOTIFICACAO").AsFloat = idNotificacao;
    // The file is read at this moment, not when it was attached, so it must still be at that path
    // when the send runs.
    q.ParamByName("ANEXO").LoadFromFile(anexo.caminhoArquivo.AsString());
    q.ParamByName("NOME_ARQUIVO").AsString = anexo.nomeArquivo.AsString();
    q.ExecSQL();
}

// A notification and its attachments are one unit: all written, or, after a
// failure that is told once the unit is rolled back, none of them.
bool GravaComAnexos(double id, const TNotificacoes& n, const std::vector<const TAnexo*>& anexos) {
    // Holds the prefix for whichever step is running, so the handler can tell a failed
    // notification row from a failed attachment. It is set back before Commit, whose failure is
    // told as the notification's.
    std::string falha = "Erro ao gerar Notificação. Erro: ";
    try {
        db::JoinOrOwnTransaction gravacao(db::Database::Get("Data_Base"));
        GravaNotificacao(id, n);
        falha = "Erro ao gerar Anexo Notificação. Erro: ";
        for (const TAnexo* a : anexos) GravaAnexo(id, *a);
        falha = "Erro ao gerar Notificação. Erro: ";
        gravacao.Commit();
        return true;
    } catch (const std::exception& e) {
        ui::MessageDlg(falha + e.what(), ui::mtError, {ui::mbOK});
        return false;
    }
}

bool AnexoDaEntidade(const TAnexo& anexo, const TEntidade& entidade) {
    if (anexo.idEntidade.IsNull() || anexo.idEntidade.AsString().empty()) return true;
    // The two fallbacks differ (-1 here, -2 below), so two ids that are not numbers never count as
    // equal.
    const double id = rtl::StrToFloatDef(anexo.idEntidade.AsString(), -1);
    if (id == 0) return true;
    return !entidade.idEntidade.IsNull() && rtl::StrToFloatDef(entidade.idEntidade.AsString(), -2) == id;
}

}  // namespace

bool TEntidade::adicionarTag(std::unique_ptr<TTag> tag) {
    // Copied before the tag is moved into the list, as the pointer is empty afterwards.
    const std::string text = tag->variavel.AsString();
    ListaTags.emplace_back(text, std::move(tag));
    return false;
}

bool TEntidade::adicionarTag(const rtl::Variant& variavel, const rtl::Variant& valor) {
    auto tag = std::make_unique<TTag>();
    tag->variavel = variavel;
    tag->valor = valor;
    return adicionarTag(std::move(tag));
}

// The list keeps ownership. Tags live on the heap, so the returned pointer stays valid when the
// list grows, and notificar uses it to change a value in place.
TTag* TEntidade::FindTag(const std::string& text) const {
    for (const auto& [name, tag] : ListaTags)
        if (rtl::SameText(name, text)) return tag.get();
    return nullptr;
}

std::string SubstituiVariavelMensagem(const std::vector<std::pair<std::string, std::unique_ptr<TTag>>>& ListaTags,
                                      const std::string& mensagemOriginal) {
    std::string text = mensagemOriginal;
    // Each pass works on the result of the one before, so a value that contains the text of a
    // later tag is expanded too. With A giving "B" and B giving "x", "A" ends as "x".
    for (const auto& entry : ListaTags) {
        const std::string variavel = entry.second->variavel.AsString();
        // An empty search text marks no place to replace.
        if (variavel.empty()) continue;
        text =
            rtl::StringReplace(text, variavel, entry.second->valor.AsString(), rtl::rfReplaceAll | rtl::rfIgnoreCase);
    }
    return text;
}

bool validarEmail(const std::string& address) {
    static const std::u32string forbidden =
        CodePoints("àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");
    const std::u32string s = CodePoints(address);
    if (s.size() < 8) return false;
    const auto at = s.find(U'@');
    if (at == std::u32string::npos || s.find(U'@', at + 1) != std::u32string::npos) return false;
    if (s.find(U'.') == std::u32string::npos) return false;
    // Besides being a rule, this keeps the "@" off both ends, so the s[at - 1] and s[at + 1] reads
    // below stay inside the text.
    for (char32_t end : {s.front(), s.back()})
        if (end == U'.' || end == U'@') return false;
    if (s[at + 1] == U'.' || s[at - 1] == U'.') return false;
    for (char32_t c : s)
        if (forbidden.find(c) != std::u32string::npos) return false;
    return true;
}

std::string formatarTamanho(std::int64_t bytes) {
    const double size = static_cast<double>(bytes);
    // The limits are strict: exactly 1048576 bytes still falls to the Kb branch as 1024, and 1536
    // bytes gives 1536 / 1024 = 1.5.
    if (bytes > 1073741824) return rtl::FormatFloat("#.## Gb", size / 1073741824.0);
    if (bytes > 1048576) return rtl::FormatFloat("#.## Mb", size / 1048576.0);
    if (bytes <= 1024) return rtl::FormatFloat("#.## bytes", size);
    return rtl::FormatFloat("#.## Kb", size / 1024.0);
}

std::int64_t TamanhoArquivoBytes(const std::string& arquivo) {
    // The error_code overloads report a failed lookup through ec instead of throwing. A folder
    // counts as 0 bytes.
    std::error_code ec;
    const std::filesystem::path p(arquivo);
    if (arquivo.empty() || !std::filesystem::exists(p, ec)) return -1;
    if (std::filesystem::is_directory(p, ec)) return 0;
    const auto size = std::filesystem::file_size(p, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

std::string getTamanhoArquivoFormatado(const std::string& Caminho) {
    return formatarTamanho(TamanhoArquivoBytes(Caminho));
}

bool validarListaDeEmail(const TListaNotificacoes& pListaNotificacoes) {
    bool result = true;
    for (const auto& entry : pListaNotificacoes) {
        const TNotificacoes& n = *entry.second;
        const std::string quem = n.chave.AsString() + " - " + n.nome.AsString() + "!";
        // Stays null while no rule has failed; the chain stops at the first failure, so a
        // notification gets at most one warning, but the loop still goes on to the others.
        const char* falha = nullptr;
        if (Blank(n.mensagem)) falha = "É Necessário Informar uma Mensagem para a Entidade: ";
        else if (Blank(n.remetente)) falha = "É Necessário Informar o Remetente para a Entidade: ";
        else if (Blank(n.assunto)) falha = "É Necessário Informar o Assunto para a Entidade: ";
        else if (Blank(n.destinatario)) falha = "É Necessário informar o Email para a Entidade: ";
        else {
            const std::string lista = rtl::Trim(n.destinatario.AsString());
            std::size_t start = 0;
            while (true) {
                // Pieces are checked exactly as cut, without trimming. A list ending in ";" yields
                // a last empty piece, which validarEmail refuses for its length.
                const std::size_t semi = lista.find(';', start);
                const std::string address =
                    lista.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
                if (!validarEmail(address)) {
                    falha = "Email Inválido para a Entidade: ";
                    break;
                }
                if (semi == std::string::npos) break;
                start = semi + 1;
            }
        }
        if (falha) {
            ui::MessageDlg(falha + quem, ui::mtWarning, {ui::mbOK});
            result = false;
        }
    }
    return result;
}

bool notificar(const TListaNotificacoes& pListaNotificacoes) {
    bool result = !pListaNotificacoes.empty();
    for (const auto& entry : pListaNotificacoes) {
        TNotificacoes& n = *entry.second;
        const double id = ProximoSequencial("VORLA.SQ_NOTIFICACAO");

        // Borrowed pointers: n.ListaAnexos owns the attachments and is not changed while they are
        // in use.
        std::vector<const TAnexo*> anexos;
        std::string nomes;
        for (const auto& a : n.ListaAnexos)
            if (AnexoDaEntidade(*a.second, *n.Entidade)) {
                anexos.push_back(a.second.get());
                if (!nomes.empty()) nomes += "; ";
                nomes += a.second->nomeArquivo.AsString();
            }
        // Must come before GravaComAnexos, which expands the tags. The entity may be shared
        // between notifications, so the value is set anew for each one, even to an empty text when
        // nothing is attached.
        if (TTag* lista = n.Entidade->FindTag("<LISTA_ANEXO>")) lista->valor = nomes;

        // One lost e-mail makes the send a failure, whatever came after it.
        if (!GravaComAnexos(id, n, anexos)) result = false;
    }
    return result;
}

}  // namespace frame
