#pragma once
// A read-only data grid over a dataset that shows every field of the
// dataset as a column (the columns are rebuilt whenever the dataset opens
// with other fields), as the lookup dialogs' grids do.
#include <string>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/ui/Grid.h"

namespace db {
class Query;
}

namespace frame {

// The query a grid shows through its data source, when it is one.
db::Query* QueryOf(const ui::GridBase* grid);

// The records come through the grid's own data-source binding; this grid
// only keeps its columns in step with the dataset's fields.
class DataSetGrid : public ui::DBGrid, private db::DataSourceObserver {
public:
    explicit DataSetGrid(QWidget* parent, const std::string& name = {});
    ~DataSetGrid() override;

    void SetDataSource(db::DataSource* source);

private:
    // The dataset's data changed: its fields may be others now.
    void DataChanged(db::Field* field) override;
    // One column per field, named and captioned after it.
    void BuildColumns();

    std::vector<std::string> shown_;
};

}  // namespace frame
