#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What WinHelpA needs of the help viewer. The program uses Qt Assistant
// (assistant_viewer.h); tests put a recorder in its place.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;

    // Full path of the viewer program; empty when it is not installed.
    virtual std::filesystem::path Program() = 0;
    // Address of the collection's contents topic; empty when it names none.
    virtual std::string ContentsTopic(const std::filesystem::path &collection) = 0;
    // Starts `program` with `arguments` (no shell), detached so that it
    // outlives this process, reading the lines that Send writes later.
    // False when it could not be started.
    virtual bool Start(const std::filesystem::path &program, const std::vector<std::string> &arguments) = 0;
    // Sends one line of commands to the viewer that the last Start started.
    // False when there is none or it no longer reads (the user closed it).
    virtual bool Send(const std::string &commandLine) = 0;
    // Sends one line to the viewer that Start has just started, once it has
    // had a moment to set itself up: some commands do not hold on a viewer
    // that is still starting.
    virtual void SendAfterStart(const std::string &commandLine) = 0;
    // Brings the window of the viewer that the last Start started in front
    // of the others, restoring it if the user minimised it: its own remote
    // commands switch its page but cannot do that.
    virtual void Activate() = 0;
};

// Installs `viewer` for WinHelpA (null: Qt Assistant) and returns the
// previous one. WinHelpA forgets any viewer that it started before.
HelpViewer *SetHelpViewer(HelpViewer *viewer);

// The compiled help collection that stands for a help file name: the name's
// stem with ".qhc", case kept ("Velkar.hlp" -> "Velkar.qhc").
std::filesystem::path CollectionName(std::string_view helpFile);

// Where a help file named without a folder is looked for, in this order: the
// folder of the running program, then the installed data folder
// (<prefix>/share/velkar/help).
std::vector<std::filesystem::path> HelpFolders();

// Puts `folders` in place of that rule, for tests; an empty list restores it.
void SetHelpFolders(std::vector<std::filesystem::path> folders);

// The folders searched for `helpFile`: its own folder when the name has one,
// HelpFolders() when it is bare.
std::vector<std::filesystem::path> FoldersFor(std::string_view helpFile);

// The first of `folders` that holds CollectionName(helpFile), as a full path.
std::optional<std::filesystem::path> FindHelpCollection(std::string_view helpFile,
                                                        const std::vector<std::filesystem::path> &folders);

} // namespace platform
