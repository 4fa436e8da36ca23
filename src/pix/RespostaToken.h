#pragma once
// The token service's answer: the access token, its lifetime in seconds and
// the refresh token (kept, not used).
#include <string>

#include "platform/rtl/DateTime.h"

namespace pix {

struct TRespostaToken {
    std::string access_token;
    std::string refresh_token;
    long long expires_in = 0;  // seconds

    // The moment the token stops being valid, counted from `lido`, the
    // moment the answer was read. A lifetime below 0 counts as 0 (the token
    // is renewed at the next request), one beyond a hundred years as a
    // hundred years.
    rtl::TDateTime Validade(rtl::TDateTime lido) const;
};

// Reads the answer's JSON; anything that is not JSON raises the JSON reader's
// exception. Fields that are missing or of another type stay empty.
TRespostaToken LerRespostaToken(const std::string& json);

}  // namespace pix
