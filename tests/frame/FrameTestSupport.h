#pragma once
// Helpers of the frame's tests: an isolated settings file and session rows.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ServerFixture.h"

namespace frametest {

// Points the deployment settings at a file of the test's own (so that the
// user's settings never leak in) with the given content.
inline void UseSettings(const std::filesystem::path& folder, const std::string& content) {
    const auto file = folder / "vorla.conf";
    std::ofstream(file) << content;
    setenv("VORLA_SETTINGS", file.c_str(), 1);
    for (const char* v : {"VORLA_SERVER_NAME", "VORLA_USER_NAME", "VORLA_PASSWORD", "VORLA_ROLE_PASSWORD"}) unsetenv(v);
}

// One row of VORLA.VORLA_SESSION as the host writes it.
inline void SessionRow(testsupport::ServerDatabase& server, const std::string& name, const std::string& value,
                       int order) {
    server.Exec("INSERT INTO VORLA.VORLA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('" + name + "', '" + value + "', " +
                std::to_string(order) + ")");
}

}  // namespace frametest
