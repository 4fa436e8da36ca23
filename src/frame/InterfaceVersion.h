#pragma once
// The version of what the host and the module share: the exports with their
// arguments, and the certificate form classes of printing/CertificadoInspecao.h
// with the dataset interface of printing/FormDataSet.h. Raise it with every
// change to any of them. The module exports it (VorlaInterfaceVersion); the
// host compares it with its own before the first call and refuses a module of
// another version. A build may set another number (the tests build a host for
// version 0, which no release uses).
#ifndef VORLA_INTERFACE_VERSION
#define VORLA_INTERFACE_VERSION 4
#endif

namespace frame {

inline constexpr int kInterfaceVersion = VORLA_INTERFACE_VERSION;

}  // namespace frame
