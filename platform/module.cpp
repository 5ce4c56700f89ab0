#include "platform/module.h"

#include <dlfcn.h>

namespace platform {

void *LoadModuleEntry(const std::filesystem::path &file, const char *entry, std::string *error)
{
    // Lazily, as the program's own links are bound; local, so that its
    // symbols meet no one else's.
    void *handle = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    void *symbol = handle != nullptr ? dlsym(handle, entry) : nullptr;
    if (symbol == nullptr && error != nullptr) {
        const char *reason = dlerror();
        *error = reason != nullptr ? reason : file.string() + ": no " + entry;
    }
    return symbol;
}

std::filesystem::path ProgramFile(std::error_code &error)
{
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

std::filesystem::path CodeFolder(const void *address)
{
    Dl_info file{};
    if (dladdr(address, &file) != 0 && file.dli_fname != nullptr) {
        const std::filesystem::path path(file.dli_fname);
        // The program itself may be named as it was started, not by a path.
        if (path.is_absolute()) {
            return path.parent_path();
        }
    }
    std::error_code error;
    return ProgramFile(error).parent_path();
}

} // namespace platform
