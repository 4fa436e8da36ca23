#pragma once
// Font options of a line-and-column print. A style is a 16-bit set of them;
// the values 16 to 256 form one group (the pitch) of which a style holds at
// most one: a style without any of them prints in the printer's default pitch.
#include <cstdint>

namespace lineprinter {

using Style = std::uint16_t;

enum StyleOption : Style {
    Bold = 1,
    Italic = 2,
    Underline = 4,
    DoubleStrike = 8,  // printed twice over: darker, as bold
    Normal = 16,       // pica, 10 characters per inch
    Elite = 32,        // 12 characters per inch
    Condensed = 64,    // 17 characters per inch
    Micro = 128,       // 20 characters per inch
    Expanded = 256,    // double width, 5 characters per inch
};

constexpr Style kPitchGroup = Normal | Elite | Condensed | Micro | Expanded;

// Default pitch of a printer.
enum class Pitch { S05cpp, S10cpp, S12cpp, S17cpp, S20cpp };

double charactersPerInch(Pitch pitch);

// The pitch a style prints in: its member of the pitch group, or the
// printer's default when it holds none.
Pitch pitchOf(Style style, Pitch defaultPitch);

}  // namespace lineprinter
