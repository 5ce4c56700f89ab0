#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace window {

enum class Mode {
    Window,    // no option of ours: the window, with Qt's options if any
    Help,      // --help, -h
    Version,   // --version
    Calculate, // --calculate and its five figures
    Error,     // an unknown option, a stray argument or the wrong count
};

struct CommandLine {
    Mode mode = Mode::Window;
    // Mode::Calculate: the figures as typed, in the order of the window's
    // input boxes (own funds, monthly, bonus, rate, period).
    std::vector<std::string_view> figures;
    // Mode::Error: what is wrong, in Japanese, without the program's name.
    std::string error;
    // -platform or -display was given: Qt needs no display from the
    // environment.
    bool displayChosen = false;
    // -platform was given: the user chose Qt's platform.
    bool platformChosen = false;
};

// Reads the program's arguments from left to right. Qt's own options, with
// one dash or two and with their values, are left for Qt. The first option of
// ours decides; --calculate takes every argument after it as a figure, so a
// figure may start with "-". Anything else is an error.
CommandLine ParseCommandLine(int argc, const char *const argv[]);

// The usage: Japanese, with an English line at the end.
std::string UsageText();

// The product title, the version and the maker's notice, one per line.
std::string VersionText();

} // namespace window
