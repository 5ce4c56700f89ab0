/*
 * Turns the arguments into one CommandLine and builds the help and version texts. ParseCommandLine
 * walks the arguments from the left and returns at the first that settles the mode: help, version,
 * a command or an error. Qt's options are stepped over, so a start with nothing else reaches the
 * end with the mode untouched. For a command it takes the figures up to the first long option and
 * leaves the rest to ReadOptions. UsageText reads the same command and option tables as the
 * parser, so the names shown are the names accepted.
 */
#include "window/command_line.h"

#include "platform/text.h"
#include "resources/product.h"
#include "simulation/inputs.h"
#include "simulation/numeric_text.h"
#include "window/terminal_text.h"

#include <algorithm>
#include <cctype>

namespace window {
namespace {

// Tells the parser how many arguments an option uses up: with takesValue the next argument belongs
// to it too, unless the value is inline. The last two members default to false, and a row that
// sets only the fourth must still write out the third.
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

// Taken from kInputs, so the count check and the messages follow if the number of inputs changes.
constexpr std::size_t kFigures = simulation::kInputs.size();

// A std::string, so that the texts below can be joined to it with +.
const std::string kProgram = resources::kProgram;

// The Qt option that `arg` is, if any; `inlined` tells "-style=fusion".
const QtOption *FindQtOption(std::string_view arg, bool &inlined)
{
    // The length check also makes arg[1] readable below. A bare "--" passes it, but its name is
    // then empty and matches no entry.
    if (arg.size() < 2 || arg[0] != '-') {
        return nullptr;
    }
    arg.remove_prefix(arg[1] == '-' ? 2 : 1);
    // Without "=", find gives npos and the name is the whole argument. "--style=fusion" gives
    // "style" and sets `inlined`.
    const std::string_view name = arg.substr(0, arg.find('='));
    inlined = name.size() < arg.size();
    const auto *found = std::find_if(std::begin(kQtOptions), std::end(kQtOptions),
                                     [name](const QtOption &option) { return option.name == name; });
    // "-platform=x" ends here: the name is known but takes no inline value, so ParseCommandLine
    // goes on to report it as an unknown option.
    if (found == std::end(kQtOptions) || (inlined && !found->inlineValue)) {
        return nullptr;
    }
    return found;
}

// "--costs", "--format": an option, not a figure ("-5" and "-.5" are figures).
bool IsLongOption(std::string_view arg)
{
    // The size check comes first because arg[2] is read. The cast is needed because std::isalpha
    // is undefined for negative values, which a byte of UTF-8 text can be where char is signed.
    return arg.size() > 2 && arg.starts_with("--") && std::isalpha(static_cast<unsigned char>(arg[2])) != 0;
}

std::string FigureList()
{
    std::string list;
    for (const std::string_view name : kFigureNames) {
        list += (list.empty() ? "" : " ") + std::string(name);
    }
    return list;
}

// Called only when the count differs from kFigures, so the last branch means too many.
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

// An option's number as typed: full-width digits, point and minus as a
// Japanese input method gives them count as their ASCII forms, as in the
// figures; anything else stays and makes the text no number.
std::string NarrowNumber(std::string_view text)
{
    // In UTF-16 each of these characters is a single unit, so it can be replaced in place; in
    // UTF-8 each takes three bytes. The full-width digits are consecutive: '７' - '０' is 7, which
    // gives '7'.
    std::u16string wide = platform::FromUtf8(text);
    for (char16_t &c : wide) {
        if (c >= u'０' && c <= u'９') {
            c = static_cast<char16_t>(u'0' + (c - u'０'));
        } else if (c == u'．') {
            c = u'.';
        } else if (c == u'－') {
            c = u'-';
        }
    }
    return platform::ToUtf8(wide);
}

// `commands` is a set of bits, one for each Command value; the names come out in kCommands' order.
std::string CommandNames(unsigned commands)
{
    std::string names;
    for (const CommandSpec &command : kCommands) {
        if ((commands & static_cast<unsigned>(command.command)) != 0) {
            names += (names.empty() ? "" : " か ") + std::string(command.name);
        }
    }
    return names;
}

// Reads the options after a command's figures into `line`; false with
// line.error and line.status set at the first that is wrong.
bool ReadOptions(const CommandSpec &command, const char *const *arg, const char *const *end, CommandLine &line)
{
    // Each round takes one option and its value, and checks in turn that the option is known,
    // belongs to this command, is new and has a value. Options read before an error stay in
    // `line`, so a caller must go by the return value.
    std::vector<OptionId> seen;
    for (; arg != end; ++arg) {
        const std::string_view name = *arg;
        const auto *option = std::find_if(kOptions.begin(), kOptions.end(),
                                          [name](const OptionSpec &entry) { return entry.name == name; });
        if (option == kOptions.end()) {
            line.error = (IsLongOption(name) ? "不明なオプションです: " : "余分な引数です: ") + Printable(name);
            return false;
        }
        // The option exists but goes with another command, so the message names the commands that
        // take it.
        if ((option->commands & static_cast<unsigned>(command.command)) == 0) {
            line.error = std::string(name) + " は " + CommandNames(option->commands) + " と使うオプションです。";
            return false;
        }
        if (std::find(seen.begin(), seen.end(), option->id) != seen.end()) {
            line.error = std::string(name) + " が二度指定されています。";
            return false;
        }
        seen.push_back(option->id);
        // Must come before the value is read, as it keeps arg[1] and *++arg inside the range.
        // "--costs --income" is a missing value, but "--costs -5" is not: -5 goes on to the range
        // check and gets its message.
        if (arg + 1 == end || IsLongOption(arg[1])) {
            line.error = std::string(name) + " の後に " + std::string(option->value) + " を指定してください。";
            return false;
        }
        // Steps onto the value; the loop's own ++arg then moves past it to the next option.
        const std::string_view value = *++arg;

        // An option that takes no number is looked up among the formats, and the `continue` below
        // keeps it away from the number parsing.
        if (!option->number) {
            const auto *format = std::find_if(kFormats.begin(), kFormats.end(),
                                              [value](const FormatSpec &entry) { return entry.name == value; });
            if (format == kFormats.end()) {
                std::string names;
                for (const FormatSpec &entry : kFormats) {
                    names += (names.empty() ? "" : " か ") + std::string(entry.name);
                }
                line.error = std::string(name) + " には " + names + " を指定してください: " + Quoted(value);
                return false;
            }
            line.options.format = format->format;
            continue;
        }
        const std::optional<simulation::exact::Decimal> number = simulation::exact::Decimal::Parse(NarrowNumber(value));
        if (!number) {
            // Shows the last word of the option's example, which is what follows its last space.
            // With no space, npos + 1 wraps to 0 and the whole example is shown.
            line.error = std::string(name) + " の値は数字で書いてください（例: " +
                         std::string(option->example.substr(option->example.rfind(' ') + 1)) + "）: " + Quoted(value);
            return false;
        }
        // Compared as exact decimals, so a value right at a limit is not moved by binary rounding.
        // With a low of 0 that is not included, 0 is refused and 0.1 passes; a high limit, where
        // there is one, is itself allowed.
        const simulation::exact::Decimal low(option->low);
        if ((option->lowIncluded ? *number < low : *number <= low) ||
            (option->high && *number > simulation::exact::Decimal(*option->high))) {
            line.error = std::string(option->outOfRange) + "（指定は " + number->Text() + "）。";
            // The one error here that sets the status, to the exit code that the usage text gives
            // for a figure out of range; the others leave it as it was.
            line.status = 1;
            return false;
        }
        (option->id == OptionId::Costs ? line.options.costs : line.options.income) = number;
    }
    return true;
}

} // namespace

// The first deciding argument wins, and what follows --help or --version is not looked at. A
// --help after a command is not seen by this loop: it ends the figures and goes to ReadOptions as
// one of the command's options.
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
            // With nothing after the command both pointers are equal and the figures come out
            // empty, which CountError words separately. Only long options end the figures, so "-5"
            // is kept as one, and "-h" is counted as one too.
            const char *const *first = argv + i + 1;
            const char *const *end = argv + argc;
            const char *const *options = std::find_if(first, end, [](const char *a) { return IsLongOption(a); });
            line.figures.assign(first, options);
            if (line.figures.size() != kFigures) {
                line.mode = Mode::Error;
                line.error = CountError(command->name, line.figures.size());
                // Cleared on both error paths, so a line in error mode carries no figures.
                line.figures.clear();
                return line;
            }
            if (!ReadOptions(*command, options, end, line)) {
                line.mode = Mode::Error;
                line.figures.clear();
                return line;
            }
            // Set last, once figures and options have passed. Any command other than Calculate is
            // taken as Table, so a third command would need its own case here.
            line.mode = command->command == Command::Calculate ? Mode::Calculate : Mode::Table;
            return line;
        }
        bool inlined = false;
        if (const QtOption *option = FindQtOption(arg, inlined)) {
            // Like Qt, a value-taking option at the very end takes nothing.
            const bool hasValue = inlined || (option->takesValue && i + 1 < argc);
            // Steps over the value so that it is not read as an argument of its own: in "-title
            // --version" the second word is the title and does not ask for the version.
            if (option->takesValue && !inlined && i + 1 < argc) {
                ++i;
            }
            // Both flags stay true once set, whatever options follow. A "-platform" with no value
            // after it sets neither.
            line.displayChosen = line.displayChosen || (option->choosesDisplay && hasValue);
            line.platformChosen = line.platformChosen || (option->name == "platform" && hasValue);
            continue;
        }
        line.mode = Mode::Error;
        // A lone "-" is reported as a stray argument, not as an option.
        line.error = (arg.size() > 1 && arg[0] == '-' ? "不明なオプションです: " : "余分な引数です: ") + Printable(arg);
        return line;
    }
    return line;
}

