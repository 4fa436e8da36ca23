// Moments the bank writes (creation of a charge, time of a payment): any
// text. A moment read must come back the same from its own written form.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pix/SchemaJson.h"
#include "platform/rtl/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const rtl::TDateTime lido = pix::LerDataHoraPix(in);
    (void)pix::LerDataPix(in);
    if (lido == 0) return 0;
    const rtl::TDateTime denovo = pix::LerDataHoraPix(pix::TextoDataHoraPix(lido));
    if (rtl::DateTimeToMilliseconds(denovo) != rtl::DateTimeToMilliseconds(lido)) std::abort();
    return 0;
}
