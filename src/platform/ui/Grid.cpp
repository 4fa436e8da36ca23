/*
 * Draws the records of a GridSource in a Qt table, edits them, fits the column widths, and gives
 * them out as a sheet or as footer totals. GridModel keeps no values: it asks GridBase for each
 * cell, and GridBase finds the field through Mapped and reads the source. An edit goes from
 * GridModel::setData to the source, whose callbacks, installed by SetSource, refresh the view. The
 * source decides which row is current; syncing_ marks the moves the grid makes to follow it, so
 * that they are not sent back as the user's. Measured widths in contents_ are kept until cleared,
 * then taken again by the next FitColumns that needs them.
 */
#include "platform/ui/Grid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <vector>

#include "platform/rtl/Format.h"
#include "platform/ui/GridRoles.h"

namespace ui {

GridColumn ReadOnlyColumn(const std::string& name, const std::string& caption, const std::string& field, int width,
                          Qt::Alignment alignment) {
    GridColumn c;
    c.Name = name;
    c.Caption = caption;
    c.FieldName = field;
    c.Width = width;
    c.ReadOnly = true;
    c.Alignment = alignment;
    return c;
}

namespace {
// The current row has this back colour whatever the palette says; a draw handler can still change
// it.
const QColor kSelectedBack(0x0A, 0x24, 0x6A);
}

// Adapter between Qt's table view and the grid. Its only state of its own is the shape, rows_ by
// cols_, last announced to the view by a full reset.
class GridModel final : public QAbstractTableModel {
public:
    explicit GridModel(GridBase* grid) : QAbstractTableModel(grid), g_(grid) {}

    // The table is flat: Qt also asks for the children of a cell, and there are none.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() || !g_->source_ ? 0 : g_->source_->RecordCount();
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : g_->ColumnCount(); }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || !g_->source_) return {};
        // Answered ahead of the column checks, because the whole record is wanted even when the
        // cell's own column has no field.
        if (role == RecordRole) return Record(index.row());
        const GridColumn& col = g_->Column(index.column());
        if (!g_->HasFieldOf(index.column())) return {};
        switch (role) {
        case Qt::DisplayRole:
        // A check box column gives no text, so that only its box is drawn. Other columns open
        // their editor with the very text they display.
        case Qt::EditRole: return col.CheckBox ? QVariant() : QVariant(Q(g_->CellText(index.row(), index.column())));
        case Qt::CheckStateRole:
            if (!col.CheckBox) return {};
            return g_->CellChecked(index.row(), index.column()) ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole: return QVariant::fromValue(col.Alignment);
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || section < 0 || section >= g_->ColumnCount()) return {};
        if (role == Qt::DisplayRole) return Q(g_->Column(section).Caption);
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return {};
    }

    // A check box column is made checkable and not editable, which keeps a text editor from
    // opening over its box.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!index.isValid() || !Editable(g_->Column(index.column()))) return f;
        return f | (g_->Column(index.column()).CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
    }

    // Packs a row into a map from field name to text, with null as an empty string so that the key
    // is still there. A source must be set; data has checked that before calling.
    QVariantMap Record(int row) const {
        QVariantMap record;
        for (const std::string& name : g_->source_->FieldNames()) {
            const rtl::Variant v = g_->source_->Value(row, name);
            record.insert(Q(name), v.IsNull() ? QString() : Q(v.AsString()));
        }
        return record;
    }

    // Stores an edit through the source. The role has to fit the column: a check state for a check
    // box, text for the others. With ValueChecked "1" and ValueUnchecked "0", ticking the box
    // stores the text "1". Typed text is handed on as text, so the field does the conversion.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || !g_->source_) return false;
        const GridColumn& col = g_->Column(index.column());
        if (!Editable(col)) return false;
        rtl::Variant v;
        if (role == Qt::CheckStateRole && col.CheckBox)
            v = rtl::Variant(value.toInt() == Qt::Checked ? col.ValueChecked : col.ValueUnchecked);
        else if (role == Qt::EditRole && !col.CheckBox) v = rtl::Variant(value.toString().toStdString());
        else return false;
        // Both are read before the write, as the source shows the new value afterwards.
        const std::string before = g_->CellText(index.row(), index.column());
        const bool checked = col.CheckBox && g_->CellChecked(index.row(), index.column());
        // A refused post (a message and the silent abort) leaves the record as it was.
        bool stored = false;
        Guard([&] {
            g_->source_->SetValue(index.row(), col.FieldName, v);
            stored = true;
        });
        // Sent after a refused write too, so that the cell goes back to the stored value. The
        // whole row is named because posting can change its other fields.
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount({}) - 1));
        const bool changed = col.CheckBox ? checked != (value.toInt() == Qt::Checked) : before != S(value.toString());
        // The handler hears only of stored changes. Typing the displayed text again is no change,
        // but the comparison is of text: "1.5" typed over a displayed "1.50" counts as one.
        if (stored && changed && col.OnEditValueChanged) Guard(col.OnEditValueChanged);
        return true;
    }

    void Reset() {
        // Same shape: only the values changed, and the view keeps its place
        // (a reset in the middle of a click would lose it).
        const int rows = rowCount({}), cols = columnCount({});
        // An empty table has no corner cells to name, so it takes the full reset below. So does
        // any change of shape, such as 3 rows becoming 4; that reset drops the view's current
        // cell, and SyncCurrent sets it again.
        if (rows == rows_ && cols == cols_ && rows > 0 && cols > 0) {
            emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
            return;
        }
        beginResetModel();
        rows_ = rows;
        cols_ = cols;
        endResetModel();
    }
    // A row outside the table is ignored, since the source may report one that the table does not
    // show.
    void Row(int row) {
        if (row >= 0 && row < rowCount({})) emit dataChanged(index(row, 0), index(row, columnCount({}) - 1));
    }

