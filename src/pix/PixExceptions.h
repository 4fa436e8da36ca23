#pragma once
// Exceptions of the PIX client. ClassName() is what the log writes before the
// message of an exception raised through the provider.
#include <string>

#include "platform/rtl/Exceptions.h"

namespace pix {

class EACBrPixException : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    virtual std::string ClassName() const { return "EACBrPixException"; }
};

class EACBrPixHttpException : public EACBrPixException {
public:
    using EACBrPixException::EACBrPixException;
    std::string ClassName() const override { return "EACBrPixHttpException"; }
};

class EACBrPSPException : public EACBrPixException {
public:
    using EACBrPixException::EACBrPixException;
    std::string ClassName() const override { return "EACBrPSPException"; }
};

inline constexpr const char* kComponenteNaoAtribuido = "Componente ACBrPSP não atribuido";

}  // namespace pix
