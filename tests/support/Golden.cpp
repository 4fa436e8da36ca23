/*
 * Compares a text with a stored file, or rewrites that file when the environment switch is set.
 * ExpectGoldenFile drives both paths: the golden file and the .actual file are written through
 * WriteWhole, and FirstDifference only words the failure. A match or a successful update also
 * clears away the .actual file.
 */
#include "support/Golden.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "support/TestPaths.h"

namespace testsupport {

namespace {

// A variable set to an empty value counts as off.
bool Updating() {
    const char* v = std::getenv("VORLA_UPDATE_GOLDEN");
    return v && *v;
}

// Written beside the target and renamed over it, so that a run stopped
// midway leaves the earlier file; an empty message when it worked.
std::string WriteWhole(const std::string& path, const std::string& text) {
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffer, so a write error that comes late still shows in the check
        // below.
        out.close();
        if (!out) {
            std::remove(part.c_str());
            return "cannot write " + part;
        }
    }
    std::error_code ec;
    std::filesystem::rename(part, path, ec);
    if (ec) {
        std::remove(part.c_str());
        return "cannot rename " + part + " to " + path + ": " + ec.message();
    }
    return {};
}

// "line N" of the first difference, with both lines.
std::string FirstDifference(const std::string& golden, const std::string& text) {
    std::istringstream a(golden), b(text);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool ha = static_cast<bool>(std::getline(a, la));
        const bool hb = static_cast<bool>(std::getline(b, lb));
        if (!ha && !hb) return "only in the line ends";
        if (!ha || !hb || la != lb) {
            std::ostringstream out;
            out << "first difference at line " << n << "\n  golden: " << (ha ? la : "(ends)")
                << "\n  actual: " << (hb ? lb : "(ends)");
            return out.str();
        }
    }
}

}  // namespace

std::string GoldenPath(const std::string& folder, const std::string& name) {
    return sourceDir() + "/tests/" + folder + "/golden/" + name;
}

std::string ActualPath(const std::string& path) {
    // The extension is replaced, not added: schema.txt gives schema.actual. Golden files in one
    // folder that differ only in extension would share it.
    return std::filesystem::path(path).replace_extension(".actual").string();
}

void ExpectGoldenFile(const std::string& path, const std::string& text) {
    const std::string actual = ActualPath(path);
    if (Updating()) {
        const std::string error = WriteWhole(path, text);
        if (!error.empty()) {
            ADD_FAILURE() << error;
            return;
        }
        std::remove(actual.c_str());
        // GTEST_SKIP returns from this function only, so the caller's test body goes on.
        GTEST_SKIP() << "VORLA_UPDATE_GOLDEN is set: wrote " << path << "; read its diff, then run again without it";
    }
    // Binary mode keeps the line ends as stored, so they count in the comparison.
    std::ifstream in(path, std::ios::binary);
    const bool found = static_cast<bool>(in);
    std::string golden;
    if (found) golden.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (found && golden == text) {
        std::remove(actual.c_str());
        return;
    }
    // Written before the failure is reported, so that the message can name the file or say why it
    // could not be written.
    const std::string error = WriteWhole(actual, text);
    ADD_FAILURE() << (found ? "the text differs from " : "missing golden file ") << path << "\n"
                  << (found ? FirstDifference(golden, text) + "\n" : std::string())
                  << (error.empty() ? "the actual text is in " + actual + " (diff -u " + path + " " + actual + ")"
                                    : error)
                  << "\nwhen the change is meant, VORLA_UPDATE_GOLDEN=1 rewrites the golden file";
}

}  // namespace testsupport
