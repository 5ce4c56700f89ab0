#include "cli/command_line.h"

#include "cli/terminal_text.h"
#include "cli/usage.h"
#include "platform/text.h"
#include "simulation/inputs.h"
#include "simulation/numeric_text.h"

#include <algorithm>
#include <cctype>

namespace cli {
namespace {

struct QtOption {
    std::string_view name;
    bool takesValue;
    bool inlineValue = false;    // also "-style=fusion"
    bool choosesDisplay = false; // no DISPLAY needed with it
};

// The options that Qt 6 takes from the command line (QCoreApplication,
// QGuiApplication, QApplication and the X11 platform); Qt accepts each with
// one dash or two. They must reach Qt untouched and are no error of ours.
constexpr QtOption kQtOptions[] = {
    {"platform", true, false, true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"geometry", true},
    {"qwindowtitle", true},
    {"title", true},
    {"qwindowicon", true},
    {"icon", true},
    {"reverse", false},
    {"session", true},
    {"testability", false},
    {"style", true, true},
    {"stylesheet", true, true},
    {"widgetcount", false},
    {"qmljsdebugger", true, true},
    {"display", true, false, true},
    {"name", true},
    {"visual", true},
    {"nograb", false},
    {"dograb", false},
};

constexpr std::size_t kFigures = simulation::kInputs.size();

// The Qt option that `arg` is, if any; `inlined` tells "-style=fusion".
const QtOption *FindQtOption(std::string_view arg, bool &inlined)
{
    if (arg.size() < 2 || arg[0] != '-') {
        return nullptr;
    }
    arg.remove_prefix(arg[1] == '-' ? 2 : 1);
    const std::string_view name = arg.substr(0, arg.find('='));
    inlined = name.size() < arg.size();
    const auto *found = std::find_if(std::begin(kQtOptions), std::end(kQtOptions),
                                     [name](const QtOption &option) { return option.name == name; });
    if (found == std::end(kQtOptions) || (inlined && !found->inlineValue)) {
        return nullptr;
    }
    return found;
}

// "--costs", "--format": an option, not a figure ("-5" and "-.5" are figures).
bool IsLongOption(std::string_view arg)
{
    return arg.size() > 2 && arg.starts_with("--") && std::isalpha(static_cast<unsigned char>(arg[2])) != 0;
}

std::string CountError(std::string_view command, std::size_t count)
{
    std::string what;
    if (count == 0) {
        what = " の後に数値がありません。";
    } else if (count < kFigures) {
        what = " の後の数値が " + std::to_string(count) + " つしかありません。";
    } else {
        what = " の後の数値が " + std::to_string(count) + " つあり、多すぎます。";
    }
    return std::string(command) + what + FigureList() + " の " + std::to_string(kFigures) +
           " つを、この順に指定してください。";
}

std::string CommandNames(unsigned commands)
{
    std::string names;
    for (const CommandSpec &command : kCommands) {
        if ((commands & Commands(command.command)) != 0) {
            names += (names.empty() ? "" : " か ") + std::string(command.name);
        }
    }
    return names;
}

// Reads a number option's value into `line`; false with line.error and
// line.status set when it is no number or out of its limits.
bool ReadNumber(const OptionSpec &option, std::string_view value, CommandLine &line)
{
    // Full-width digits, point and minus count as in the figures; anything
    // else makes the text no number.
    const std::optional<simulation::exact::Decimal> number =
        simulation::exact::Decimal::Parse(platform::ToUtf8(simulation::NarrowNumber(platform::FromUtf8(value))));
    if (!number) {
        line.error = std::string(option.name) + " の値は数字で書いてください（例: " +
                     std::string(option.example.substr(option.example.rfind(' ') + 1)) + "）: " + Quoted(value);
        return false;
    }
    const simulation::exact::Decimal low(option.limits.low);
    const bool belowLow = option.limits.lowIncluded ? *number < low : *number <= low;
    if (belowLow || (option.limits.high && *number > simulation::exact::Decimal(*option.limits.high))) {
        line.error = std::string(option.outOfRange) + "（指定は " + number->Text() + "）。";
        line.status = 1;
        return false;
    }
    line.options.SetNumber(option.id, *number);
    return true;
}

// Reads a word option's value into `line`; false with line.error set when
// it is none of the option's words.
bool ReadWord(const OptionSpec &option, std::string_view value, CommandLine &line)
{
    const auto word = std::find_if(option.words.begin(), option.words.end(),
                                   [value](const Word &entry) { return entry.name == value; });
    if (word == option.words.end()) {
        std::string names;
        for (const Word &entry : option.words) {
            names += (names.empty() ? "" : " か ") + std::string(entry.name);
        }
        line.error = std::string(option.name) + " には " + names + " を指定してください: " + Quoted(value);
        return false;
    }
    line.options.SetWord(option.id, word->value);
    return true;
}

// Reads the options after a command's figures into `line`; false with
// line.error and line.status set at the first that is wrong.
bool ReadOptions(const CommandSpec &command, const char *const *arg, const char *const *end, CommandLine &line)
{
    std::vector<OptionId> seen;
    for (; arg != end; ++arg) {
        const std::string_view name = *arg;
        const auto *option = std::find_if(kOptions.begin(), kOptions.end(),
                                          [name](const OptionSpec &entry) { return entry.name == name; });
        if (option == kOptions.end()) {
            line.error = (IsLongOption(name) ? "不明なオプションです: " : "余分な引数です: ") + Printable(name);
            return false;
        }
        if ((option->commands & Commands(command.command)) == 0) {
            line.error = std::string(name) + " は " + CommandNames(option->commands) + " と使うオプションです。";
            return false;
        }
        if (std::find(seen.begin(), seen.end(), option->id) != seen.end()) {
            line.error = std::string(name) + " が二度指定されています。";
            return false;
        }
        seen.push_back(option->id);
        if (option->kind == ValueKind::Flag) {
            line.options.SetFlag(option->id);
            continue;
        }
        if (arg + 1 == end || IsLongOption(arg[1])) {
            line.error = std::string(name) + " の後に " + std::string(option->value) + " を指定してください。";
            return false;
        }
        const std::string_view value = *++arg;
        if (!(option->kind == ValueKind::Number ? ReadNumber(*option, value, line) : ReadWord(*option, value, line))) {
            return false;
        }
    }
    return true;
}

} // namespace

CommandLine ParseCommandLine(int argc, const char *const argv[])
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            line.mode = Mode::Help;
            return line;
        }
        if (arg == "--version") {
            line.mode = Mode::Version;
            return line;
        }
        const auto *command = std::find_if(kCommands.begin(), kCommands.end(),
                                           [arg](const CommandSpec &entry) { return entry.name == arg; });
        if (command != kCommands.end()) {
            const char *const *first = argv + i + 1;
            const char *const *end = argv + argc;
            const char *const *options = std::find_if(first, end, [](const char *a) { return IsLongOption(a); });
            line.figures.assign(first, options);
            if (line.figures.size() != kFigures) {
                line.mode = Mode::Error;
                line.error = CountError(command->name, line.figures.size());
                line.figures.clear();
                return line;
            }
            if (!ReadOptions(*command, options, end, line)) {
                line.mode = Mode::Error;
                line.figures.clear();
                return line;
            }
            line.mode = command->command == Command::Calculate ? Mode::Calculate : Mode::Table;
            return line;
        }
        bool inlined = false;
        if (const QtOption *option = FindQtOption(arg, inlined)) {
            // Like Qt, a value-taking option at the very end takes nothing.
            const bool hasValue = inlined || (option->takesValue && i + 1 < argc);
            if (option->takesValue && !inlined && i + 1 < argc) {
                ++i;
            }
            line.displayChosen = line.displayChosen || (option->choosesDisplay && hasValue);
            line.platformChosen = line.platformChosen || (option->name == "platform" && hasValue);
            continue;
        }
        line.mode = Mode::Error;
        line.error = (arg.size() > 1 && arg[0] == '-' ? "不明なオプションです: " : "余分な引数です: ") + Printable(arg);
        return line;
    }
    return line;
}

} // namespace cli
