#pragma once
// Where the charge facade's providers talk to: the bank's hosts and the
// certificate authorities trusted for them. The deployment sets them once at
// start-up; by default they are the bank's own hosts and the system's store.
#include <string>

#include "pix/PixCDPSPItau.h"

namespace pix {

struct TImplantacaoPix {
    TPixItauHosts Hosts;
    std::string ArquivoCA;  // PEM file; empty: the system's store
};

void DefinirImplantacaoPix(const TImplantacaoPix& implantacao);
TImplantacaoPix ImplantacaoPix();

}  // namespace pix