// Gathers the Japanese synopsis and the English one in the same loop, then lays out the
// descriptions in two passes: one to find the widest name, one to write the lines.
std::string UsageText()
{
    const std::string indent(2, ' ');
    const std::string usage = "使い方: ";
    // Measured in columns, not bytes: the heading takes 11 bytes in UTF-8 but fewer columns, and
    // the lines below must start right under the program name.
    const std::string under(DisplayWidth(usage), ' ');
    const std::string figures = FigureList();

    std::string synopsis = usage + kProgram + " [Qt のオプション]\n";
    std::string english = "Usage: " + kProgram + " [";
    for (const CommandSpec &command : kCommands) {
        synopsis += under;
        synopsis += kProgram;
        synopsis.append(" ").append(command.name).append(" ").append(figures);
        english += std::string(command.name) + " " + std::string(command.english);
        for (const OptionSpec &option : kOptions) {
            if ((option.commands & static_cast<unsigned>(command.command)) != 0) {
                synopsis += " [" + std::string(option.name) + " " + std::string(option.value) + "]";
                english += " [" + std::string(option.name) + " " + std::string(option.english) + "]";
            }
        }
        synopsis += "\n";
        // Added after the last command too, because --help follows it.
        english += " | ";
    }
    synopsis += under + kProgram + " -h | --help\n" + under + kProgram + " --version\n";
    english += "--help | --version]\n";

    // Each option with its description and example, the descriptions in a
    // column of their own.
    struct Entry {
        // Owned, as an option's name is joined here from two parts; the description and the
        // example only refer to text held elsewhere.
        std::string name;
        std::string_view description;
        std::string limit; // a line on its limits, if any
        std::string_view example;
    };
    std::vector<Entry> entries;
    entries.reserve(kCommands.size() + kOptions.size());
    for (const CommandSpec &command : kCommands) {
        entries.push_back({std::string(command.name), command.description,
                           command.command == Command::Table
                               ? "表は " + platform::ToUtf8(simulation::FormatGrouped(kMaxTableCells)) + " 欄までです。"
                               : "",
                           command.example});
    }
    // Only a number with an included low and a high limit gets a limits line; for the rest the
    // text is empty and the loop below leaves the line out.
    for (const OptionSpec &option : kOptions) {
        entries.push_back({std::string(option.name) + " " + std::string(option.value), option.description,
                           option.number && option.lowIncluded && option.high
                               ? std::string(option.value) + "は " + std::to_string(option.low) + "～" +
                                     std::to_string(*option.high) + " です。"
                               : "",
                           option.example});
    }
    std::size_t column = 0;
    for (const Entry &entry : entries) {
        column = std::max(column, DisplayWidth(entry.name));
    }
    // Two spaces between the widest name and the descriptions.
    column += 2;
    std::string options;
    for (const Entry &entry : entries) {
        std::string_view text = entry.description;
        // Holds the name for the first line only; after that it is blanks of the same width, so
        // later lines, the limit and the example stay in the description column.
        std::string first = indent + AlignLeft(entry.name, column);
        // No condition here: the last piece has no line break, is written whole because nl is
        // npos, and the break then leaves before nl + 1 could be used. "a\nb" gives two lines.
        for (std::size_t nl = text.find('\n');; nl = text.find('\n')) {
            options += first + std::string(text.substr(0, nl)) + "\n";
            first = indent + std::string(column, ' ');
            if (nl == std::string_view::npos) {
                break;
            }
            text.remove_prefix(nl + 1);
        }
        if (!entry.limit.empty()) {
            options += first + entry.limit + "\n";
        }
        options.append(first).append("例: ").append(kProgram).append(" ").append(entry.example).append("\n");
    }
    options += indent + AlignLeft("-h, --help", column) + "この説明を表示します。\n";
    options += indent + AlignLeft("--version", column) + "バージョンを表示します。\n";

    return synopsis + "住宅購入のための資金計算機です。引数なしで起動すると、ウィンドウを開きます。\n\n" + options +
           "\n"
           "数値は、コマンドのすぐ後に " +
           std::to_string(kFigures) +
           " つ並べます（-5 のような負の数も数値です）。\n"
           "オプションは、数値の後に続けます。\n"
           "Qt のオプション（-platform、-display、-style など）は、ウィンドウに渡します。\n"
           "終了コード: 0 成功、1 範囲外の数値、2 使い方の誤り、出力の書き込みの失敗、起動の失敗。\n"
           "出力先のパイプが先に閉じられると（head など）、SIGPIPE で終了します。\n"
           "詳しくは man " +
           kProgram + " をご覧ください。\n" + english;
}

std::string_view ProgramName()
{
    return resources::kProgram;
}

std::string MessagePrefix()
{
    return kProgram + ": ";
}

std::string VersionText()
{
    return platform::ToUtf8(resources::kProductTitle) + "\nバージョン " + platform::ToUtf8(resources::kVersion) + "\n" +
           platform::ToUtf8(resources::kNoticeLine) + "\n";
}

} // namespace window
