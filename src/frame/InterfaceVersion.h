#pragma once
// The version of what the host and the module share: the exports with their
// arguments (frame/Exports.h, freight/ExFechamentoFrete.h,
// printing/ExportsImpressao.h) and the certificate form classes with
// everything they hold (printing/CertificadoInspecao.h and the headers it
// includes). The build derives it from those headers' text
// (cmake/InterfaceVersion.cmake), so every change to one gives a new number.
// The module exports it (VorlaInterfaceVersion); the host compares it with its
// own before the first call and refuses a module of another version. A build
// may set another number (the tests build a host for version 0, which no
// digest gives).
#include "frame/InterfaceDigest.h"  // generated

#ifndef VORLA_INTERFACE_VERSION
#define VORLA_INTERFACE_VERSION VORLA_INTERFACE_DIGEST
#endif

namespace frame {

inline constexpr int kInterfaceVersion = VORLA_INTERFACE_VERSION;

}  // namespace frame
