#pragma once

// The command line as data: the commands that take the five figures and the
// options that follow them, each with what its value is and where it goes.
// The parser, the usage text and the commands all read them from here; a
// new option is one more entry.

#include "simulation/exact_decimal.h"
#include "simulation/inputs.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace cli {

// The five figures' names in the usage and in messages, in the order of
// simulation::kInputs.
inline constexpr std::array<std::string_view, simulation::kInputs.size()> kFigureNames = {
    "自己資金", "毎月支払", "ボーナス払い", "年利", "期間"};

enum class Command : unsigned { Calculate = 1U << 0U, Table = 1U << 1U };

// A command: its option, the figures in the usage's English line, what it
// does (lines of the usage), and an example of its arguments.
struct CommandSpec {
    Command command;
    std::string_view name;
    std::string_view english;
    std::string_view description;
    std::string_view example;
};

// A table holds at most this many figures (rates × years).
inline constexpr std::int64_t kMaxTableCells = 10000;

inline constexpr std::array<CommandSpec, 2> kCommands = {{
    {.command = Command::Calculate,
     .name = "--calculate",
     .english = "FUNDS MONTHLY BONUS RATE YEARS",
     .description = "ウィンドウを開かずに、購入可能物件価格（万円）を計算して\n"
                    "表示します。数値はウィンドウの入力欄と同じ規則で読みます。",
     .example = "--calculate 500 15 40 2.375 35"},
    {.command = Command::Table,
     .name = "--table",
     .english = "FUNDS MONTHLY BONUS RATES YEARS",
     .description = "年利を縦に、期間を横に並べた購入可能物件価格（万円）の\n"
                    "早見表を表示します。年利と期間には、数値か、範囲\n"
                    "始め..終わり/刻み（両端を含む）を書きます。期間は整数の年です。",
     .example = "--table 500 15 40 1..3/0.5 25..35/5"},
}};

inline constexpr unsigned Commands(Command command)
{
    return static_cast<unsigned>(command);
}
inline constexpr unsigned kBothCommands = Commands(Command::Calculate) | Commands(Command::Table);

// The options, each the index of its entry in kOptions.
enum class OptionId : std::size_t { Costs, Income, Details, Bonus, Format };

// What an option's value is: nothing (a flag), an exact decimal within
// limits, or one word of a list.
enum class ValueKind { Flag, Number, Word };

// A number option accepts `low` to `high`, `low` itself only when
// `lowIncluded`, and any size without `high`; judged exactly on the decimal
// given.
struct Limits {
    std::int64_t low = 0;
    bool lowIncluded = true;
    std::optional<std::int64_t> high{};
};

// A word option's word and the value it gives the commands.
struct Word {
    std::string_view name;
    int value;
};

enum class TableFormat { Text, Csv, Tsv };
enum class BonusWord { Spread, HalfYearly };

inline constexpr std::array<Word, 2> kFormatWords = {{
    {"csv", static_cast<int>(TableFormat::Csv)},
    {"tsv", static_cast<int>(TableFormat::Tsv)},
}};
inline constexpr std::array<Word, 2> kBonusWords = {{
    {"spread", static_cast<int>(BonusWord::Spread)},
    {"half-yearly", static_cast<int>(BonusWord::HalfYearly)},
}};

struct OptionSpec {
    OptionId id{};
    std::string_view name{};
    unsigned commands = 0; // the Command bits that take it
    ValueKind kind = ValueKind::Flag;
    std::string_view value{};   // its value in the usage; none for a flag
    std::string_view english{}; // the same in the usage's English line
    // Number: its limits, and what is said when the value lies outside
    // them (the program then ends with status 1).
    Limits limits{};
    std::string_view outOfRange{};
    // Word: the words it takes, and the value when it is not given.
    std::span<const Word> words{};
    int absent = 0;
    std::string_view description{}; // lines of the usage
    std::string_view example{};
};

