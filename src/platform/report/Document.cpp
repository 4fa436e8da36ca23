/*
 * Measures and moves drawing operations, and reads the text of finished pages. The free functions
 * visit the variant and tell a line, which has two end points, from the other kinds, which have a
 * rectangle. Page text is built by resolving deferred numbers first, then sorting the pieces by
 * position.
 */
#include "platform/report/Document.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/Format.h"

namespace report {

void Shift(Op& op, double dy) {
    std::visit(
        [dy](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, LineOp>) {
                o.From.ry() += dy;
                o.To.ry() += dy;
            } else {
                o.Rect.translate(0, dy);
            }
        },
        op);
}

double OpTop(const Op& op) {
    return std::visit(
        [](const auto& o) -> double {
            using T = std::decay_t<decltype(o)>;
            // A line may run upwards, so its top is the smaller y of the two ends.
            if constexpr (std::is_same_v<T, LineOp>) return std::min(o.From.y(), o.To.y());
            else return o.Rect.top();
        },
        op);
}

double OpBottom(const Op& op) {
    return std::visit(
        [](const auto& o) -> double {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, LineOp>) return std::max(o.From.y(), o.To.y());
            else return o.Rect.bottom();
        },
        op);
}

std::string Document::TextOf(const TextOp& op, int pageNo) const {
    double n = 0;
    switch (op.Kind) {
    case Deferred::None: return op.Text;
    case Deferred::PageNo: n = pageNo; break;
    case Deferred::PageCount: n = PageCount(); break;
    }
    // The stored text goes before the number: "Page " on page 3 with no format gives "Page 3". A
    // page count is right only once the last page has been added.
    return op.Text + rtl::FormatFloat(op.DisplayFormat.empty() ? "0" : op.DisplayFormat, n);
}

const BandPlacement* Document::FindBand(const std::string& name) const {
    // The result points into Bands, so adding placements may invalidate it.
    for (const BandPlacement& b : Bands)
        if (b.Name == name) return &b;
    return nullptr;
}

std::string Document::PageText(int pageNo) const {
    if (pageNo < 1 || pageNo > PageCount()) return {};
    struct Piece {
        double y, x;
        std::string text;
    };
    std::vector<Piece> pieces;
    for (const Op& op : Pages[static_cast<std::size_t>(pageNo - 1)].Ops)
        if (const auto* t = std::get_if<TextOp>(&op)) {
            std::string s = TextOf(*t, pageNo);
            if (!s.empty()) pieces.push_back({t->Rect.top(), t->Rect.left(), std::move(s)});
        }
    // Texts whose tops lie within half a millimetre share a line.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.y < b.y; });
    std::string out;
    std::size_t i = 0;
    while (i < pieces.size()) {
        // Tops are compared with the first piece of the line, not the previous one: 10.0 and 10.3
        // share a line, while 10.6 starts the next.
        std::size_t j = i;
        while (j < pieces.size() && pieces[j].y - pieces[i].y < 0.5) ++j;
        std::stable_sort(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                         pieces.begin() + static_cast<std::ptrdiff_t>(j),
                         [](const Piece& a, const Piece& b) { return a.x < b.x; });
        for (std::size_t k = i; k < j; ++k) {
            if (k > i) out += ' ';
            out += pieces[k].text;
        }
        out += '\n';
        i = j;
    }
    return out;
}

}  // namespace report