private:
    // One refusal is enough, from the grid, the column, the source or the field. Both flags and
    // setData ask here, so a cell that cannot be opened cannot be written through the model
    // either.
    bool Editable(const GridColumn& col) const {
        return !g_->ReadOnly && !col.ReadOnly && g_->source_ && g_->source_->CanModify() &&
               !g_->source_->FieldReadOnly(col.FieldName);
    }
    GridBase* g_;
    int rows_ = -1, cols_ = -1;
};

namespace {

// Paints each cell with the colours the grid's handler chose.
class CellDelegate final : public QStyledItemDelegate {
public:
    explicit CellDelegate(GridBase* grid) : QStyledItemDelegate(grid), g_(grid) {}
    // The selected state is taken off so that the style does not lay its own highlight over the
    // colours from StyleOf. The background is filled first, because the base class then paints the
    // text on top of it.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const CellStyle s = g_->StyleOf(index.row(), index.column());
        QStyleOptionViewItem o(option);
        o.state &= ~QStyle::State_Selected;
        if (s.Background.isValid()) p->fillRect(o.rect, s.Background);
        if (s.Text.isValid()) o.palette.setColor(QPalette::Text, s.Text);
        QStyledItemDelegate::paint(p, o, index);
    }

private:
    GridBase* g_;
};

// A title stands in the part of its column in view: a column wider than
// the view, scrolled to its start, shows its title there and not out of sight.
class GridHeader final : public QHeaderView {
public:
    explicit GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    // A title centred in a 600 pixel column would stand at 300; with only the first 400 pixels in
    // view it is centred at 200. Sections wholly in view, or wholly out of it, are painted as
    // usual.
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override {
        const QRect inView = rect.intersected(viewport()->rect());
        if (inView.isEmpty() || inView == rect) return QHeaderView::paintSection(p, rect, logicalIndex);
        p->save();
        p->setClipRect(inView);
        QHeaderView::paintSection(p, inView, logicalIndex);
        p->restore();
    }
};

}  // namespace

