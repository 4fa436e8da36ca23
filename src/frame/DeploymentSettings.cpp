/*
 * Collects the settings in layers: the defaults of the struct, then the lines of the settings
 * file, then the environment, each replacing what came before. SettingsFile picks the path, and
 * Load maps each line's key to the field it fills. Namespace settings go through the same two
 * checks, known name and no control character, from either source. Any error raises, so a caller
 * never gets a half-filled result.
 */
#include "frame/DeploymentSettings.h"

#include <unistd.h>  // environ

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/rtl/Exceptions.h"

namespace frame {

namespace {

// Unset and empty variables both come back as an empty string, so an empty VORLA_SETTINGS counts
// as not given.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Cuts spaces, tabs and other control characters such as the carriage return of a Windows line
// end. The cast keeps UTF-8 bytes above 127 from comparing as negative and being cut as well.
std::string trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

// The comparison is exact, including case: "Ravex" is known, "RAVEX" is not.
bool knownNamespaceSetting(const std::string& setting) {
    for (const auto known : kServiceNamespaceSettings)
        if (known == setting) return true;
    return false;
}

// Tabs count as control characters here; UTF-8 bytes from 0x80 up pass.
bool hasControlCharacter(const std::string& value) {
    for (const char c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace

std::filesystem::path DeploymentSettings::SettingsFile() {
    if (const std::string named = env("VORLA_SETTINGS"); !named.empty()) return named;
    std::filesystem::path config = env("XDG_CONFIG_HOME");
    // With HOME unset as well, the path becomes the relative .config/vorla/vorla.conf, looked up
    // from the current folder.
    if (config.empty()) config = std::filesystem::path(env("HOME")) / ".config";
    return config / "vorla" / "vorla.conf";
}

DeploymentSettings DeploymentSettings::Load() {
    DeploymentSettings s;
    const auto file = SettingsFile();
    const bool named = !env("VORLA_SETTINGS").empty();
    std::error_code ec;
    // A file named by VORLA_SETTINGS is opened without asking whether it exists, so a wrong name
    // raises below instead of being passed over like a missing default file.
    if (named || std::filesystem::exists(file, ec)) {
        // A folder opens as a stream that reads nothing: every setting
        // would silently keep its default.
        if (std::filesystem::is_directory(file, ec))
            throw rtl::Exception("O arquivo de configuração " + file.string() + " é uma pasta");
        std::ifstream in(file);
        if (!in) throw rtl::Exception("Não foi possível ler o arquivo de configuração " + file.string());
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            // Editors on Windows start a UTF-8 file with a byte-order mark.
            if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
            const std::string t = trimmed(line);
            if (t.empty() || t[0] == '#' || t[0] == ';') continue;
            const auto eq = t.find('=');
            // A line without "=" gets an empty key, which matches no field and is refused below.
            const std::string key = eq == std::string::npos ? "" : trimmed(t.substr(0, eq));
            // "NAMESPACE " is 10 characters long, so "NAMESPACE Ravex" yields "Ravex". A bare
            // "NAMESPACE" has lost its trailing space to trimming and is refused as an invalid
            // line.
            const std::string setting = key.rfind("NAMESPACE ", 0) == 0 ? trimmed(key.substr(10)) : "";
            // A key that appears twice points to the same field, so the later line wins.
            std::string* target = !setting.empty()             ? &s.ServiceNamespaces[setting]
                                  : key == "SERVER NAME"       ? &s.ServerName
                                  : key == "USER NAME"         ? &s.UserName
                                  : key == "PASSWORD"          ? &s.Password
                                  : key == "ROLE PASSWORD"     ? &s.RolePassword
                                  : key == "PIX SECURITY HOST" ? &s.PixSecurityHost
                                  : key == "PIX API HOST"      ? &s.PixApiHost
                                  : key == "PIX PORTAL HOST"   ? &s.PixPortalHost
                                  : key == "PIX CA FILE"       ? &s.PixCaFile
                                                               : nullptr;
            // Always throws, so the code after a call can rely on the check. The text gives the
            // line's number and not its content, which may be a password.
            const auto refuse = [&](const std::string& what) {
                throw rtl::Exception(what + " no arquivo de configuração " + file.string() + ", linha " +
                                     std::to_string(lineNo));
            };
            // Must come before the value is cut out: without "=", eq + 1 would wrap to 0 and the
            // whole line would be taken as the value.
            if (!target) refuse("Linha inválida");
            // Only the first "=" separates, so a value may itself contain "=".
            const std::string value = trimmed(t.substr(eq + 1));
            if (!setting.empty() && !knownNamespaceSetting(setting)) refuse("Serviço desconhecido em NAMESPACE");
            if (!setting.empty() && hasControlCharacter(value)) refuse("Namespace com caractere de controle");
            *target = value;
        }
    }
    // Asks getenv directly because a variable that is set but empty still replaces the file's
    // value. Unlike file values, these are not trimmed.
    const auto override = [](std::string& value, const char* name) {
        if (const char* v = std::getenv(name)) value = v;
    };
    override(s.ServerName, "VORLA_SERVER_NAME");
    override(s.UserName, "VORLA_USER_NAME");
    override(s.Password, "VORLA_PASSWORD");
    override(s.RolePassword, "VORLA_ROLE_PASSWORD");
    override(s.PixSecurityHost, "VORLA_PIX_SECURITY_HOST");
    override(s.PixApiHost, "VORLA_PIX_API_HOST");
    override(s.PixPortalHost, "VORLA_PIX_PORTAL_HOST");
    override(s.PixCaFile, "VORLA_PIX_CA_FILE");
    constexpr const char* prefix = "VORLA_NAMESPACE_";
    // Walks the whole environment instead of asking for the known names, so that a misspelt
    // setting raises an error rather than going unnoticed.
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        const auto eq = entry.find('=');
        // The prefix has 16 characters. In "VORLA_NAMESPACE_Ravex=urn:x" the "=" is at 21, so the
        // name is the 5 characters "Ravex"; an "=" at 16 means no name, and the entry is skipped.
        if (entry.rfind(prefix, 0) != 0 || eq == std::string::npos || eq <= std::strlen(prefix)) continue;
        const std::string setting = entry.substr(std::strlen(prefix), eq - std::strlen(prefix));
        const std::string value = entry.substr(eq + 1);
        if (!knownNamespaceSetting(setting))
            throw rtl::Exception("Serviço desconhecido na variável de ambiente " + entry.substr(0, eq));
        if (hasControlCharacter(value))
            throw rtl::Exception("Namespace com caractere de controle na variável de ambiente " + entry.substr(0, eq));
        s.ServiceNamespaces[setting] = value;
    }
    return s;
}

}  // namespace frame
