/*
 * Keeps the known types in one flat list searched from the front, so the order of registration
 * decides which entry a lookup by XML name returns. The RegisterXS methods check the kind of type
 * and hand over to Add, where the entries are made. External texts hang on an existing entry, so a
 * type has to be registered before its texts.
 */
#include "platform/soap/TypeRegistry.h"

#include <stdexcept>
#include <utility>

#include "platform/soap/Names.h"

namespace soap {

RemTypeEntry* TRemotableTypeRegistry::Lookup(const TypeInfo& info) {
    // The const_cast is sound because the entry lies in the vector of this non-const object. The
    // pointer holds until the next push_back in Add, which may move the entries.
    return const_cast<RemTypeEntry*>(std::as_const(*this).Find(info));
}

const RemTypeEntry* TRemotableTypeRegistry::Find(const TypeInfo& info) const {
    // Types are told apart by the address of their TypeInfo, not by its contents, so a type needs
    // one TypeInfo object for the whole process.
    for (const auto& e : FEntries)
        if (e.Info == &info) return &e;
    return nullptr;
}

PTypeInfo TRemotableTypeRegistry::Find(std::string_view uri, std::string_view xmlName) const {
    for (const auto& e : FEntries)
        if (e.URI == uri && e.XMLName() == xmlName) return e.Info;
    return nullptr;
}

void TRemotableTypeRegistry::Add(const TypeInfo& info, std::string_view uri, std::string_view name,
                                 std::string_view externalName, bool isScalar, TObjMultiOptions multiRefOpt) {
    if (Lookup(info)) return;
    RemTypeEntry e;
    e.Info = &info;
    e.URI = uri;
    // XMLName falls back on this name: a type whose Info.Name is TXSDecimal, added with both names
    // empty, is found under TXSDecimal.
    e.Name = name.empty() ? info.Name : name;
    e.ExternalName = externalName;
    e.IsScalar = isScalar;
    e.MultiRefOpt = multiRefOpt;
    FEntries.push_back(std::move(e));
}

void TRemotableTypeRegistry::RegisterXSClass(const TypeInfo& cls, std::string_view uri, std::string_view name,
                                             std::string_view externalName, bool isScalar,
                                             TObjMultiOptions multiRefOpt) {
    if (cls.Kind != TypeKind::Class)
        throw std::invalid_argument("RegisterXSClass: " + std::string(cls.Name) + " is not a class");
    Add(cls, uri, name, externalName, isScalar, multiRefOpt);
}

void TRemotableTypeRegistry::RegisterXSInfo(const TypeInfo& info, std::string_view uri, std::string_view name,
                                            std::string_view externalName) {
    if (info.Kind != TypeKind::Enumeration && info.Kind != TypeKind::DynArray && info.Kind != TypeKind::String &&
        info.Kind != TypeKind::ByteStream)
        throw std::invalid_argument("RegisterXSInfo: " + std::string(info.Name) +
                                    " is neither an enumeration, an array, a named text type nor a byte stream");
    Add(info, uri, name, externalName, false, ocDefault);
}

void TRemotableTypeRegistry::RegisterExternalPropName(const TypeInfo& info, std::string_view internalName,
                                                      std::string_view externalName) {
    RemTypeEntry* e = Lookup(info);
    if (!e) return;
    for (auto& [element, text] : e->ExternalPropNames)
        if (SameText(element, internalName)) {
            text = externalName;
            return;
        }
    e->ExternalPropNames.emplace_back(internalName, externalName);
}

std::string TRemotableTypeRegistry::GetExternalPropName(const TypeInfo& info, std::string_view internalName) const {
    if (const RemTypeEntry* e = Find(info))
        for (const auto& [element, text] : e->ExternalPropNames)
            if (SameText(element, internalName)) return text;
    return {};
}

TRemotableTypeRegistry& RemTypeRegistry() {
    // Built on the first call, so static initialisers in other units can register types whatever
    // order they run in.
    static TRemotableTypeRegistry registry;
    return registry;
}

}  // namespace soap