// The model has to be set before the last connection is made, because setModel creates the
// selection model that it listens to. The header is replaced before its font and its signals are
// set up, or they would go to the old one.
GridBase::GridBase(QWidget* parent, const std::string& name)
    : Control<QTableView>(parent, name), model_(new GridModel(this)) {
    setHorizontalHeader(new GridHeader(this));
    setModel(model_);
    setItemDelegate(new CellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    QFont hf = horizontalHeader()->font();
    hf.setBold(true);
    horizontalHeader()->setFont(hf);
    QObject::connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (OnTitleClick && section >= 0 && section < ColumnCount())
            Guard([this, section] { OnTitleClick(Column(section)); });
    });
    QObject::connect(this, &QTableView::doubleClicked, this, [this] {
        if (OnDblClick) Guard(OnDblClick);
    });
    QObject::connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // Only a move by the user goes on to the source. During the grid's own moves syncing_ is
        // true, and a step to another column of the same row needs no move.
        if (syncing_ || !source_ || !current.isValid()) return;
        if (current.row() == source_->CurrentRow()) return;
        Guard([&] { source_->SetCurrentRow(current.row()); });
        // The highlight is drawn from the source's current row and spans all columns, so the old
        // and the new row must both be painted again.
        viewport()->update();
    });
}

// The grid is detached before the old adapter is destroyed, or source_ would point at a deleted
// object. The new adapter belongs to the grid; the data source does not and must outlive it. A
// null source leaves the grid without records.
void GridBase::SetDataSource(db::DataSource* source) {
    SetSource(nullptr);
    records_.reset();
    dataSource_ = source;
    if (source) {
        records_ = std::make_unique<DataSetGridSource>(*source);
        SetSource(records_.get());
    }
}

// The callbacks hold this grid, and a source that lives longer could still call them. The model is
// taken away because the table's own destructor runs after the grid's members are gone, and the
// model reads those members.
GridBase::~GridBase() {
    if (source_) {
        source_->OnReset = nullptr;
        source_->OnRowChanged = nullptr;
        source_->OnCurrentChanged = nullptr;
    }
    setModel(nullptr);
}

// Attaches a source, which stays the caller's: detach it with nullptr before destroying it if the
// grid lives on. The old source loses its callbacks first, so that it can no longer refresh a grid
// showing another one. A source has one set of callbacks and so serves one grid at a time.
void GridBase::SetSource(GridSource* source) {
    if (source_) {
        source_->OnReset = nullptr;
        source_->OnRowChanged = nullptr;
        source_->OnCurrentChanged = nullptr;
    }
    source_ = source;
    if (source_) {
        // The model comes first, since the current cell can only be set in rows the view already
        // knows. Measuring reads all the records, so a grid out of sight just drops its widths and
        // leaves that to the next fit.
        source_->OnReset = [this] {
            model_->Reset();
            SyncCurrent();
            RecordsChanged();
            contents_.clear();
            if (isVisible()) FitColumns();
        };
        // One changed row is measured alone, which spares reading all the records again.
        source_->OnRowChanged = [this](int row) {
            model_->Row(row);
            RecordsChanged();
            MeasureRow(row);
        };
        source_->OnCurrentChanged = [this](int) {
            SyncCurrent();
            viewport()->update();
        };
    }
    model_->Reset();
    contents_.clear();
    ApplyColumns();
    SyncCurrent();
    RecordsChanged();
}

// Columns are held by pointer, so the address returned stays good when more are added. The caller
// may change the column through it and then call ApplyColumns.
GridColumn* GridBase::AddColumn(GridColumn column) {
    columns_.push_back(std::make_unique<GridColumn>(std::move(column)));
    columns_.back()->Owner = this;
    model_->Reset();
    ApplyColumns();
    return columns_.back().get();
}

GridColumn* GridBase::ColumnByName(const std::string& name) {
    for (auto& c : columns_)
        if (c->Name == name) return c.get();
    return nullptr;
}

// Brings the view in line with the columns' settings, and must follow a change of caption, width
// or visibility. The measured widths are dropped because captions count in them. The field mapping
// needs no such care, as Mapped notices a changed name itself.
void GridBase::ApplyColumns() {
    contents_.clear();
    for (int i = 0; i < ColumnCount(); ++i) {
        setColumnHidden(i, !Column(i).Visible);
        setColumnWidth(i, Column(i).Width);
    }
    FitColumns();
    model_->headerDataChanged(Qt::Horizontal, 0, std::max(0, ColumnCount() - 1));
    RecordsChanged();
}

