/*
 * Reads the unsent notifications from the database, prints them one by one and, when a folder was
 * given, saves their attachments there. ParseOutboxArgs turns the arguments into the request that
 * RunOutbox works from. RunOutbox attaches the session's handle before it opens a query and
 * detaches it at the end; one query walks the e-mails while a second is reopened for the
 * attachments of each. A failed write goes to stderr and turns the exit code to 1, but the listing
 * carries on.
 */
#include "host/OutboxCommand.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "host/HostSession.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SaveFile.h"

namespace host {

namespace {

// The attachment's own name, never a path: a stored name cannot lead the file
// out of the folder it is written to.
std::string SafeName(const std::string& stored, long long id) {
    // On a slash-separated path only the last part stays: "../../x/nota.pdf" becomes "nota.pdf". A
    // name ending in a slash leaves nothing, and "." and ".." name folders, so these take the
    // attachment's id instead, as in "anexo-7".
    const std::string name = std::filesystem::path(stored).filename().string();
    if (name.empty() || name == "." || name == "..") return "anexo-" + std::to_string(id);
    return name;
}

void PrintIndented(const std::string& text) {
    std::size_t start = 0;
    // The test is <= so that an empty text still prints one blank line. "a\r\nb" prints "a" and
    // "b"; "a\n" prints "a" and then a blank line. After the last piece start is size + 1, which
    // ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::printf("    %s\n", line.c_str());
        start = end + 1;
    }
}

}  // namespace

std::optional<OutboxRequest> ParseOutboxArgs(const std::vector<std::string>& args, std::string& error) {
    OutboxRequest r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out") {
            // An empty folder is refused because an empty out means "list only" to RunOutbox. When
            // --out is repeated the last folder counts.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--out needs a folder";
                return std::nullopt;
            }
            r.out = args[++i];
        } else {
            error = "unexpected argument " + args[i];
            return std::nullopt;
        }
    }
    return r;
}

int RunOutbox(const OutboxRequest& request, const std::string& dataDir) {
    HostSession session(dataDir);
    db::Database database("Data_Base");
    database.Attach(session.Handle());

    db::Query notificacoes;
    notificacoes.SQL.Text(R"(SELECT N.ID_NOTIFICACAO, N.DATA_CRIACAO, N.USUARIO_CRIACAO, N.ID_PROCESSO_NOTIFICACAO,
       N.CODIGO_EMPRESA, N.TABELA, N.CHAVE, N.REMETENTE, N.DESTINATARIO, N.ASSUNTO, N.MENSAGEM
  FROM VORLA.NOTIFICACAO N
 WHERE N.ENVIADO = 0
 ORDER BY N.ID_NOTIFICACAO)");
    notificacoes.Open();
    // Set up once, outside the loop; only its parameter changes from one e-mail to the next.
    db::Query anexos;
    anexos.SQL.Text(R"(SELECT A.ID_NOTIFICACAO_ANEXO, A.NOME_ARQUIVO, A.ANEXO
  FROM VORLA.NOTIFICACAO_ANEXO A
 WHERE A.ID_NOTIFICACAO = :ID_NOTIFICACAO
 ORDER BY A.ID_NOTIFICACAO_ANEXO)");

    int result = 0;
    int count = 0;
    for (notificacoes.First(); !notificacoes.Eof(); notificacoes.Next(), ++count) {
        // Reads from the row the outer query stands on at the moment of the call, so it follows
        // the loop.
        auto text = [&](const char* field) { return notificacoes.FieldByName(field).AsString(); };
        const long long id = notificacoes.FieldByName("ID_NOTIFICACAO").AsInteger();
        std::printf(
            "e-mail %lld, queued %s by %s\n", id,
            rtl::FormatDateTime("dd/mm/yyyy hh:nn", notificacoes.FieldByName("DATA_CRIACAO").AsDateTime()).c_str(),
            text("USUARIO_CRIACAO").c_str());
        std::printf("  process %s, company %s, about %s %s\n", text("ID_PROCESSO_NOTIFICACAO").c_str(),
                    text("CODIGO_EMPRESA").c_str(), text("TABELA").c_str(), text("CHAVE").c_str());
        std::printf("  from: %s\n", text("REMETENTE").c_str());
        std::printf("  to: %s\n", text("DESTINATARIO").c_str());
        std::printf("  subject: %s\n", text("ASSUNTO").c_str());
        std::printf("  message:\n");
        PrintIndented(text("MENSAGEM"));

        // The new id takes effect with the Open that follows, so the previous e-mail's result is
        // closed first.
        anexos.Close();
        anexos.ParamByName("ID_NOTIFICACAO").AsInteger = id;
        anexos.Open();
        if (anexos.IsEmpty()) std::printf("  no attachment\n");
        for (anexos.First(); !anexos.Eof(); anexos.Next()) {
            const std::string stored = anexos.FieldByName("NOME_ARQUIVO").AsString();
            const rtl::Bytes bytes = anexos.FieldByName("ANEXO").GetValue().AsBytes();
            std::printf("  attachment: %s (%zu bytes)", stored.c_str(), bytes.size());
            if (!request.out.empty()) {
                namespace fs = std::filesystem;
                // A folder for each e-mail keeps attachments of the same name in different e-mails
                // apart.
                const fs::path folder = fs::path(request.out) / std::to_string(id);
                const fs::path file = folder / SafeName(stored, anexos.FieldByName("ID_NOTIFICACAO_ANEXO").AsInteger());
                // The error code is not looked at: a folder that could not be created makes the
                // save below fail, and that is reported with the file's name.
                std::error_code ec;
                fs::create_directories(folder, ec);
                try {
                    rtl::SaveBytesToFile(file.string(),
                                         std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
                } catch (const std::exception& e) {
                    // Ends the half-printed attachment line, since the continue below skips the
                    // newline at the end of the loop body.
                    std::printf("\n");
                    std::fprintf(stderr, "vorla-host: cannot write %s: %s\n", file.string().c_str(), e.what());
                    result = 1;
                    continue;
                }
                std::printf(" -> %s", file.string().c_str());
            }
            std::printf("\n");
        }
    }
    if (count == 0) std::printf("no queued e-mails\n");
    database.Detach();
    return result;
}

}  // namespace host
