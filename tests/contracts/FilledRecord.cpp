/*
 * Builds a record through its type description and logs which objects are freed. Fill hands each
 * new object to the holder and keeps its bare address in Owned; a test can then destroy Holder
 * while a FreeLog lives and compare Freed with Owned. The observer is a plain function, so it
 * reaches the log through the file-wide pointer freed.
 */
#include "tests/contracts/FilledRecord.h"

#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"

namespace contracts_test {

namespace {

soap::TRemotable* NewValue(soap::ValueKind kind, soap::TypeInfoRef type) {
    switch (kind) {
    case soap::ValueKind::Decimal: return new soap::TXSDecimal();
    case soap::ValueKind::DateTime: return new soap::TXSDateTime();
    default: return type().Create();
    }
}

std::vector<const soap::TRemotable*>* freed = nullptr;
void Record(const soap::TRemotable* object) {
    if (freed) freed->push_back(object);
}

}  // namespace

FilledRecord Fill(const soap::TypeInfo& cls, std::size_t itemsPerArray) {
    FilledRecord r;
    r.Holder.reset(cls.Create());
    for (const soap::TypeInfo* level = &cls; level; level = level->Parent ? &level->Parent() : nullptr) {
        for (const soap::PropInfo& p : level->Props) {
            if (!p.AddItem) continue;
            ++r.ObjectArrays;
            const soap::TypeInfo& array = p.Type();
            for (std::size_t i = 0; i < itemsPerArray; ++i) {
                soap::TRemotable* item = NewValue(array.ItemKind, array.ItemType);
                p.AddItem(*r.Holder, item);
                r.Owned.push_back(item);
            }
        }
        // A second pass, because Owned lists a level's array items before its objects.
        for (const soap::PropInfo& p : level->Props) {
            if (!p.SetObject) continue;
            ++r.Objects;
            soap::TRemotable* object = NewValue(p.Kind, p.Type);
            p.SetObject(*r.Holder, object);
            r.Owned.push_back(object);
        }
    }
    return r;
}

FreeLog::FreeLog() {
    // Static, so each new FreeLog clears and reuses the same vector.
    static std::vector<const soap::TRemotable*> log;
    log.clear();
    freed = &log;
    soap::TRemotable::SetFreeObserver(&Record);
}

FreeLog::~FreeLog() {
    soap::TRemotable::SetFreeObserver(nullptr);
    freed = nullptr;
}

// The addresses serve for comparison only; the objects are gone.
const std::vector<const soap::TRemotable*>& FreeLog::Freed() const { return *freed; }

}  // namespace contracts_test
