/*
 * Refuses an object of an unrelated class by walking its run-time descriptions from its own class
 * up through the parents.
 */
#include "contracts/ElementAccess.h"

#include <stdexcept>
#include <string>

namespace contracts {

void CheckObjectClass(const soap::TRemotable* object, const soap::TypeInfo& cls) {
    if (!object) return;
    // Descriptions are matched by address, so a class must return the same TypeInfo object every
    // time.
    for (const soap::TypeInfo* c = &object->ClassInfo(); c; c = c->Parent ? &c->Parent() : nullptr)
        if (c == &cls) return;
    throw std::invalid_argument("an object of class " + std::string(object->ClassInfo().Name) +
                                " does not fit an element of class " + std::string(cls.Name));
}

}  // namespace contracts
