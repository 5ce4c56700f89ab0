#pragma once

#include <filesystem>
#include <optional>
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

// Why a module of ours is not loaded although it is there: its file, or a
// folder on the way to it, that someone other than root and the user could
// change, so that its code would not be the program's.
struct ModuleRefusal {
    enum class Reason {
        OtherOwner,  // belongs to neither root nor the user
        OthersWrite, // others may write it (group or world), and it is not a sticky folder
        NotAFile,    // the module is not a regular file
    };
    Reason reason;
    // The file or the folder at fault, as the system has it (no symbolic
    // link on the way).
    std::filesystem::path at;
    bool folder;
    unsigned owner; // its user id
    unsigned mode;  // its permission bits

    // The reason as a sentence, for a message that names the module first.
    std::string InJapanese() const;
    std::string InEnglish() const;
};

// What came of loading a module.
struct ModuleLoad {
    void *entry = nullptr;
    // Set when the module is there but was not loaded for this.
    std::optional<ModuleRefusal> refused;
    // Why it could not be loaded otherwise: the system's or the loader's.
    std::string error;
};

// Loads the shared module `file` (OpenLibrary) and returns its symbol
// `entry`, but only when the file and each folder on the way to it, with
// symbolic links resolved, belong to root or to the user and no one else can
// write them (their group only where it is the user's own, with no other
// member), so that no other user can have put code of theirs into the
// program. A folder that others may write is passed only with its sticky bit
// set (such as /tmp): no one can replace what another put there, and the
// next folder down is checked as any. The module loaded is the file that was
// checked.
ModuleLoad LoadModuleEntry(const std::filesystem::path &file, const char *entry);

// The running program's own file, as the system started it: not argv[0],
// which a search through PATH or a symbolic link may change. Empty, with the
// reason in `error`, when it cannot be read.
std::filesystem::path ProgramFile(std::error_code &error);

// The folder of the file, program or module, that holds the code at
// `address` (a function's), as the loader found it: a module's neighbours lie
// there. The program's own folder when the loader cannot tell.
std::filesystem::path CodeFolder(const void *address);

} // namespace platform
