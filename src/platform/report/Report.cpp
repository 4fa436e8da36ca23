/*
 * Turns a report into pages in two passes. Run walks the records once, lays out title, groups,
 * details and summary into a flat list of entries, and puts markers between them for page breaks
 * and groups kept together. Paginate then places that list on pages and makes page headers and
 * footers as pages open and close, because their records are not known earlier. Both passes share
 * ctx_, the source's current row and the calcs, so the order of steps decides what a band shows.
 * Prepare wraps this and adds the left margin; Print sends the result to a device.
 */
#include "platform/report/Report.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/report/PrintService.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace report {
namespace {

// A band printed once: its operations relative to its own top.
struct Entry {
    // The last three kinds are markers: they carry no operations and no height, and just steer
    // Paginate.
    enum Kind { BandOut, NewPage, KeepStart, KeepEnd } kind = BandOut;
    double height = 0;
    int row = -1;      // the record it was printed for
    std::string name;  // the band's name, for the document's placements
    std::vector<Op> ops;
};

bool SameValue(const rtl::Variant& a, const rtl::Variant& b) {
    // Null equals null alone, so a run of null values forms a group of its own.
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    auto numeric = [](const rtl::Variant& v) {
        const auto t = v.Type();
        return t == rtl::VarType::Integer || t == rtl::VarType::Float || t == rtl::VarType::Currency ||
               t == rtl::VarType::Date;
    };
    // Numbers compare by value across types, so Integer 1 and Float 1.0 stay in one group; any
    // other pair compares as text.
    if (numeric(a) && numeric(b)) return a.AsFloat() == b.AsFloat();
    return a.AsString() == b.AsString();
}

// Run gathers these pointers once, before the first band prints, and uses them for the whole
// record loop. A BeforePrint must therefore not delete a collected item, and a calc it adds is not
// accumulated in that run.
void CollectCalcs(const Band& band, std::vector<DBCalc*>& calcs) {
    for (const auto& item : band.Items)
        if (auto* c = dynamic_cast<DBCalc*>(item.get())) calcs.push_back(c);
}

class Engine {
public:
    Engine(Report& report, Document& doc) : r_(report), doc_(doc) {}

    void Run();

private:
    std::optional<Entry> Make(Band& band, int row);
    void Emit(Band& band, int row) {
        if (auto e = Make(band, row)) entries_.push_back(std::move(*e));
    }
    void Marker(Entry::Kind kind) {
        Entry e;
        e.kind = kind;
        entries_.push_back(std::move(e));
    }
    void Paginate();
    void OpenPage();
    void ClosePage();
    void Place(const Entry& e);
    // The tolerance absorbs rounding from adding up heights. A band of zero height does not count
    // as body, even if it drew something.
    bool PageHasBody() const { return curY_ > bodyTop_ + 1e-6; }