void GridBase::resizeEvent(QResizeEvent* event) {
    Control<QTableView>::resizeEvent(event);
    FitColumns();
}

bool GridBase::viewportEvent(QEvent* event) {
    // The rows' scroll bar coming or going changes the room without resizing the grid.
    if (event->type() == QEvent::Resize) FitColumns();
    return Control<QTableView>::viewportEvent(event);
}

// Works out the visible columns' widths from the room in view, their given widths and, with
// WidenToContents, their measured contents. The cases below run from ample room to far too little.
// Results go only to the view, never into Column(i).Width, so each fit starts from the widths
// given and repeated fits do not drift.
void GridBase::FitColumns() {
    // Records closed as the program ends, its application gone, are not measured.
    if ((!ColumnAutoWidth && !WidenToContents) || !QApplication::instance()) return;
    const int room = viewport()->width();
    std::vector<int> visible;
    for (int i = 0; i < ColumnCount(); ++i)
        if (Column(i).Visible) visible.push_back(i);
    // Without a visible column or any room there is nothing to share out, and width.back and the
    // divisions below rely on a visible column.
    if (visible.empty() || room <= 0) return;
    // A size other than the column count means the widths were cleared or a column was added
    // since.
    if (WidenToContents && static_cast<int>(contents_.size()) != ColumnCount()) MeasureContents();

    // At least 1, so that givenTotal, a divisor below, cannot be zero.
    auto given = [&](int i) { return std::max(1, Column(i).Width); };
    // What a column's title and values take whole.
    auto content = [&](int i) { return std::max(1, contents_[static_cast<std::size_t>(i)]); };
    auto need = [&](int i) { return WidenToContents ? std::max(given(i), content(i)) : given(i); };
    int givenTotal = 0, needTotal = 0, contentTotal = 0;
    for (int i : visible) {
        givenTotal += given(i);
        needTotal += need(i);
        if (WidenToContents) contentTotal += content(i);
    }
    std::vector<int> width(static_cast<std::size_t>(ColumnCount()), 0);
    auto w = [&](int i) -> int& { return width[static_cast<std::size_t>(i)]; };
    bool fill = ColumnAutoWidth;
    if (!WidenToContents) {
        // The columns share the room in proportion to their given widths.
        for (int i : visible) w(i) = given(i) * room / givenTotal;
    } else if (needTotal <= room) {
        // Every column as wide as it needs; the room left over goes to them
        // in proportion to their given widths.
        const int left = room - needTotal;
        // Given 50 and 100 with contents 80 and 90, the needs are 80 and 100. In a room of 240 the
        // 60 left over are split 20 and 40, giving 100 and 140. Without ColumnAutoWidth the
        // columns stay at 80 and 100.
        for (int i : visible) w(i) = need(i) + (fill ? given(i) * left / givenTotal : 0);
    } else if (contentTotal <= room) {
        // Room for every title and value, not for every given width: the
        // columns given more than their contents take give up what the
        // others need, in proportion to what each has to spare.
        const int left = room - contentTotal;
        // Given 200 and 100 with contents 80 and 120, the needs of 200 and 120 exceed a room of
        // 260. Contents take 200 and leave 60, which goes to the first column, the only one with
        // spare: 140 and 120. As left is smaller than spareTotal here, no column gets more than it
        // needs.
        int spareTotal = 0;
        for (int i : visible) spareTotal += need(i) - content(i);
        for (int i : visible) {
            const int spare = need(i) - content(i);
            w(i) =
                content(i) + (spareTotal > 0 ? static_cast<int>(static_cast<long long>(spare) * left / spareTotal) : 0);
        }
        fill = true;
    } else if (givenTotal < room) {
        // Something has to be cut, and nothing is cut while a column has
        // room to spare: each takes what it needs up to its given width, the
        // smallest needs beyond it are met first, the others share the rest.
        std::vector<int> short_;
        // Given 100 each with contents 40, 130 and 300 in a room of 400, the columns start at 40,
        // 100 and 100, leaving 160. The second lacks 30 and gets it, being under its share of 80;
        // the third takes the remaining 130 and ends at 230. What is left cannot be negative,
        // since the given widths together are less than the room.
        int extra = room;
        for (int i : visible) {
            w(i) = std::min(given(i), content(i));
            extra -= w(i);
            if (content(i) > w(i)) short_.push_back(i);
        }
        // Smallest shortage first: what a column does not use of its equal share is then still
        // there for those after it.
        std::sort(short_.begin(), short_.end(), [&](int a, int b) { return content(a) - w(a) < content(b) - w(b); });
        for (std::size_t k = 0; k < short_.size(); ++k) {
            const int give = std::min(content(short_[k]) - w(short_[k]), extra / static_cast<int>(short_.size() - k));
            w(short_[k]) += give;
            extra -= give;
        }
        fill = true;
    } else {
        // The grid scrolls sideways anyway: every column shows its values whole.
        for (int i : visible) w(i) = need(i);
        // The widths add up to more than the room, and the correction below would cut that excess
        // out of the last column.
        fill = false;
    }
    if (fill) {
        int used = 0;
        for (int i : visible) used += w(i);
        // Takes up what integer division dropped: given 100, 50 and 50 in a room of 401 come to
        // 200, 100 and 100, and the last becomes 101.
        w(visible.back()) += room - used;  // no gap at the right
    }
    for (int i : visible) setColumnWidth(i, w(i));
}

