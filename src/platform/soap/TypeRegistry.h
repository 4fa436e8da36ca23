#pragma once
// Registry of remotable types: which class, enumeration or array stands for
// which XML type (namespace URI and local name), and the external texts of
// elements (the item element name of array-valued elements).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/soap/TypeInfo.h"

namespace soap {

enum TObjMultiOptions { ocDefault, ocMultiRef, ocNoMultiRef };

struct RemTypeEntry {
    PTypeInfo Info = nullptr;
    std::string URI;
    std::string Name;          // the implementation's name
    std::string ExternalName;  // the XML name where it differs from Name
    bool IsScalar = false;
    TObjMultiOptions MultiRefOpt = ocDefault;
    std::vector<std::pair<std::string, std::string>> ExternalPropNames;  // element, text

    // The XML local name: the external name when given, else the name.
    const std::string& XMLName() const { return ExternalName.empty() ? Name : ExternalName; }
};

class TRemotableTypeRegistry {
public:
    // A class already registered changes nothing. An empty name stands for
    // the class's own identifier.
    void RegisterXSClass(const TypeInfo& cls, std::string_view uri, std::string_view name,
                         std::string_view externalName, bool isScalar = false,
                         TObjMultiOptions multiRefOpt = ocDefault);
    // Enumerations, arrays, named text types and byte streams, as for classes.
    void RegisterXSInfo(const TypeInfo& info, std::string_view uri, std::string_view name,
                        std::string_view externalName);
    // Ignored while the type is not registered; a second text for the same
    // element replaces the first.
    void RegisterExternalPropName(const TypeInfo& info, std::string_view internalName, std::string_view externalName);

    const RemTypeEntry* Find(const TypeInfo& info) const;
    // The first type registered under the namespace and XML name (both
    // compared exactly, as XML names are); null when none.
    PTypeInfo Find(std::string_view uri, std::string_view xmlName) const;
    // The external text of an element, matched without regard to case; empty when none.
    std::string GetExternalPropName(const TypeInfo& info, std::string_view internalName) const;

    const std::vector<RemTypeEntry>& Entries() const { return FEntries; }

private:
    RemTypeEntry* Lookup(const TypeInfo& info);
    void Add(const TypeInfo& info, std::string_view uri, std::string_view name, std::string_view externalName,
             bool isScalar, TObjMultiOptions multiRefOpt);
    std::vector<RemTypeEntry> FEntries;
};

// The process-wide registry that the contract units fill at load.
TRemotableTypeRegistry& RemTypeRegistry();

}  // namespace soap
