// The program: answers its command line itself and loads the window's Qt
// half only to show the window.
#include "cli/answer.h"
#include "cli/command_line.h"
#include "cli/window_loader.h"

#include <cstdio>
#include <optional>

int main(int argc, char *argv[])
{
    const cli::CommandLine line = cli::ParseCommandLine(argc, argv);
    if (const std::optional<int> status = cli::Answer(line, stdout, stderr)) {
        return *status;
    }
    return cli::RunWindow(argc, argv, {.displayChosen = line.displayChosen, .platformChosen = line.platformChosen});
}
