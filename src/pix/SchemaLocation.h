#pragma once
// The payload location of the PIX interface ("/loc"): the location asked
// for and the location answered.
#include <cstdint>
#include <string>

#include "platform/rtl/DateTime.h"

namespace pix {

enum TCindraPIXTipoCobranca : int { tcoNenhuma, tcoCob, tcoCobV };

std::string TipoCobrancaToString(TCindraPIXTipoCobranca tipo);  // "cob", "cobv", "" for none
TCindraPIXTipoCobranca StringToTipoCobranca(const std::string& texto);

// The location asked for. Without a charge type its JSON is "{}".
class TCindraPIXLocationCobSolicitada {
public:
    TCindraPIXTipoCobranca tipoCob = tcoNenhuma;

    void Clear() { *this = {}; }
    std::string AsJSON() const;
    void SetAsJSON(const std::string& json);
};

// The location answered: its id, the URL a dynamic QR code points to, its
// charge type, its creation and the charge's transaction id once linked.
class TCindraPIXLocationCompleta {
public:
    std::int64_t id = 0;
    std::string location;
    TCindraPIXTipoCobranca tipoCob = tcoNenhuma;
    rtl::TDateTime criacao = 0;
    std::string txId;

    void Clear() { *this = {}; }
    bool IsEmpty() const;
    // Fields left out when empty. Reading takes a JSON object (anything else
    // raises the JSON reader's exception); fields missing or of another type
    // stay empty.
    std::string AsJSON() const;
    void SetAsJSON(const std::string& json);
};

}  // namespace pix