int GridBase::CellTextWidth(int row, int column) const {
    const GridColumn& c = *columns_[static_cast<std::size_t>(column)];
    if (c.CheckBox) return 0;  // the box's own width is part of the margin
    return fontMetrics().horizontalAdvance(Q(CellText(row, column)));
}

// Finds for each column the width that shows its title and its values whole. It reads the text of
// each row, which is slow on many records, so the result is kept in contents_. The style is
// settled first, because the fonts and margins measured depend on it.
void GridBase::MeasureContents() {
    ensurePolished();
    contents_.assign(static_cast<std::size_t>(ColumnCount()), 0);
    // Room on both sides of the text plus 4 pixels: a style margin of 2 gives 2 * 3 + 4 = 10, so a
    // text of 50 needs 60. MeasureRow must use the same sum, or its widths would not compare with
    // these.
    const int cellMargin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 4;
    QHeaderView* header = horizontalHeader();
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics titleMetrics(bold);
    const int titleMargin = 2 * (style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 1) + 4;
    const int rows = source_ ? source_->RecordCount() : 0;
    for (int i = 0; i < ColumnCount(); ++i) {
        const GridColumn& c = Column(i);
        int need = c.Caption.empty() ? 0 : titleMetrics.horizontalAdvance(Q(c.Caption)) + titleMargin;
        if (c.CheckBox)
            need = std::max(need, style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + cellMargin);
        if (HasFieldOf(i))
            for (int row = 0; row < rows; ++row) need = std::max(need, CellTextWidth(row, i) + cellMargin);
        contents_[static_cast<std::size_t>(i)] = need;
    }
}

// Widens columns for one changed row. It does not narrow them, since another row may need the
// width; that waits for a full measure. If nothing is measured yet it does nothing, as the next
// fit reads this row with the rest.
void GridBase::MeasureRow(int row) {
    if (!WidenToContents || static_cast<int>(contents_.size()) != ColumnCount() || !QApplication::instance()) return;
    const int cellMargin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 4;
    bool wider = false;
    for (int i = 0; i < ColumnCount(); ++i) {
        if (!HasFieldOf(i)) continue;
        int& need = contents_[static_cast<std::size_t>(i)];
        const int w = CellTextWidth(row, i) + cellMargin;
        if (w > need) {
            need = w;
            wider = true;
        }
    }
    if (wider) FitColumns();
}

