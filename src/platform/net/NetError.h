#pragma once
// Errors of the network and crypto layers carry the library's own message.
#include <stdexcept>
#include <string>

namespace net {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, long code = 0) : std::runtime_error(message), code_(code) {}
    // The library's error number (CURLcode, OpenSSL error code), 0 when none.
    long Code() const noexcept { return code_; }

private:
    long code_;
};

// An answer whose body went beyond the client's limit; the transfer was cut.
class BodyTooLarge : public Error {
public:
    using Error::Error;
};

}  // namespace net