inline constexpr std::array<OptionSpec, 5> kOptions = {{
    {.id = OptionId::Costs,
     .name = "--costs",
     .commands = kBothCommands,
     .kind = ValueKind::Number,
     .value = "割合",
     .english = "PERCENT",
     .limits = {.low = 0, .lowIncluded = true, .high = 20},
     .outOfRange = "諸費用の割合は 0～20％ の範囲で指定してください",
     .description = "物件価格の 割合％ の諸費用を払ったうえで買える価格を\n"
                    "表示します。--calculate では、次の行に諸費用を表示します。",
     .example = "--calculate 500 15 40 2.375 35 --costs 7"},
    {.id = OptionId::Income,
     .name = "--income",
     .commands = Commands(Command::Calculate),
     .kind = ValueKind::Number,
     .value = "年収",
     .english = "INCOME",
     .limits = {.low = 0, .lowIncluded = false},
     .outOfRange = "年収（万円）は 0 より大きい額で指定してください",
     .description = "年収（万円）に占める年間返済額の割合（返済負担率）と、\n"
                    "公的な固定金利ローンの基準に収まるかを表示します。",
     .example = "--calculate 500 15 40 2.375 35 --income 600"},
    {.id = OptionId::Details,
     .name = "--details",
     .commands = Commands(Command::Calculate),
     .description = "借入可能額、総返済額、利息総額（万円）も表示します。\n"
                    "借入可能額と総返済額は1万円未満を切り捨て、\n"
                    "利息総額はその差です。",
     .example = "--calculate 500 15 40 2.375 35 --details"},
    {.id = OptionId::Bonus,
     .name = "--bonus",
     .commands = kBothCommands,
     .kind = ValueKind::Word,
     .value = "spread|half-yearly",
     .english = "spread|half-yearly",
     .words = kBonusWords,
     .absent = static_cast<int>(BonusWord::Spread),
     .description = "ボーナス払いの計算のしかたです。spread（指定しないとき）は\n"
                    "ウィンドウと同じく12か月に均し、half-yearly は金融機関と\n"
                    "同じく半年ごとに年利の半分で返す別の借入とします。\n"
                    "--costs と --details も、この価格によります。",
     .example = "--calculate 500 15 40 2.375 35 --bonus half-yearly"},
    {.id = OptionId::Format,
     .name = "--format",
     .commands = Commands(Command::Table),
     .kind = ValueKind::Word,
     .value = "csv|tsv",
     .english = "csv|tsv",
     .words = kFormatWords,
     .absent = static_cast<int>(TableFormat::Text),
     .description = "表を CSV（コンマ区切り）か TSV（タブ区切り）で出力します。\n"
                    "数値は桁区切りなしで、標準出力にはデータだけを書きます。",
     .example = "--table 500 15 40 1..3/0.5 35 --format csv"},
}};

// Each entry stands at the index of its id.
inline constexpr bool OptionsInOrder()
{
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        if (static_cast<std::size_t>(kOptions[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(OptionsInOrder(), "kOptions must list each option at the index of its OptionId");

inline constexpr const OptionSpec &Option(OptionId id)
{
    return kOptions[static_cast<std::size_t>(id)];
}

// The options given after the figures, by their id: a number's exact
// decimal, a word's value (the entry's `absent` when not given), a flag.
class Options {
public:
    Options()
    {
        for (const OptionSpec &option : kOptions) {
            words_[static_cast<std::size_t>(option.id)] = option.absent;
        }
    }

    const std::optional<simulation::exact::Decimal> &Number(OptionId id) const
    {
        return numbers_[static_cast<std::size_t>(id)];
    }
    template <typename Enum> Enum WordOf(OptionId id) const
    {
        return static_cast<Enum>(words_[static_cast<std::size_t>(id)]);
    }
    bool Flag(OptionId id) const { return flags_[static_cast<std::size_t>(id)]; }

    void SetNumber(OptionId id, simulation::exact::Decimal value)
    {
        numbers_[static_cast<std::size_t>(id)] = std::move(value);
    }
    void SetWord(OptionId id, int value) { words_[static_cast<std::size_t>(id)] = value; }
    void SetFlag(OptionId id) { flags_[static_cast<std::size_t>(id)] = true; }

private:
    std::array<std::optional<simulation::exact::Decimal>, kOptions.size()> numbers_;
    std::array<int, kOptions.size()> words_{};
    std::array<bool, kOptions.size()> flags_{};
};

// The table's output formats and their separators.
struct FormatSpec {
    TableFormat format;
    char separator;
};
inline constexpr std::array<FormatSpec, 2> kSeparators = {{{TableFormat::Csv, ','}, {TableFormat::Tsv, '\t'}}};

} // namespace cli
