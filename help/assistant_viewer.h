#pragma once

#include "help/followed_process.h"
#include "help/help_viewer.h"
#include "help/pipe_writer.h"

#include <cstdint>
#include <filesystem>
#include <memory>

class QObject;

namespace help {

// The help viewer on this platform: Qt Assistant from the Qt installation
// (Debian package assistant-qt6), started detached on the calculator's own
// platform, with its remote control reading a named pipe that this object
// keeps open. Requests go to it while that very process runs. Closing the
// pipe, when this object goes at exit, sends the viewer nothing but the end
// of input, which it ignores: the help window stays open. What is asked of
// the system (the pipe, the writes, following the process) is in
// command_pipe.h, pipe_writer.h and followed_process.h.
class AssistantViewer final : public HelpViewer {
public:
    // `program`, when given, is started in Qt Assistant's place (tests).
    explicit AssistantViewer(std::filesystem::path program = {});
    ~AssistantViewer() override;
    AssistantViewer(const AssistantViewer &) = delete;
    AssistantViewer &operator=(const AssistantViewer &) = delete;

    // "assistant" in Qt's binaries folder, else in its libexec folder; the
    // program given instead.
    std::filesystem::path Program() override;
    bool Start(const std::filesystem::path &program, const std::vector<std::string> &arguments) override;
    bool Send(const std::string &commandLine) override;
    // Needs the event loop of the thread that calls it; without an
    // application object the line is not sent.
    void SendAfterStart(const std::string &commandLine) override;
    // Through the window manager, on X11 only (activate_window.h).
    void Activate() override;

    // Process id of the viewer that the last Start started; 0 before any.
    std::int64_t ViewerPid() const { return pid_; }

private:
    void CloseChannel();

    std::filesystem::path program_; // in Qt Assistant's place
    PipeWriter channel_;            // write end of the viewer's command pipe
    FollowedProcess process_;       // the viewer that the last Start started
    std::int64_t pid_ = 0;
    std::unique_ptr<QObject> pending_; // owns the timers of SendAfterStart
};

} // namespace help
