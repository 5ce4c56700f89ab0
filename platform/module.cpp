#include "platform/module.h"

#include <dlfcn.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

namespace {

void Reason(std::string *error, const std::string &otherwise)
{
    const char *reason = dlerror();
    if (error != nullptr) {
        *error = reason != nullptr ? reason : otherwise;
    }
}

// "uid N (name)", or "uid N" for a user that the system does not know.
std::string UserName(unsigned uid)
{
    std::string text = "uid " + std::to_string(uid);
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        text += std::string(" ") + found->pw_name;
    }
    return text;
}

std::string Mode(unsigned mode)
{
    char text[16];
    std::snprintf(text, sizeof(text), "mode %04o", mode & 07777U);
    return text;
}

// Whether group `gid` is the user's own: the user's primary group, of the
// user's name, with no member but the user.
bool OwnGroup(gid_t gid)
{
    std::vector<char> userBuffer(16384);
    passwd user{};
    passwd *me = nullptr;
    if (getpwuid_r(geteuid(), &user, userBuffer.data(), userBuffer.size(), &me) != 0 || me == nullptr ||
        me->pw_gid != gid) {
        return false;
    }
    std::vector<char> groupBuffer(65536);
    group entry{};
    group *found = nullptr;
    if (getgrgid_r(gid, &entry, groupBuffer.data(), groupBuffer.size(), &found) != 0 || found == nullptr ||
        std::strcmp(found->gr_name, me->pw_name) != 0) {
        return false;
    }
    for (char **member = found->gr_mem; *member != nullptr; ++member) {
        if (std::strcmp(*member, me->pw_name) != 0) {
            return false;
        }
    }
    return true;
}

// The first of `real` (a path without symbolic links) and the folders above
// it, from the root down, that someone other than root and the user could
// change; nothing when there is none. A path that cannot be looked at gives
// its reason in `error`.
std::optional<ModuleRefusal> CheckModule(const std::filesystem::path &real, std::string &error)
{
    const uid_t me = geteuid();
    std::filesystem::path at;
    for (const std::filesystem::path &part : real) {
        at /= part;
        struct stat status {};
        if (lstat(at.c_str(), &status) != 0) {
            error = at.string() + ": " + std::strerror(errno);
            return std::nullopt;
        }
        const bool folder = S_ISDIR(status.st_mode);
        const bool last = at == real;
        const ModuleRefusal found{ModuleRefusal::Reason::OtherOwner, at, folder, status.st_uid, status.st_mode};
        if (status.st_uid != 0 && status.st_uid != me) {
            return found;
        }
        const bool othersWrite =
            (status.st_mode & S_IWOTH) != 0 || ((status.st_mode & S_IWGRP) != 0 && !OwnGroup(status.st_gid));
        if (othersWrite && !(folder && !last && (status.st_mode & S_ISVTX) != 0)) {
            return ModuleRefusal{ModuleRefusal::Reason::OthersWrite, at, folder, status.st_uid, status.st_mode};
        }
        if (last && !S_ISREG(status.st_mode)) {
            return ModuleRefusal{ModuleRefusal::Reason::NotAFile, at, folder, status.st_uid, status.st_mode};
        }
    }
    return std::nullopt;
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

ModuleLoad LoadModuleEntry(const std::filesystem::path &file, const char *entry)
{
    ModuleLoad load;
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(file, error);
    if (error) {
        load.error = file.string() + ": " + error.message();
        return load;
    }
    load.refused = CheckModule(real, load.error);
    if (load.refused || !load.error.empty()) {
        return load;
    }
    if (void *module = OpenLibrary(real, &load.error); module != nullptr) {
        load.entry = LibrarySymbol(module, entry, &load.error);
    }
    return load;
}

std::string ModuleRefusal::InJapanese() const
{
    std::string what = (folder ? "フォルダー " : "ファイル ") + at.string();
    switch (reason) {
    case Reason::OtherOwner:
        return what + " の持ち主が root でもあなたでもありません (" + UserName(owner) + ")";
    case Reason::OthersWrite:
        return what + " はほかのユーザーも書き換えられます (" + Mode(mode) + ")";
    case Reason::NotAFile:
        return what + " は通常のファイルではありません";
    }
    return what;
}

std::string ModuleRefusal::InEnglish() const
{
    std::string what = (folder ? "the folder " : "the file ") + at.string();
    switch (reason) {
    case Reason::OtherOwner:
        return what + " belongs to neither root nor you (" + UserName(owner) + ")";
    case Reason::OthersWrite:
        return what + " can be changed by other users (" + Mode(mode) + ")";
    case Reason::NotAFile:
        return what + " is not a regular file";
    }
    return what;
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
