#pragma once

#include <string>
#include <vector>

namespace tests {

struct ProgramRun {
    int code = -1; // exit code; -1 when killed by a signal
    std::string out;
    std::string err;
};

// Runs `program` with `args` and waits for it. DISPLAY, WAYLAND_DISPLAY and
// QT_QPA_PLATFORM are taken out of the environment and `extraEnvironment`
// ("NAME=value") added. Standard output goes to `outFile` when given.
ProgramRun RunProgram(const std::string &program, const std::vector<std::string> &args,
                      const std::vector<std::string> &extraEnvironment = {}, const std::string &outFile = {});

} // namespace tests
