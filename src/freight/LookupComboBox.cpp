/*
 * Fills a combo box from a dataset, one item per record in record order, with the list field as
 * text and the key, turned into a string, as item data. Item i stands for record i + 1, so both a
 * user's choice and a key set from code move the dataset by position. Reload therefore has to run
 * again when the records change.
 */
#include "freight/LookupComboBox.h"

#include <QVariant>

namespace freight {

LookupComboBox::LookupComboBox(QWidget* parent, const std::string& name) : ui::Control<QComboBox>(parent, name) {
    setEditable(false);
    QObject::connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        ui::Guard([this, index] { Chosen(index); });
    });
}

void LookupComboBox::SetListSource(db::DataSet* dataset, std::string keyField, std::string listField) {
    dataset_ = dataset;
    keyField_ = std::move(keyField);
    listField_ = std::move(listField);
    Reload();
}

void LookupComboBox::Reload() {
    loading_ = true;
    clear();
    if (dataset_ && dataset_->Active()) {
        db::Field& key = dataset_->FieldByName(keyField_);
        db::Field& text = dataset_->FieldByName(listField_);
        for (int row = 0; row < dataset_->RecordCount(); ++row)
            addItem(ui::Q(text.DisplayTextAt(row)), ui::Q(key.ValueAt(row).AsString()));
    }
    // Qt selects the first item by itself when a combo box that was empty gets one, so the
    // selection is dropped here.
    setCurrentIndex(-1);
    loading_ = false;
}

rtl::Variant LookupComboBox::KeyValue() const {
    if (currentIndex() < 0) return rtl::Variant();
    return rtl::Variant(ui::S(currentData().toString()));
}

void LookupComboBox::SetKeyValue(const rtl::Variant& key) {
    const QString wanted = key.IsNull() ? QString() : ui::Q(key.AsString());
    const int index = key.IsNull() ? -1 : findData(wanted);
    setCurrentIndex(index);
    if (index >= 0 && dataset_ && dataset_->Active()) dataset_->SetRecNo(index + 1);
}

void LookupComboBox::Chosen(int index) {
    if (loading_ || index < 0) return;
    if (dataset_ && dataset_->Active()) dataset_->SetRecNo(index + 1);
    if (OnCloseUp) OnCloseUp();
}

}  // namespace freight
