/*
 * Composes data-contract URIs from a fixed prefix and looks up configured service URIs in one
 * process-wide map.
 */
#include "contracts/Namespaces.h"

#include <map>

namespace contracts {

namespace {
// Service namespaces that are settings, by the setting's name.
std::map<std::string, std::string, std::less<>>& Settings() {
    // Built on first use, so calls made during static initialization already find it.
    static std::map<std::string, std::string, std::less<>> settings;
    return settings;
}
}  // namespace

std::string DataContractNamespace(std::string_view clrNamespace) {
    return std::string(kDataContractPrefix) + std::string(clrNamespace);
}

std::string ServiceNamespace(std::string_view setting) {
    auto it = Settings().find(setting);
    // An empty value counts as unset: setting "X" to "" yields the placeholder prefix followed by
    // X.
    if (it == Settings().end() || it->second.empty()) return std::string(kUnsetNamespacePrefix) + std::string(setting);
    return it->second;
}

void SetServiceNamespace(std::string_view setting, std::string_view uri) {
    Settings()[std::string(setting)] = std::string(uri);
}

}  // namespace contracts
