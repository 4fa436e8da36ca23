/*
 * Counts characters by skipping UTF-8 continuation bytes: "ção" has five bytes but three columns.
 */
#include "platform/lineprinter/Report.h"

namespace lineprinter {

int columnsOf(const std::string& text) {
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace lineprinter
