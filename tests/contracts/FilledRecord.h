#pragma once
// A record of any generated class with every object element set and every
// object array holding items, built through the class's description, with
// what its destruction must free, in order.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/soap/Remotable.h"

namespace contracts_test {

struct FilledRecord {
    std::unique_ptr<soap::TRemotable> Holder;
    // Items of the object arrays and then the objects, level by level from the
    // class down to its base, each in declaration order: the order of freeing.
    std::vector<const soap::TRemotable*> Owned;
    std::size_t ObjectArrays = 0;  // array elements that hold objects
    std::size_t Objects = 0;       // nested records, decimals and dateTimes
};

FilledRecord Fill(const soap::TypeInfo& cls, std::size_t itemsPerArray);

// The objects freed while it lives, in order.
class FreeLog {
public:
    FreeLog();
    ~FreeLog();
    FreeLog(const FreeLog&) = delete;
    FreeLog& operator=(const FreeLog&) = delete;
    const std::vector<const soap::TRemotable*>& Freed() const;
};

}  // namespace contracts_test
