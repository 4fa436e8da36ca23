#pragma once
// Exceptions of the PIX client. ClassName() is what the log writes before the
// message of an exception raised through the provider.
#include <string>

#include "platform/rtl/Exceptions.h"

namespace pix {

class ECindraPixException : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    virtual std::string ClassName() const { return "ECindraPixException"; }
};

class ECindraPixHttpException : public ECindraPixException {
public:
    using ECindraPixException::ECindraPixException;
    std::string ClassName() const override { return "ECindraPixHttpException"; }
};

class ECindraPSPException : public ECindraPixException {
public:
    using ECindraPixException::ECindraPixException;
    std::string ClassName() const override { return "ECindraPSPException"; }
};

inline constexpr const char* kComponenteNaoAtribuido = "Componente CindraPSP não atribuido";

}  // namespace pix
