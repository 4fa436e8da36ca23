/*
 * Holds one process-wide copy of the deployment settings behind a mutex; readers get their own
 * copy, which later changes do not reach.
 */
#include "pix/ImplantacaoPix.h"

#include <mutex>

namespace pix {

namespace {

std::mutex& Trava() {
    static std::mutex m;
    return m;
}

TImplantacaoPix& Atual() {
    static TImplantacaoPix atual;
    return atual;
}

}  // namespace

void DefinirImplantacaoPix(const TImplantacaoPix& implantacao) {
    std::lock_guard lock(Trava());
    Atual() = implantacao;
}

TImplantacaoPix ImplantacaoPix() {
    std::lock_guard lock(Trava());
    return Atual();
}

}  // namespace pix
