#pragma once
// Support of the generated type descriptions: storing an object given as a
// remotable into an element of a known class.
#include "platform/soap/Remotable.h"
#include "platform/soap/TypeInfo.h"

namespace contracts {

// Throws std::invalid_argument unless the object (when not null) is of the
// class `cls` or of a class derived from it.
void CheckObjectClass(const soap::TRemotable* object, const soap::TypeInfo& cls);

// The object as the element's class; null stays null. An object of another
// class is refused rather than stored under the wrong type.
template <class T>
T* ObjectAs(soap::TRemotable* object) {
    CheckObjectClass(object, T::ClassTypeInfo());
    return static_cast<T*>(object);
}

}  // namespace contracts
