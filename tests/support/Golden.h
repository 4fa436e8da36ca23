#pragma once
// Golden files: a text the code makes, kept in the source tree, read by the
// reviewer as a diff when it changes.
//
// Without VORLA_UPDATE_GOLDEN, a text that differs from its file (or a file
// that is missing) fails the test, and the text is written beside the file
// as NAME.actual for `diff -u`; a match removes a stale NAME.actual.
// With VORLA_UPDATE_GOLDEN set, the file is written and the test is marked
// skipped: a run that rewrites goldens checks nothing and never passes.
#include <string>

namespace testsupport {

// tests/<folder>/golden/<name> in the source tree.
std::string GoldenPath(const std::string& folder, const std::string& name);

// Where the text is left when it differs from the golden file at `path`.
std::string ActualPath(const std::string& path);

// Compares `text` with the golden file at `path`, as above. Call it from the
// test's body or from a helper; the rest of the test still runs.
void ExpectGoldenFile(const std::string& path, const std::string& text);

}  // namespace testsupport
