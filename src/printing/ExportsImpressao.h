#pragma once
// How the host calls a print export: with a reference to the pointer of its
// form, which the layout reads and writes in place. Every export of
// printing/ExportsImpressao.cpp takes one of these; the host calls them
// through these types, so both sides compile the arguments from this header.
#include "printing/CertificadoInspecao.h"

namespace printing {

// The certificates and guides printed from the host's certificate form.
using PrintExport = void (*)(TF_CertificadoInspecao** Form);
// The stand-alone certificate and guide.
using StandaloneExport = void (*)(TF_CertificadoInspecaoAvulsa** Form);

}  // namespace printing