// The current cell's column or, when there is no current cell, the first one not hidden; -1 if all
// are hidden.
int GridBase::SelectedIndex() const {
    const QModelIndex i = currentIndex();
    if (i.isValid()) return i.column();
    for (int c = 0; c < ColumnCount(); ++c)
        if (!isColumnHidden(c)) return c;
    return -1;
}

// Changes the column and keeps the source's row. The flag matters when the source has no current
// row: row 0 is used then, and must not be sent to the source as a move.
void GridBase::SetSelectedIndex(int index) {
    const int row = source_ && source_->CurrentRow() >= 0 ? source_->CurrentRow() : 0;
    syncing_ = true;
    setCurrentIndex(model_->index(row, index));
    syncing_ = false;
}

// Steps over hidden columns and wraps round: with 0, 2 and 3 visible, 0 leads to 2 and 3 leads to
// 0. If the current column is hidden the search runs off the end, and the first visible one is
// chosen.
void GridBase::SelectNextColumn() {
    std::vector<int> visible;
    for (int c = 0; c < ColumnCount(); ++c)
        if (!isColumnHidden(c)) visible.push_back(c);
    if (visible.empty()) return;
    const int cur = SelectedIndex();
    size_t pos = 0;
    while (pos < visible.size() && visible[pos] != cur) ++pos;
    const size_t next = pos + 1 >= visible.size() ? 0 : pos + 1;
    SetSelectedIndex(visible[next]);
}

// Finds a column's field once and remembers its number, so that painting does not search by name
// for each cell. The whole map is dropped when the source, its fields version or the number of
// columns changes. The reference returned is good only until the next such change.
const GridBase::ColumnField& GridBase::Mapped(int column) const {
    const std::uint64_t version = source_ ? source_->FieldsVersion() : 0;
    // The source is compared as well as the version, because two sources can have the same version
    // number.
    if (mappedSource_ != source_ || mappedVersion_ != version || fields_.size() != columns_.size()) {
        fields_.assign(columns_.size(), ColumnField{});
        mappedSource_ = source_;
        mappedVersion_ = version;
    }
    ColumnField& f = fields_.at(static_cast<size_t>(column));
    const std::string& name = columns_[static_cast<size_t>(column)]->FieldName;
    // A source without field numbers (version 0) is asked by name every time.
    if (!f.mapped || version == 0 || f.name != name) {
        f.name = name;
        f.index = source_ && !name.empty() ? source_->FieldIndex(name) : -1;
        // A field may exist without a number; it is then present with index -1 and is read by
        // name.
        f.present = f.index >= 0 || (source_ && source_->HasField(name));
        f.mapped = true;
    }
    return f;
}

bool GridBase::HasFieldOf(int column) const { return source_ && Mapped(column).present; }

rtl::Variant GridBase::CellValue(int row, int column) const {
    if (!source_) return {};
    const ColumnField& f = Mapped(column);
    if (!f.present) return {};
    return f.index >= 0 ? source_->ValueOf(row, f.index) : source_->Value(row, f.name);
}

std::string GridBase::CellDisplay(int row, int column) const {
    if (!source_) return {};
    const ColumnField& f = Mapped(column);
    if (!f.present) return {};
    return f.index >= 0 ? source_->DisplayTextOf(row, f.index) : source_->DisplayText(row, f.name);
}

// The text a cell stands for. A check box gives its DisplayChecked or DisplayUnchecked words,
// although the model shows only the box.
std::string GridBase::CellText(int row, int column) const {
    const GridColumn& col = *columns_.at(static_cast<size_t>(column));
    if (!HasFieldOf(column)) return {};
    if (col.CheckBox) return CellChecked(row, column) ? col.DisplayChecked : col.DisplayUnchecked;
    return CellDisplay(row, column);
}

// Compares as text, and whatever differs from ValueChecked counts as unchecked, not just
// ValueUnchecked.
bool GridBase::CellChecked(int row, int column) const {
    const GridColumn& col = *columns_.at(static_cast<size_t>(column));
    if (!HasFieldOf(column)) return false;
    return CellValue(row, column).AsString() == col.ValueChecked;
}

