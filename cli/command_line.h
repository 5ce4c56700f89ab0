#pragma once

#include "cli/options.h"

#include <string>
#include <string_view>
#include <vector>

namespace cli {

enum class Mode {
    Window,    // no option of ours: the window, with Qt's options if any
    Help,      // --help, -h
    Version,   // --version
    Calculate, // --calculate, its five figures and its options
    Table,     // --table, its five figures and its options
    Error,     // an unknown option, a stray argument, the wrong count, a bad value
};

struct CommandLine {
    Mode mode = Mode::Window;
    // Mode::Calculate and Mode::Table: the figures as typed, in the order of
    // the window's input boxes (own funds, monthly, bonus, rate, period).
    std::vector<std::string_view> figures;
    Options options;
    // Mode::Error: what is wrong, in Japanese, without the program's name,
    // and the exit status: 2 for a wrong use (the synopsis follows the message),
    // 1 for an option's value out of its range.
    std::string error;
    int status = 2;
    // -platform or -display was given: Qt needs no display from the
    // environment.
    bool displayChosen = false;
    // -platform was given: the user chose Qt's platform.
    bool platformChosen = false;
};

// Reads the program's arguments from left to right. Qt's own options, with
// one dash or two and with their values, are left for Qt. The first option of
// ours decides. --calculate and --table take the arguments after them as
// figures, so a figure may start with "-", up to the first "--" option
// (a "--" and a letter); their options follow the figures, each read as
// kOptions says. Anything else is an error.
CommandLine ParseCommandLine(int argc, const char *const argv[]);

} // namespace cli
