#pragma once
// vorla-host outbox [--out DIR]: the e-mails the module queued and the outside
// sender has not sent yet (VORLA.NOTIFICACAO with ENVIADO 0), oldest first,
// each with its sender, recipients, subject, message and attachments. With
// --out each attachment is written into DIR/<e-mail number>/<its name>. Reads
// the embedded database only: no window system, no module.
#include <optional>
#include <string>
#include <vector>

namespace host {

struct OutboxRequest {
    std::string out;  // empty: list only
};

std::optional<OutboxRequest> ParseOutboxArgs(const std::vector<std::string>& args, std::string& error);

// Returns the exit code: 0 listed (and written), 1 an attachment could not be written.
int RunOutbox(const OutboxRequest& request, const std::string& dataDir);

}  // namespace host