    Report& r_;
    Document& doc_;
    LayoutContext ctx_;
    std::vector<Entry> entries_;
    std::vector<DBCalc*> calcs_;
    // Pagination state.
    Page* page_ = nullptr;
    double curY_ = 0, bodyTop_ = 0, bodyBottom_ = 0;
    int lastRow_ = -1;  // record of the last band placed (page footers)
    int nextRow_ = -1;  // record of the band being placed (page headers)
};

// Lays one band out for one record, or returns nothing when it is unused or hidden, so that it
// takes no room. The source moves to the record before BeforePrint runs, letting the callback read
// that record's values, and Visible is tested afterwards because the callback may change it.
std::optional<Entry> Engine::Make(Band& band, int row) {
    if (!band.Used()) return std::nullopt;
    ctx_.Row = row;
    if (r_.DataPipeline && row >= 0) r_.DataPipeline->SetCurrentRow(row);
    if (band.BeforePrint) band.BeforePrint();
    if (!band.Visible) return std::nullopt;
    Entry e;
    e.row = row;
    e.name = band.Name;
    double extra = 0;
    // Layout appends the item's operations and returns the extra height it needs. The largest one
    // counts, not the sum: Height 10 with items returning 0, 4 and 2 gives a band of 14.
    for (const auto& item : band.Items)
        if (item->Visible) extra = std::max(extra, item->Layout(ctx_, e.ops));
    e.height = band.Height + extra;
    return e;
}

void Engine::Run() {
    RecordSource* src = r_.DataPipeline;
    ctx_.Source = src;
    ctx_.PrintDateTime = rtl::Now();

    std::vector<Band*> all{&r_.Title, &r_.PageHeader, &r_.Detail, &r_.Summary, &r_.PageFooter};
    for (const auto& sub : r_.SubDetails()) all.push_back(sub.get());
    for (auto& g : r_.Groups()) all.push_back(&g->Header), all.push_back(&g->Footer);
    for (Band* b : all) CollectCalcs(*b, calcs_);
    // The calcs belong to the report and outlive this engine, so a second Prepare must start them
    // afresh.
    for (DBCalc* c : calcs_) c->Reset();

    auto& groups = r_.Groups();
    const int n = src ? src->RecordCount() : 0;
    // The title and the subdetails print with the first record current, or with row -1 when there
    // is none.
    Emit(r_.Title, n > 0 ? 0 : -1);
    for (const auto& sub : r_.SubDetails()) Emit(*sub, n > 0 ? 0 : -1);
    for (int i = 0; i < n; ++i) {
        // The outermost group that breaks at this record; groups.size() means none does. A break
        // also ends the groups inside it: with groups state and city, going from (A, X) to (B, X)
        // gives level 0, and the city group restarts although its value is unchanged.
        std::size_t level = groups.size();
        if (i == 0) {
            level = 0;
        } else {
            for (std::size_t g = 0; g < groups.size(); ++g)
                if (!SameValue(src->Value(i, groups[g]->BreakField), src->Value(i - 1, groups[g]->BreakField))) {
                    level = g;
                    break;
                }
            // Footers close from the innermost group out and print with the previous record. This
            // must come before the resets below, while the calcs still hold the totals of the
            // group that ends.
            for (std::size_t g = groups.size(); g-- > level;) {
                Emit(groups[g]->Footer, i - 1);
                if (groups[g]->KeepTogether) Marker(Entry::KeepEnd);
            }
        }
        for (std::size_t g = level; g < groups.size(); ++g) {
            Group& grp = *groups[g];
            for (DBCalc* c : calcs_)
                if (c->ResetGroup == &grp) c->Reset();
            // The page break goes before KeepStart, outside the block that Paginate measures. The
            // first group gets none and can follow the title on the same page.
            if (grp.NewPage && i > 0) Marker(Entry::NewPage);
            if (grp.KeepTogether) Marker(Entry::KeepStart);
            Emit(grp.Header, i);
        }
        // Make sets the row just for bands in use, so it is set here for the calcs. Accumulating
        // before the detail is laid out makes a running total in it include its own record.
        ctx_.Row = i;
        for (DBCalc* c : calcs_) c->Accumulate(ctx_);
        Emit(r_.Detail, i);
    }
    if (n > 0)
        for (std::size_t g = groups.size(); g-- > 0;) {
            Emit(groups[g]->Footer, n - 1);
            if (groups[g]->KeepTogether) Marker(Entry::KeepEnd);
        }
    Emit(r_.Summary, n - 1);
    Paginate();
    // Making page headers and footers moves the source as well, so it is put back on the last
    // record.
    if (src && n > 0) src->SetCurrentRow(n - 1);
}

void Engine::OpenPage() {
    doc_.Pages.emplace_back();
    page_ = &doc_.Pages.back();
    curY_ = r_.MarginTop;
    // A header shows the record of the band about to be placed; with no such record it falls back
    // to the last one placed.
    if (auto header = Make(r_.PageHeader, nextRow_ >= 0 ? nextRow_ : lastRow_)) {
        for (Op op : header->ops) {
            Shift(op, curY_);
            page_->Ops.push_back(std::move(op));
        }
        curY_ += header->height;
    }
    bodyTop_ = curY_;
    const double footer = r_.PageFooter.Used() && r_.PageFooter.Visible ? r_.PageFooter.Height : 0;
    // On a 297 mm page with a 6.35 mm bottom margin and a 10 mm footer, the body ends at 280.65.
    bodyBottom_ = r_.PageHeightMm() - r_.MarginBottom - footer;
}

void Engine::ClosePage() {
    if (!page_) return;
    if (auto footer = Make(r_.PageFooter, lastRow_)) {
        const double top = r_.PageHeightMm() - r_.MarginBottom - footer->height;
        for (Op op : footer->ops) {
            Shift(op, top);
            page_->Ops.push_back(std::move(op));
        }
    }
    page_ = nullptr;
}

void Engine::Place(const Entry& e) {
    // Without the PageHasBody test, a band taller than a page would leave an empty page behind
    // before being split.
    if (curY_ + e.height > bodyBottom_ + 1e-6 && PageHasBody()) {
        ClosePage();
        OpenPage();
    }
    // Recorded after the possible page change, so a split band is listed once, where it starts.
    if (!e.name.empty()) doc_.Bands.push_back({e.name, doc_.PageCount(), curY_});
    if (curY_ + e.height <= bodyBottom_ + 1e-6) {
        for (Op op : e.ops) {
            Shift(op, curY_);
            page_->Ops.push_back(std::move(op));
        }
        curY_ += e.height;
        return;
    }
    // Taller than a whole page: what fits goes here, the rest continues on
    // the following pages, so that nothing of it is lost.
    std::vector<Op> rest = e.ops;
    std::stable_sort(rest.begin(), rest.end(), [](const Op& a, const Op& b) { return OpTop(a) < OpTop(b); });
    double offset = 0;
    // offset is how much of the band earlier pages have taken. With a body from 10 to 280 and a
    // 300 mm band of 10 mm lines, the first page takes the lines with tops 0 to 260. Offset
    // becomes 270, the line at 270 lands at 10 on the next page, and curY_ finally advances by 300
    // - 270 = 30.
    while (!rest.empty()) {
        const double avail = bodyBottom_ - curY_;
        std::vector<Op> later;
        bool placed = false;
        for (Op& op : rest) {
            if (OpBottom(op) - offset <= avail + 1e-6) {
                Shift(op, curY_ - offset);
                page_->Ops.push_back(std::move(op));
                placed = true;
            } else {
                later.push_back(std::move(op));
            }
        }
        // Taking one piece regardless guarantees progress; otherwise the loop would open new pages
        // forever.
        if (!placed && !PageHasBody()) {  // one piece taller than a page: drawn as it is
            Shift(later.front(), curY_ - offset);
            page_->Ops.push_back(std::move(later.front()));
            later.erase(later.begin());
        }
        if (later.empty()) {
            curY_ += std::max(0.0, e.height - offset);
            break;
        }
        double next = OpTop(later.front());
        for (const Op& op : later) next = std::min(next, OpTop(op));
        ClosePage();
        OpenPage();
        offset = next;
        rest = std::move(later);
    }
}

void Engine::Paginate() {
    lastRow_ = -1;
    // For every entry, the record of the next band to print from it on.
    std::vector<int> upcoming(entries_.size() + 1, -1);
    // Filled from the back so that markers take the row of the band after them: band 0, KeepEnd,
    // NewPage, band 1 gives 0, 1, 1, 1 and a closing -1.
    for (std::size_t i = entries_.size(); i-- > 0;)
        upcoming[i] = entries_[i].kind == Entry::BandOut ? entries_[i].row : upcoming[i + 1];
    nextRow_ = upcoming[0];
    OpenPage();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        nextRow_ = upcoming[i];
        switch (e.kind) {
        case Entry::NewPage:
            if (PageHasBody()) {
                ClosePage();
                OpenPage();
            }
            break;
        case Entry::KeepStart: {
            double total = 0;
            int depth = 0;
            // Adds up the block to its own KeepEnd; depth skips the ends of inner blocks.
            for (std::size_t j = i + 1; j < entries_.size(); ++j) {
                if (entries_[j].kind == Entry::KeepStart) ++depth;
                if (entries_[j].kind == Entry::KeepEnd && depth-- == 0) break;
                total += entries_[j].height;
            }
            // With a body from 10 to 280 and curY_ at 200, a block of 100 moves to a new page. One
            // of 300 would not fit there either, so it starts here and flows on.
            if (curY_ + total > bodyBottom_ + 1e-6 && PageHasBody() && total <= bodyBottom_ - bodyTop_) {
                ClosePage();
                OpenPage();
            }
            break;
        }
        case Entry::KeepEnd: break;
        case Entry::BandOut:
            Place(e);
            // Set after Place, so when Place turns the page first, the closing footer still shows
            // the record before this one.
            lastRow_ = e.row;
            break;
        }
    }
    // A page was opened before the loop, so a report that printed no band still yields one page.
    ClosePage();
}

}  // namespace

