#pragma once
// The module's entry points for the host, with C linkage and the exact names
// the host looks up.
struct sqlite3;

extern "C" {

// Attaches the module to the host's open session (the second argument; the
// others are not read), takes the host's connection parameters and language.
// Runs the module's start-up first when it has not run yet.
__attribute__((visibility("default"))) void DBSync(void* reserved1, sqlite3* handle, void* reserved2);

// Frees the module-wide instances before the host unloads the module.
__attribute__((visibility("default"))) void LibExit();

// The version of the host-module interface the module was built for
// (frame/InterfaceVersion.h). The host asks before any other call.
__attribute__((visibility("default"))) int VorlaInterfaceVersion();
}
