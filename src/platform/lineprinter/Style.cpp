/*
 * Resolves a style's pitch bits to a pitch, and a pitch to its characters per inch.
 */
#include "platform/lineprinter/Style.h"

namespace lineprinter {

double charactersPerInch(Pitch pitch) {
    switch (pitch) {
    case Pitch::S05cpp: return 5.0;
    case Pitch::S10cpp: return 10.0;
    case Pitch::S12cpp: return 12.0;
    case Pitch::S17cpp: return 17.0;
    case Pitch::S20cpp: return 20.0;
    }
    return 10.0;
}

Pitch pitchOf(Style style, Pitch defaultPitch) {
    // The first match wins: Elite with Condensed (96) gives S12cpp.
    if (style & Normal) return Pitch::S10cpp;
    if (style & Elite) return Pitch::S12cpp;
    if (style & Condensed) return Pitch::S17cpp;
    if (style & Micro) return Pitch::S20cpp;
    if (style & Expanded) return Pitch::S05cpp;
    return defaultPitch;
}

}  // namespace lineprinter