Item* Band::FindItem(const std::string& name) const {
    for (const auto& item : Items)
        if (rtl::SameText(item->Name, name)) return item.get();
    return nullptr;
}

namespace {

void MoveItem(std::vector<std::unique_ptr<Item>>& items, const Item* item, bool toFront) {
    auto it = std::find_if(items.begin(), items.end(), [item](const auto& p) { return p.get() == item; });
    if (it == items.end()) return;
    // Rotating keeps the other items in their relative order: moving b in a, b, c, d to the front
    // gives a, c, d, b, and to the back b, a, c, d.
    if (toFront) std::rotate(it, it + 1, items.end());
    else std::rotate(items.begin(), it, it + 1);
}

}  // namespace

void Band::BringToFront(const Item* item) { MoveItem(Items, item, true); }
void Band::SendToBack(const Item* item) { MoveItem(Items, item, false); }

Report::Report() = default;
Report::~Report() = default;

Group& Report::AddGroup(const std::string& breakField) {
    // Held by pointer, so the returned reference stays valid as more groups are added, and a
    // calc's ResetGroup can be matched by address.
    groups_.push_back(std::make_unique<Group>(breakField));
    return *groups_.back();
}

Band& Report::AddSubDetail(const std::string& name) {
    subDetails_.push_back(std::make_unique<Band>());
    subDetails_.back()->Name = name;
    return *subDetails_.back();
}

