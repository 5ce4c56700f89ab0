#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Loads the shared module `file` (bound lazily, never unloaded) and returns
// its symbol `entry`; null with the loader's reason in `error` when either
// cannot be had.
void *LoadModuleEntry(const std::filesystem::path &file, const char *entry, std::string *error);

} // namespace platform
