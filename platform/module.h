#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace platform {

// Loads the shared library `name`, a file or a soname looked for where the
// system's loader looks ("libxcb-ewmh.so.2"): bound lazily, its symbols kept
// to itself, never unloaded. Null with the loader's reason in `error` when it
// cannot be loaded.
void *OpenLibrary(const std::filesystem::path &name, std::string *error);

// The symbol `name` of a library that OpenLibrary loaded; null with the
// loader's reason in `error` when it has none.
void *LibrarySymbol(void *library, const char *name, std::string *error);

// Loads the shared module `file` (OpenLibrary) and returns its symbol
// `entry`; null with the loader's reason in `error` when either cannot be
// had.
void *LoadModuleEntry(const std::filesystem::path &file, const char *entry, std::string *error);

// The running program's own file, as the system started it: not argv[0],
// which a search through PATH or a symbolic link may change. Empty, with the
// reason in `error`, when it cannot be read.
std::filesystem::path ProgramFile(std::error_code &error);

// The folder of the file, program or module, that holds the code at
// `address` (a function's), as the loader found it: a module's neighbours lie
// there. The program's own folder when the loader cannot tell.
std::filesystem::path CodeFolder(const void *address);

} // namespace platform
