#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace help {

// What WinHelpA needs of the help viewer. The program uses Qt Assistant
// (assistant_viewer.h); tests put a recorder in its place.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;

    // Full path of the viewer program; empty when it is not installed.
    virtual std::filesystem::path Program() = 0;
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

} // namespace help
