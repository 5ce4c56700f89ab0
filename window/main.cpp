// The program: answers its command line itself and loads the window's Qt
// half only to show the window.
#include "window/calculate_command.h"
#include "window/command_line.h"
#include "window/table_command.h"
#include "window/window_loader.h"

#include <cstdio>
#include <string>

namespace launcher {
namespace {

void Print(std::FILE *stream, const std::string &text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

// An answer that did not reach standard output (a full disk, a closed
// stream) must not pass for success.
int Finish(int code)
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        Print(stderr, window::MessagePrefix() + "標準出力に書き込めません。\n");
        return 2;
    }
    return code;
}

int Run(int argc, char *argv[])
{
    const window::CommandLine line = window::ParseCommandLine(argc, argv);
    switch (line.mode) {
    case window::Mode::Window:
        return RunWindow(argc, argv);
    case window::Mode::Help:
        Print(stdout, window::UsageText());
        return Finish(0);
    case window::Mode::Version:
        Print(stdout, window::VersionText());
        return Finish(0);
    case window::Mode::Calculate:
        return Finish(window::RunCalculate(line.figures, line.options, stdout, stderr));
    case window::Mode::Table:
        return Finish(window::RunTable(line.figures, line.options, stdout, stderr));
    case window::Mode::Error:
        // A wrong use gets the usage; a value out of its range only its message.
        Print(stderr,
              window::MessagePrefix() + line.error + "\n" + (line.status == 2 ? "\n" + window::UsageText() : ""));
        return line.status;
    }
    return 2;
}

} // namespace
} // namespace launcher

int main(int argc, char *argv[])
{
    return launcher::Run(argc, argv);
}