std::vector<const Band*> Report::AllBands() const {
    std::vector<const Band*> all{&Title, &PageHeader, &Detail, &Summary, &PageFooter};
    for (const auto& b : subDetails_) all.push_back(b.get());
    for (const auto& g : groups_) all.push_back(&g->Header), all.push_back(&g->Footer);
    return all;
}

double Report::PageWidthMm() const { return PageOrientation == Orientation::Portrait ? PaperWidth : PaperHeight; }

double Report::PageHeightMm() const { return PageOrientation == Orientation::Portrait ? PaperHeight : PaperWidth; }

Item* Report::FindItem(const std::string& name) const {
    // When bands share an item name the first match wins, with the fixed bands searched before
    // subdetails and groups.
    for (const Band* b : AllBands())
        if (Item* i = b->FindItem(name)) return i;
    return nullptr;
}

Document Report::Prepare() {
    if (BeforePrint) BeforePrint();
    Document doc;
    doc.PageWidthMm = PageWidthMm();
    doc.PageHeightMm = PageHeightMm();
    doc.Title = Name;
    doc.PrinterName = PrinterName;
    // Bands are laid out from the left margin; the engine works in page
    // coordinates, so every operation moves right by the margin at the end.
    Engine(*this, doc).Run();
    for (Page& p : doc.Pages)
        for (Op& op : p.Ops)
            std::visit(
                [this](auto& o) {
                    using T = std::decay_t<decltype(o)>;
                    // A line has two end points to move; any other operation type must have a
                    // Rect.
                    if constexpr (std::is_same_v<T, LineOp>) {
                        o.From.rx() += MarginLeft;
                        o.To.rx() += MarginLeft;
                    } else {
                        o.Rect.translate(MarginLeft, 0);
                    }
                },
                op);
    return doc;
}

bool Report::Print() {
    // Prepared before Device is read, so the report's BeforePrint can still choose the device or
    // the file name.
    const Document doc = Prepare();
    switch (Device) {
    case DeviceType::PDF:
        if (TextFileName.empty()) throw rtl::Exception("Nome do arquivo PDF não informado");
        WritePdf(doc, TextFileName);
        return true;
    case DeviceType::Printer: return Printer().Print(doc, ShowPrintDialog);
    case DeviceType::Screen: Printer().Preview(doc); return true;
    }
    return false;
}

}  // namespace report