// Chooses a cell's colours, each step overriding the one before: the column's own colour or the
// row's banding, then the highlight of the current row, then the handler. Row 1, the second on the
// screen, is even and takes ContentEven if that is valid and the column has no colour of its own.
CellStyle GridBase::StyleOf(int row, int column) const {
    const GridColumn& col = *columns_.at(static_cast<size_t>(column));
    CellStyle s;
    s.Selected = source_ && row == source_->CurrentRow();
    s.Text = Qt::black;
    const bool even = row % 2 == 1;  // rows are counted from one on the screen
    s.Background = col.Color.isValid() ? col.Color : even && ContentEven.isValid() ? ContentEven : Content;
    if (s.Selected) {
        s.Text = Qt::white;
        s.Background = kSelectedBack;
    }
    if (OnCustomDrawCell) {
        // A failing handler must not stop the painting.
        Guard([&] { OnCustomDrawCell(row, col, s); });
    }
    return s;
}

// Copies the visible columns and all the records, reading by row so that the current record stays
// where it is. Without a source the sheet has its columns but no rows. Each row gets one cell per
// column, an empty one for a missing field or a null, so that values stay under their titles.
Sheet GridBase::ExportSheet() const {
    Sheet sheet;
    struct Out {
        int column;
        const GridColumn* col;
        bool present;
        FieldKind kind;
    };
    std::vector<Out> cols;
    for (int i = 0; i < ColumnCount(); ++i) {
        const GridColumn* c = columns_[static_cast<size_t>(i)].get();
        if (!c->Visible) continue;
        // False without a source, which is what keeps KindOf from being called on a null one.
        const bool present = HasFieldOf(i);
        cols.push_back({i, c, present, present ? source_->KindOf(c->FieldName) : FieldKind::Other});
    }
    for (const Out& o : cols) {
        // The display format goes only with numbers and dates, which are exported as values; the
        // other cells carry finished text.
        SheetColumn sc{o.col->Caption, {}, o.col->Width};
        if (o.present && !o.col->CheckBox && (o.kind == FieldKind::Number || o.kind == FieldKind::Date))
            sc.format = source_->DisplayFormatOf(o.col->FieldName);
        sheet.columns.push_back(sc);
    }
    if (!source_) return sheet;
    const int n = source_->RecordCount();
    for (int r = 0; r < n; ++r) {
        std::vector<SheetCell> row;
        for (const Out& o : cols) {
            if (!o.present) {
                row.emplace_back();
                continue;
            }
            const rtl::Variant v = CellValue(r, o.column);
            if (o.col->CheckBox) {
                row.push_back(SheetCell::Str(v.AsString() == o.col->ValueChecked ? o.col->DisplayChecked
                                                                                 : o.col->DisplayUnchecked));
                continue;
            }
            if (v.IsNull()) {
                row.emplace_back();
                continue;
            }
            // Numbers and dates keep their type, so that the sheet can calculate and sort with
            // them; the rest go out as displayed.
            switch (o.kind) {
            case FieldKind::Number: row.push_back(SheetCell::Num(v.AsFloat())); break;
            case FieldKind::Date: row.push_back(SheetCell::Day(v.AsDateTime())); break;
            default: row.push_back(SheetCell::Str(CellDisplay(r, o.column))); break;
            }
        }
        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}

// Moves the view's current cell to the source's row, keeping the column, and scrolls it into view.
// If the source has no current row the view is left alone.
void GridBase::SyncCurrent() {
    if (!source_) return;
    const int row = source_->CurrentRow();
    if (row < 0) return;
    int col = currentIndex().isValid() ? currentIndex().column() : SelectedIndex();
    if (col < 0) col = 0;
    // Without the flag, the currentChanged handler would take this move for the user's and send it
    // to the source.
    syncing_ = true;
    setCurrentIndex(model_->index(row, col));
    scrollTo(model_->index(row, col));
    syncing_ = false;
}

DBGrid::DBGrid(QWidget* parent, const std::string& name) : GridBase(parent, name) {}

// The strip of totals below the rows. Its texts are numbered like the grid's columns, hidden ones
// included.
class GridFooter final : public QWidget {
public:
    explicit GridFooter(Grid* grid) : QWidget(grid), g_(grid) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0xD4, 0xD0, 0xC8));
        setPalette(p);
    }
    std::vector<std::string> texts;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        auto* h = g_->horizontalHeader();
        for (int c = 0; c < static_cast<int>(texts.size()); ++c) {
            if (texts[c].empty() || g_->isColumnHidden(c)) continue;
            // The position comes from the header, so the text follows its column when the grid
            // scrolls or a width changes. A section at 100, 80 wide, gives a text area from 102,
            // 76 wide. This holds because updateGeometries starts the footer at the viewport's
            // left edge.
            const QRect r(h->sectionViewportPosition(c) + 2, 0, h->sectionSize(c) - 4, height());
            p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, Q(texts[c]));
        }
    }

