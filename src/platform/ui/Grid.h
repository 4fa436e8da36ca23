#pragma once
// Grids bound to a dataset. DBGrid is the plain data grid; Grid is the
// richer one of the list screens (footer summaries, check-box columns that
// post at once, cell colouring by a handler, export). Neither inserts nor
// deletes records.
#include <QColor>
#include <QTableView>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/DataSetGridSource.h"
#include "platform/ui/GridSource.h"
#include "platform/ui/Sheet.h"

namespace ui {

enum class SummaryKind { None, Count, Sum };

struct GridColumn {
    std::string Name{};
    std::string Caption{};
    std::string FieldName{};
    int Width = 64;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool ReadOnly = false;
    bool Visible = true;
    // Check box: ticked when the field holds ValueChecked; the display texts
    // are what an export writes.
    bool CheckBox = false;
    std::string ValueChecked = "1";
    std::string ValueUnchecked = "0";
    std::string DisplayChecked = "Sim";
    std::string DisplayUnchecked = "Não";
    // Footer summary: Count formats the number of records ("Total:,0"), Sum
    // the sum of the field ("#,0.00").
    SummaryKind Footer = SummaryKind::None;
    std::string FooterFormat{};
    QColor Color{};  // background of the column's cells; invalid: none
    // The user changed a cell of the column: runs after the new value was
    // posted to the record.
    std::function<void()> OnEditValueChanged{};
    class GridBase* Owner = nullptr;  // the grid, set when the column is added
};

// A column that shows its field and takes no editing.
GridColumn ReadOnlyColumn(const std::string& name, const std::string& caption, const std::string& field, int width,
                          Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// Colours of one cell, decided by the custom-draw handler.
struct CellStyle {
    QColor Text;
    QColor Background;
    bool Selected = false;  // the cell is on the current record
};

class GridModel;
class GridFooter;

class GridBase : public Control<QTableView> {
public:
    explicit GridBase(QWidget* parent, const std::string& name = {});
    ~GridBase() override;

    // The records shown (not owned); nullptr shows nothing.
    void SetSource(GridSource* source);
    GridSource* Source() const { return source_; }
    // Shows the records of a dataset through its data source (nullptr: none).
    void SetDataSource(db::DataSource* source);
    db::DataSource* DataSource() const { return dataSource_; }

    GridColumn* AddColumn(GridColumn column);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    GridColumn& Column(int index) { return *columns_.at(static_cast<size_t>(index)); }
    GridColumn* ColumnByName(const std::string& name);
    // Re-reads the columns' captions, widths and visibility.
    void ApplyColumns();

    // Index (among all columns) of the selected column.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    // Moves the selected column one to the right among the visible ones,
    // from the last back to the first.
    void SelectNextColumn();

    bool ReadOnly = false;
    // The visible columns share the grid's width in proportion to their widths.
    bool ColumnAutoWidth = false;
    // The columns widen to show their titles and their widest values whole:
    // all of them when the grid has the room (or scrolls sideways anyway),
    // else the narrowest needs first as far as the room goes. The widths
    // given are the least a column takes.
    bool WidenToContents = false;
    // Background of the cells; of the even rows (the second, the fourth, ...)
    // when ContentEven is set. A column's own colour wins over both.
    QColor Content = Qt::white;
    QColor ContentEven{};
    // Called when the user clicks a column title.
    std::function<void(GridColumn& column)> OnTitleClick;
    std::function<void()> OnDblClick;
    // Colours of every cell; the default shows the current record in white
    // on navy.
    std::function<void(int row, const GridColumn& column, CellStyle& style)> OnCustomDrawCell;

    // Text the grid shows in a cell (row of the source, column index).
    std::string CellText(int row, int column) const;
    bool CellChecked(int row, int column) const;
    CellStyle StyleOf(int row, int column) const;

    // Every record, visible columns only, with the columns' formats.
    Sheet ExportSheet() const;

    // Keeps the view's current cell and the source's current record together.
    void SyncCurrent();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void FitColumns();
    // What each column needs for its title and values, measured once per
    // change of the records; a changed row can only widen it.
    void MeasureContents();
    void MeasureRow(int row);
    // The records shown or the columns changed: a grid with summaries
    // recomputes them here.
    virtual void RecordsChanged() {}

    // A column's value and display text on a row, through the column's field
    // as looked up once per making of the source's fields.
    bool HasFieldOf(int column) const;
    rtl::Variant CellValue(int row, int column) const;
    std::string CellDisplay(int row, int column) const;

    GridSource* source_ = nullptr;
    std::vector<std::unique_ptr<GridColumn>> columns_;
    GridModel* model_;  // a child of the grid
    bool syncing_ = false;
    db::DataSource* dataSource_ = nullptr;
    std::unique_ptr<DataSetGridSource> records_;
    friend class GridModel;

private:
    struct ColumnField {
        bool mapped = false;
        std::string name;  // the column's field name when it was looked up
        int index = -1;    // the source's number for it; -1: read by name
        bool present = false;
    };
    const ColumnField& Mapped(int column) const;
    std::vector<int> contents_;  // per column; empty: to be measured
    int CellTextWidth(int row, int column) const;
    mutable std::vector<ColumnField> fields_;
    mutable const GridSource* mappedSource_ = nullptr;
    mutable std::uint64_t mappedVersion_ = 0;
};

// The plain data grid.
class DBGrid : public GridBase {
public:
    explicit DBGrid(QWidget* parent, const std::string& name = {});
};

// The list screens' grid, with its footer.
class Grid : public GridBase {
public:
    explicit Grid(QWidget* parent, const std::string& name = {});
    ~Grid() override;
    bool FooterVisible = true;
    // The footer text of a column ("" without a summary).
    std::string FooterText(int column) const;
    // Recomputes the summaries (done on every change of the records), all
    // of them in one pass over the records.
    void UpdateFooter();
    QWidget* FooterWidget() const;

protected:
    void updateGeometries() override;
    void RecordsChanged() override { UpdateFooter(); }

private:
    GridFooter* footer_;
};

}  // namespace ui
