#pragma once

// The command line as data: the commands that take the five figures, the
// options that follow them, and the limits those options apply. The parser,
// the usage text and the commands all read them from here.

#include "simulation/inputs.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace window {

// The five figures' names in the usage and in messages, in the order of
// simulation::kInputs.
inline constexpr std::array<std::string_view, simulation::kInputs.size()> kFigureNames = {
    "自己資金", "毎月支払", "ボーナス払い", "年利", "期間"};

enum class Command : unsigned { Calculate = 1U << 0U, Table = 1U << 1U };

// A command: its option, the figures in the usage's English line, what it
// does (lines of the usage) and an example of its arguments.
struct CommandSpec {
    Command command;
    std::string_view name;
    std::string_view english;
    std::string_view description;
    std::string_view example;
};

inline constexpr std::array<CommandSpec, 2> kCommands = {{
    {Command::Calculate, "--calculate", "FUNDS MONTHLY BONUS RATE YEARS",
     "ウィンドウを開かずに、購入可能物件価格（万円）を計算して\n"
     "表示します。数値はウィンドウの入力欄と同じ規則で読みます。",
     "--calculate 500 15 40 2.375 35"},
    {Command::Table, "--table", "FUNDS MONTHLY BONUS RATES YEARS",
     "年利を縦に、期間を横に並べた購入可能物件価格（万円）の\n"
     "早見表を表示します。年利と期間には、数値か、範囲\n"
     "始め..終わり/刻み（両端を含む）を書きます。期間は整数の年です。",
     "--table 500 15 40 1..3/0.5 25..35/5"},
}};

// A table holds at most this many figures (rates × years).
inline constexpr long kMaxTableCells = 10000;

enum class OptionId { Costs, Income, Format };

// An option after the figures. A number option accepts `low` to `high`
// (`low` itself only when `lowIncluded`; no upper bound without `high`),
// judged exactly on the decimal given; outside, `outOfRange` is shown with
// the value given, and the program ends with status 1.
struct OptionSpec {
    OptionId id;
    std::string_view name;
    std::string_view value;   // its value in the usage
    std::string_view english; // the same in the usage's English line
    unsigned commands;        // the Command bits that take it
    bool number;
    std::int64_t low;
    bool lowIncluded;
    std::optional<std::int64_t> high;
    std::string_view outOfRange;
    std::string_view description;
    std::string_view example;
};

inline constexpr unsigned kBoth = static_cast<unsigned>(Command::Calculate) | static_cast<unsigned>(Command::Table);

inline constexpr std::array<OptionSpec, 3> kOptions = {{
    {OptionId::Costs, "--costs", "割合", "PERCENT", kBoth, true, 0, true, 20,
     "諸費用の割合は 0～20％ の範囲で指定してください",
     "物件価格の 割合％ の諸費用を払ったうえで買える価格を\n"
     "表示します。--calculate では、次の行に諸費用を表示します。",
     "--calculate 500 15 40 2.375 35 --costs 7"},
    {OptionId::Income, "--income", "年収", "INCOME", static_cast<unsigned>(Command::Calculate), true, 0, false,
     std::nullopt, "年収（万円）は 0 より大きい額で指定してください",
     "年収（万円）に占める年間返済額の割合（返済負担率）と、\n"
     "公的な固定金利ローンの基準に収まるかを表示します。",
     "--calculate 500 15 40 2.375 35 --income 600"},
    {OptionId::Format, "--format", "csv|tsv", "csv|tsv", static_cast<unsigned>(Command::Table), false, 0, false,
     std::nullopt, "",
     "表を CSV（コンマ区切り）か TSV（タブ区切り）で出力します。\n"
     "数値は桁区切りなしで、標準出力にはデータだけを書きます。",
     "--table 500 15 40 1..3/0.5 35 --format csv"},
}};

enum class TableFormat { Text, Csv, Tsv };

struct FormatSpec {
    TableFormat format;
    std::string_view name;
    char separator;
};

inline constexpr std::array<FormatSpec, 2> kFormats = {{
    {TableFormat::Csv, "csv", ','},
    {TableFormat::Tsv, "tsv", '\t'},
}};

} // namespace window
