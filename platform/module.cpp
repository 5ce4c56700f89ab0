#include "platform/module.h"

#include <dlfcn.h>

namespace platform {

namespace {

void Reason(std::string *error, const std::string &otherwise)
{
    const char *reason = dlerror();
    if (error != nullptr) {
        *error = reason != nullptr ? reason : otherwise;
    }
}

} // namespace

void *OpenLibrary(const std::filesystem::path &name, std::string *error)
{
    // Lazily, as the program's own links are bound; local, so that its
    // symbols meet no one else's.
    void *library = dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) {
        Reason(error, name.string() + ": cannot be loaded");
    }
    return library;
}

void *LibrarySymbol(void *library, const char *name, std::string *error)
{
    dlerror(); // a reason left from before is not this one's
    void *symbol = dlsym(library, name);
    if (symbol == nullptr) {
        Reason(error, std::string("no ") + name);
    }
    return symbol;
}

void *LoadModuleEntry(const std::filesystem::path &file, const char *entry, std::string *error)
{
    void *module = OpenLibrary(file, error);
    return module != nullptr ? LibrarySymbol(module, entry, error) : nullptr;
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
