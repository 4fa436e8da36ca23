#pragma once
// The exception hierarchy the module's code raises and catches. Every error
// carries a message meant for the user; what() gives the same text.
#include <exception>
#include <string>

namespace rtl {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const noexcept { return message_; }
    void SetMessage(std::string message) { message_ = std::move(message); }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// The silent abort: ends the current action without showing anything. The
// event guard swallows it; every other exception reaches the error form.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
    explicit EAbort(std::string message) : Exception(std::move(message)) {}
};

// An error of the database engine; ErrorCode is the engine's own result code
// (SQLite's extended code: its low byte is the primary code), 0 when the data
// layer itself refused.
class EDatabaseError : public Exception {
public:
    explicit EDatabaseError(std::string message, int errorCode = 0)
        : Exception(std::move(message)), errorCode_(errorCode) {}

    int ErrorCode() const noexcept { return errorCode_; }

private:
    int errorCode_;
};

// Text that is not a number, a date or a value of the expected kind.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EZeroDivide : public Exception {
public:
    EZeroDivide() : Exception("Floating point division by zero") {}
};

class EOverflow : public Exception {
public:
    EOverflow() : Exception("Floating point overflow") {}
};

// A file that cannot be opened for reading or created for writing.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

class EFCreateError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace rtl
