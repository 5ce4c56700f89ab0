#pragma once

#include "help/help_viewer.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace support {

// Stands in for the help viewer: records what WinHelpA asks of it and starts
// nothing. By default the viewer is installed, starts and then reads every
// line; each of those can be turned off.
class RecordingViewer final : public help::HelpViewer {
public:
    using Arguments = std::vector<std::string>;

    // Empty: no viewer installed.
    std::filesystem::path program = "/opt/qt/bin/assistant";
    bool startWorks = true;
    bool running = false; // whether the last started viewer still reads

    std::vector<std::pair<std::filesystem::path, Arguments>> started;
    std::vector<std::string> sentAfterStart;
    // What the running viewer was asked, in order: the lines sent and
    // kActivated for each request to come forward.
    std::vector<std::string> asked;

    static constexpr char kActivated[] = "(activated)";

    std::filesystem::path Program() override { return program; }
    bool Start(const std::filesystem::path &path, const Arguments &arguments) override
    {
        started.emplace_back(path, arguments);
        running = startWorks;
        return startWorks;
    }
    bool Send(const std::string &line) override
    {
        if (!running) {
            return false;
        }
        asked.push_back(line);
        return true;
    }
    void SendAfterStart(const std::string &line) override { sentAfterStart.push_back(line); }
    void Activate() override { asked.emplace_back(kActivated); }
};

} // namespace support
