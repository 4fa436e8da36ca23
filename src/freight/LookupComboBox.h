#pragma once
// A drop-down list of the rows of a dataset: it shows one field and stands
// for the key field; choosing an item makes its row the dataset's current
// one. A key that no row has shows an empty box and leaves the dataset where
// it was.
#include <QComboBox>

#include <functional>
#include <string>

#include "platform/db/DataSet.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Control.h"

namespace freight {

class LookupComboBox : public ui::Control<QComboBox> {
public:
    explicit LookupComboBox(QWidget* parent, const std::string& name = {});

    void SetListSource(db::DataSet* dataset, std::string keyField, std::string listField);
    // Reads the rows again (after the dataset opened).
    void Reload();

    rtl::Variant KeyValue() const;
    void SetKeyValue(const rtl::Variant& key);
    std::string Text() const { return ui::S(currentText()); }

    // The user chose an item from the list.
    std::function<void()> OnCloseUp;

private:
    void Chosen(int index);

    db::DataSet* dataset_ = nullptr;
    std::string keyField_, listField_;
    bool loading_ = false;
};

}  // namespace freight