private:
    Grid* g_;
};

Grid::Grid(QWidget* parent, const std::string& name) : GridBase(parent, name), footer_(new GridFooter(this)) {
    // Straight to the footer's slot, not through the grid: the table's own
    // destructor still moves the scroll bar after the grid part is gone.
    QObject::connect(horizontalHeader(), &QHeaderView::sectionResized, footer_, qOverload<>(&QWidget::update));
    QObject::connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_, qOverload<>(&QWidget::update));
}

// Keeps the footer just below the viewport. The base class goes first, because the header margins
// it sets are read here and kept.
void Grid::updateGeometries() {
    GridBase::updateGeometries();
    // The table sets its margins for its headers; the footer takes a strip
    // below the rows.
    const QMargins m = viewportMargins();
    const int h = FooterVisible ? 20 : 0;
    // Setting margins lays the viewport out again, which can lead back here, so it is done only
    // for a different value.
    if (m.bottom() != h) setViewportMargins(m.left(), m.top(), m.right(), h);
    const QRect vp = viewport()->geometry();
    // A rectangle's bottom is its last row of pixels: top 20 and height 200 give 219, so the
    // footer starts at 220.
    footer_->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), 20);
    footer_->raise();
}

Grid::~Grid() = default;

QWidget* Grid::FooterWidget() const { return footer_; }

// Empty for a column out of range, one without a total, and before the first UpdateFooter.
std::string Grid::FooterText(int column) const {
    return column >= 0 && column < static_cast<int>(footer_->texts.size()) ? footer_->texts[column] : std::string();
}

// Rebuilds the footer's texts from the records. A count needs only the number of rows, a record
// being inserted among them. Other kinds are summed in one pass over the rows, and the pass is
// skipped if no column asks for a sum. Without a source the texts stay empty.
void Grid::UpdateFooter() {
    footer_->texts.assign(columns_.size(), std::string());
    footer_->setVisible(FooterVisible);
    const int n = source_ ? source_->RecordCount() : 0;
    struct Total {
        int column;
        double sum = 0;
    };
    std::vector<Total> totals;
    for (size_t i = 0; i < columns_.size(); ++i) {
        const GridColumn& c = *columns_[i];
        if (c.Footer == SummaryKind::None || !source_) continue;
        if (c.Footer == SummaryKind::Count) footer_->texts[i] = rtl::FormatFloat(c.FooterFormat, n);
        else if (HasFieldOf(static_cast<int>(i))) totals.push_back({static_cast<int>(i)});
    }
    for (int r = 0; r < n && !totals.empty(); ++r)
        for (Total& t : totals) {
            const rtl::Variant v = CellValue(r, t.column);
            // A null adds nothing: 2, null and 3 make 5. With no rows the sum is 0 and is still
            // shown in the column's format.
            if (!v.IsNull()) t.sum += v.AsFloat();
        }
    for (const Total& t : totals)
        footer_->texts[static_cast<size_t>(t.column)] =
            rtl::FormatFloat(columns_[static_cast<size_t>(t.column)]->FooterFormat, t.sum);
    footer_->update();
}

}  // namespace ui
