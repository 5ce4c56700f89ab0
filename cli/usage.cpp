/*
 * Builds the texts that the command line prints about itself, and returns them as strings for the
 * caller to write out. The commands, options and figure names come from the tables kCommands,
 * kOptions and kFigureNames, so an entry added there reaches both the synopsis and the full usage.
 * MakeSynopses makes the Japanese and English synopses together; WrongUseText takes only the
 * Japanese one, while UsageText opens with it and ends with the English one. No state is kept
 * between calls.
 */
#include "cli/usage.h"

#include "cli/options.h"
#include "cli/terminal_text.h"
#include "platform/text.h"
#include "resources/product.h"
#include "simulation/exact_decimal.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace cli {
namespace {

// A line on what a number option accepts, from its limits.
std::string LimitsLine(const OptionSpec &option)
{
    const std::string what(option.value);
    const std::string low = std::to_string(option.limits.low);
    // An upper limit is itself accepted in both wordings; only the lower one can be excluded,
    // which lowIncluded decides.
    if (option.limits.high) {
        const std::string high = std::to_string(*option.limits.high);
        return option.limits.lowIncluded ? what + "は " + low + "～" + high + " です。"
                                         : what + "は " + low + " より大きく " + high + " 以下です。";
    }
    return option.limits.lowIncluded ? what + "は " + low + " 以上です。" : what + "は " + low + " より大きい数です。";
}

// An option as the synopsis shows it: its name, and its value if it takes one.
std::string Synopsis(const OptionSpec &option, std::string_view value)
{
    // A flag drops `value`, so callers pass it without checking the kind first.
    return "[" + std::string(option.name) + (option.kind == ValueKind::Flag ? "" : " " + std::string(value)) + "]";
}

// The synopsis lines, Japanese, and the same in one English line.
struct Synopses {
    std::string japanese;
    std::string english;
};

Synopses MakeSynopses()
{
    const std::string program = resources::kProgram;
    const std::string usage = "使い方: ";
    // Counted in columns, not bytes, so that the later lines start right under the first program
    // name: the heading is three wide characters, a colon and a blank, 8 columns but 11 bytes.
    const std::string under(DisplayWidth(usage), ' ');
    const std::string figures = FigureList();

    std::string synopsis = usage + program + " [Qt のオプション]\n";
    // This bracket stays open across all commands and is closed after --version, as they are
    // alternatives of one line.
    std::string english = "Usage: " + program + " [";
    for (const CommandSpec &command : kCommands) {
        synopsis += under;
        synopsis += program;
        synopsis.append(" ").append(command.name).append(" ").append(figures);
        english += std::string(command.name) + " " + std::string(command.english);
        for (const OptionSpec &option : kOptions) {
            // option.commands is a set of bits, so an option that several commands share is listed
            // under each of them.
            if ((option.commands & Commands(command.command)) != 0) {
                synopsis += " " + Synopsis(option, option.value);
                english += " " + Synopsis(option, option.english);
            }
        }
        synopsis += "\n";
        // Right after the last command too, because --help follows as one more alternative.
        english += " | ";
    }
    synopsis += under + program + " -h | --help\n" + under + program + " --version\n";
    english += "--help | --version]\n";
    return {synopsis, english};
}

} // namespace

std::string FigureList()
{
    std::string list;
    for (const std::string_view name : kFigureNames) {
        list += (list.empty() ? "" : " ") + std::string(name);
    }
    return list;
}

std::string MessagePrefix()
{
    return std::string(resources::kProgram) + ": ";
}

std::string VersionText()
{
    return platform::ToUtf8(resources::kProductTitle) + "\nバージョン " + platform::ToUtf8(resources::kVersion) + "\n" +
           platform::ToUtf8(resources::kNoticeLine) + "\n";
}

std::string WrongUseText()
{
    return MakeSynopses().japanese + "詳しくは " + std::string(resources::kProgram) + " --help をご覧ください。\n";
}

std::string UsageText()
{
    const std::string program = resources::kProgram;
    const std::string indent(2, ' ');
    // Bound by position: reordering the members of Synopses would swap the languages without a
    // compile error.
    const auto [synopsis, english] = MakeSynopses();

    // Each command and option with its description and example, the
    // descriptions in a column of their own.
    struct Entry {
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
                               ? "表は " + simulation::exact::Natural(kMaxTableCells).GroupedDigits() + " 欄までです。"
                               : "",
                           command.example});
    }
    for (const OptionSpec &option : kOptions) {
        entries.push_back(
            {std::string(option.name) + (option.kind == ValueKind::Flag ? "" : " " + std::string(option.value)),
             option.description, option.kind == ValueKind::Number ? LimitsLine(option) : "", option.example});
    }
    // The widest name sets the column for all. If it takes 10 columns, the gap of 2 makes 12, and
    // descriptions start after 14 with the indent.
    std::size_t column = 0;
    for (const Entry &entry : entries) {
        column = std::max(column, DisplayWidth(entry.name));
    }
    column += 2;
    std::string options;
    for (const Entry &entry : entries) {
        std::string_view text = entry.description;
        std::string first = indent + AlignLeft(entry.name, column);
        // Runs at least once, even for an empty description. For "a\nb" it writes the name with
        // "a", then blanks with "b"; at npos, substr takes the rest and the loop ends.
        for (std::size_t nl = text.find('\n');; nl = text.find('\n')) {
            options += first + std::string(text.substr(0, nl)) + "\n";
            // Set before the break, so that the limit and example lines below also hang under the
            // description.
            first = indent + std::string(column, ' ');
            if (nl == std::string_view::npos) {
                break;
            }
            text.remove_prefix(nl + 1);
        }
        if (!entry.limit.empty()) {
            options += first + entry.limit + "\n";
        }
        options.append(first).append("例: ").append(program).append(" ").append(entry.example).append("\n");
    }
    // These two are not in kOptions: they are written by hand here and in MakeSynopses, and a
    // change has to be made in both.
    options += indent + AlignLeft("-h, --help", column) + "この説明を表示します。\n";
    options += indent + AlignLeft("--version", column) + "バージョンを表示します。\n";

    // The exit codes are plain text, to be kept in step with the code that returns them, such as
    // the 2 of RunWindow.
    return synopsis + "住宅購入のための資金計算機です。引数なしで起動すると、ウィンドウを開きます。\n\n" + options +
           "\n"
           "数値は、コマンドのすぐ後に " +
           std::to_string(kFigureNames.size()) +
           " つ並べます（-5 のような負の数も数値です）。\n"
           "オプションは、数値の後に続けます。\n"
           "Qt のオプション（-platform、-display、-style など）は、ウィンドウに渡します。\n"
           "終了コード: 0 成功、1 範囲外の数値、2 使い方の誤り、出力の書き込みの失敗、起動の失敗。\n"
           "出力先のパイプが先に閉じられると（head など）、SIGPIPE で終了します。\n"
           "詳しくは man " +
           program + " をご覧ください。\n" + english;
}

} // namespace cli
