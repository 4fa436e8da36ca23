#pragma once
// What the PIX client's log may show of requests and answers: secrets masked.
#include <string>
#include <vector>

namespace pix {

// The mask that stands for a secret; empty for an empty value.
std::string MascararSegredo(const std::string& secret);

// Header lines joined by CR LF, with the values of "Authorization",
// "Proxy-Authorization" and "x-sandbox-token" masked.
std::string MascararCabecalhos(const std::vector<std::string>& lines);

// A body with the values of "client_secret", "access_token" and
// "refresh_token" masked, as JSON members or as form fields.
std::string MascararCorpo(const std::string& body);

// Every occurrence in `text` of a secret the client holds masked, as it is
// and as it travels: the text is searched as it stands and read through up
// to three layers of escapes (JSON escapes, also of ordinary characters
// such as "\u0073"; percent-encoding in either case of hex, of UTF-8 or ANSI
// bytes, whole or in part; a form's "+" for a blank), and the whole span a
// secret was written in is masked. Empty secrets are left out.
std::string MascararValores(const std::string& text, const std::vector<std::string>& segredos);

}  // namespace pix
