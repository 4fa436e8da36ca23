#pragma once
// Base of every remotable data object and of the XML Schema value holders.
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/soap/TypeInfo.h"

namespace soap {

class TRemotable {
public:
    TRemotable();
    virtual ~TRemotable();
    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;

    // Description of the object's class (the class reference of the registries).
    virtual const TypeInfo& ClassInfo() const = 0;

    // Remotable objects alive in the process: leak checks compare it before
    // and after the work they watch.
    static std::size_t LiveCount();

    // Called with every remotable object as it is freed, until replaced (null
    // stops it); answers the observer it replaces. Checks of the order in
    // which an owner frees what it holds watch through it.
    using FreeObserver = void (*)(const TRemotable*);
    static FreeObserver SetFreeObserver(FreeObserver observer);
};

// Whether the element would be written for the object: it has no specified
// flag, or the flag is set.
bool IsStored(const TRemotable& object, const PropInfo& prop);

// Names of the elements that would be written for the object, in wire order
// (the base type's elements first).
std::vector<std::string_view> StoredElements(const TRemotable& object);

// Every element of a class, the base type's first.
std::vector<const PropInfo*> AllProps(const TypeInfo& cls);

// The base interface of every invokable interface.
class IInvokable {
public:
    virtual ~IInvokable() = default;
};

}  // namespace soap
