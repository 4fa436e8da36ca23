#pragma once
// The deployment's values of the data module's own connection: server, user
// name, password and the password of the application role. They are never in
// the source and never written to a log or a message.
//
// Each comes from the environment (VORLA_SERVER_NAME, VORLA_USER_NAME,
// VORLA_PASSWORD, VORLA_ROLE_PASSWORD) or else from the settings file: the
// file named by VORLA_SETTINGS, or else $XDG_CONFIG_HOME/vorla/vorla.conf
// (~/.config/vorla/vorla.conf). The file holds "name=value" lines with the
// names SERVER NAME, USER NAME, PASSWORD and ROLE PASSWORD; blank lines and
// lines starting with "#" or ";" are ignored. The user name defaults to the
// application's administrative user; the others have no default.
//
// The namespaces of the services whose namespace is a setting (see
// docs/contracts.md) come the same way: the line "NAMESPACE <setting>=<URI>"
// of the file, or the environment variable VORLA_NAMESPACE_<setting>. The
// setting is one of kServiceNamespaceSettings; the URI holds no control
// character (a line break would end up inside every message to the service).
//
// The PIX charges of bank 341 go to the bank's own hosts unless the
// deployment names others (a homologation service, say): the lines
// PIX SECURITY HOST, PIX API HOST and PIX PORTAL HOST (scheme and host, as
// "https://sts.banco.example"), and PIX CA FILE, a PEM file of the
// certificate authorities trusted for them instead of the system's store;
// or VORLA_PIX_SECURITY_HOST, VORLA_PIX_API_HOST, VORLA_PIX_PORTAL_HOST and
// VORLA_PIX_CA_FILE. Empty values keep the defaults.
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace frame {

// The services whose namespace is a deployment setting, by the setting's
// name, as their contract tables declare them ("xmlns setting <name>").
inline constexpr std::array<std::string_view, 3> kServiceNamespaceSettings = {"Ravex", "PamCard", "SafeTrace"};

struct DeploymentSettings {
    std::string ServerName;
    std::string UserName = "vorla$admin";
    std::string Password;
    std::string RolePassword;
    std::map<std::string, std::string> ServiceNamespaces;  // by setting name
    std::string PixSecurityHost;
    std::string PixApiHost;
    std::string PixPortalHost;
    std::string PixCaFile;

    // Reads the environment and the settings file. A missing default file is
    // no error (the values keep their defaults); a file named by VORLA_SETTINGS that
    // cannot be read, a folder in place of the file, a malformed line, an
    // unknown namespace setting or a namespace with a control character
    // raises an exception that names the file and the line (or the
    // environment variable) but never a value. A UTF-8 byte-order mark at
    // the start of the file is skipped.
    static DeploymentSettings Load();

    static std::filesystem::path SettingsFile();
};

}  // namespace frame
