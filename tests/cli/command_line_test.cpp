// velkar's command line: each case's standard output, standard error and
// exit code, and that --calculate and --table answer exactly as the calculate
// command on the window does.
#include "cli/options.h"
#include "platform/memory_window.h"
#include "platform/text.h"
#include "resources/product.h"
#include "simulation/do_simulation.h"
#include "simulation/inputs.h"
#include "tests/cli/program_run.h"
#include "tests/support/message_box_recorder.h"
#include "window/frm_main_description.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tests::ProgramRun;
using tests::RunProgram;

// What a stream must hold: exactly `text`, or every one of `parts`.
struct Expected {
    bool exact;
    std::vector<std::string> parts;
};
Expected Exactly(std::string text)
{
    return {true, {std::move(text)}};
}
Expected Holds(std::vector<std::string> parts)
{
    return {false, std::move(parts)};
}

void Check(const char *stream, const Expected &expected, const std::string &actual)
{
    if (expected.exact) {
        EXPECT_EQ(expected.parts[0], actual) << stream;
        return;
    }
    for (const std::string &part : expected.parts) {
        EXPECT_NE(std::string::npos, actual.find(part)) << stream << " lacks \"" << part << "\":\n" << actual;
    }
}

struct Case {
    const char *name;
    std::vector<std::string> args;
    int code;
    Expected out;
    Expected err;
};

const std::string kProgram = resources::kProgram;
const std::string kPrefix = kProgram + ": ";
const std::string kUsageStart = "使い方: " + kProgram;
const std::string kUsageEnd =
    "Usage: " + kProgram +
    " [--calculate FUNDS MONTHLY BONUS RATE YEARS [--costs PERCENT] [--income INCOME]"
    " [--details] [--bonus spread|half-yearly]"
    " | --table FUNDS MONTHLY BONUS RATES YEARS [--costs PERCENT] [--bonus spread|half-yearly]"
    " [--format csv|tsv] | --help | --version]\n";
const std::string kCalculateSynopsis = "--calculate 自己資金 毎月支払 ボーナス払い 年利 期間 [--costs 割合] "
                                       "[--income 年収] [--details] [--bonus spread|half-yearly]\n";
const std::string kTableSynopsis = "--table 自己資金 毎月支払 ボーナス払い 年利 期間 [--costs 割合] "
                                   "[--bonus spread|half-yearly] [--format csv|tsv]\n";
// What a wrong use writes under its message: the synopsis alone, and where
// the rest is.
const std::string kWrongUse = "\n使い方: " + kProgram + " [Qt のオプション]\n        " + kProgram + " " +
                              kCalculateSynopsis + "        " + kProgram + " " + kTableSynopsis + "        " +
                              kProgram + " -h | --help\n        " + kProgram + " --version\n詳しくは " + kProgram +
                              " --help をご覧ください。\n";
const std::string kTitleLine = platform::ToUtf8(resources::kProductTitle) + "\n";

// A figure's warning as the command line writes it.
std::string Warning(std::size_t input)
{
    return platform::ToUtf8(std::u16string(simulation::kInputs[input].warning)) + "\n";
}

std::vector<std::string> With(const char *command, std::vector<std::string> args)
{
    args.insert(args.begin(), command);
    return args;
}
std::vector<std::string> Calculate(std::vector<std::string> args)
{
    return With("--calculate", std::move(args));
}
std::vector<std::string> Table(std::vector<std::string> args)
{
    return With("--table", std::move(args));
}

const std::string kWithin = "（年収400万円未満は30％まで、400万円以上は35％まで）では、";
const std::string kLenders = "実際には、金融機関がそれぞれの審査金利と基準で審査します。\n";

const std::vector<Case> &Cases()
{
    static const std::vector<Case> cases = {
        {"help",
         {"--help"},
         0,
         Holds({kUsageStart, kCalculateSynopsis, kTableSynopsis,
                "例: " + kProgram + " --calculate 500 15 40 2.375 35 --costs 7",
                "例: " + kProgram + " --calculate 500 15 40 2.375 35 --income 600",
                "例: " + kProgram + " --table 500 15 40 1..3/0.5 35 --format csv", "表は 10,000 欄までです。",
                "割合は 0～20 です。", "年収は 0 より大きい数です。",
                "例: " + kProgram + " --calculate 500 15 40 2.375 35 --details",
                "例: " + kProgram + " --calculate 500 15 40 2.375 35 --bonus half-yearly",
                "終了コード: 0 成功、1 範囲外の数値、2 使い方の誤り、出力の書き込みの失敗、起動の失敗。\n",
                "SIGPIPE で終了します。", kUsageEnd}),
         Exactly("")},
        {"help_short", {"-h"}, 0, Holds({kUsageStart, kUsageEnd}), Exactly("")},
        {"version",
         {"--version"},
         0,
         Holds({kTitleLine, platform::ToUtf8(resources::kVersion) + "\n",
                platform::ToUtf8(resources::kNoticeLine) + "\n"}),
         Exactly("")},
        // Qt's options and their values are Qt's business, not an error.
        {"qt_options_first",
         {"-platform", "offscreen", "--style", "fusion", "-stylesheet=none.qss", "-reverse", "--version"},
         0,
         Holds({kTitleLine}),
         Exactly("")},

        {"creation_values", Calculate({"500", "15", "40", "2.375", "35"}), 0, Exactly("6,675\n"), Exactly("")},
        {"largest_inputs", Calculate({"9999", "999", "9999", "1", "50"}), 0, Exactly("1,268,146\n"), Exactly("")},
        {"full_width_digits", Calculate({"５００", "１５", "４０", "２．３７５", "３５"}), 0, Exactly("6,675\n"),
         Exactly("")},
        // Longer than the four characters the box takes from typing: cut to
        // "0000" it would give 6,175.
        {"longer_than_the_box", Calculate({"0000000000500", "15", "40", "2.37500000", "35"}), 0, Exactly("6,675\n"),
         Exactly("")},

        // A figure may start with "-": after --calculate it is no option.
        {"own_funds_out_of_range", Calculate({"-1", "15", "40", "2.375", "35"}), 1, Exactly(""),
         Exactly(Warning(simulation::kDeposit))},
        {"monthly_out_of_range", Calculate({"500", "1000", "40", "2.375", "35"}), 1, Exactly(""),
         Exactly(Warning(simulation::kMonthly))},
        {"bonus_out_of_range", Calculate({"500", "15", "-0.5", "2.375", "35"}), 1, Exactly(""),
         Exactly(Warning(simulation::kBonus))},
        {"rate_out_of_range", Calculate({"500", "15", "40", "0.99", "35"}), 1, Exactly(""),
         Exactly(Warning(simulation::kRate))},
        // Beyond the 16-bit range that the box's two characters keep out.
        {"period_out_of_range", Calculate({"500", "15", "40", "2.375", "100000"}), 1, Exactly(""),
         Exactly(Warning(simulation::kPeriod))},

        {"no_figures", Calculate({}), 2, Exactly(""),
         Holds({kPrefix + "--calculate の後に数値がありません。自己資金 毎月支払 ボーナス払い 年利 期間 の 5 つを",
                kWrongUse})},
        {"too_few_figures", Calculate({"500", "15", "40", "2.375"}), 2, Exactly(""),
         Holds({kPrefix + "--calculate の後の数値が 4 つしかありません。", kWrongUse})},
        {"too_many_figures", Calculate({"500", "15", "40", "2.375", "35", "1"}), 2, Exactly(""),
         Holds({"の後の数値が 6 つあり、多すぎます。", kUsageStart})},
        // The figures end at the first option: four figures, not a fifth "--costs".
        {"option_among_the_figures", Calculate({"500", "15", "40", "2.375", "--costs", "7"}), 2, Exactly(""),
         Holds({"--calculate の後の数値が 4 つしかありません。"})},
        {"table_without_figures", Table({}), 2, Exactly(""), Holds({kPrefix + "--table の後に数値がありません。"})},
        {"unknown_option",
         {"--bogus", "--version"},
         2,
         Exactly(""),
         Exactly(kPrefix + "不明なオプションです: --bogus\n" + kWrongUse)},
        {"stray_argument", {"500"}, 2, Exactly(""), Holds({kPrefix + "余分な引数です: 500\n", kUsageStart})},
        // What is shown back cannot drive the terminal: controls escaped,
        // broken UTF-8 replaced.
        {"unknown_option_with_escape",
         {"--bo\x1b[31mgus"},
         2,
         Exactly(""),
         Holds({kPrefix + "不明なオプションです: --bo\\x1b[31mgus\n"})},
        {"stray_broken_utf8",
         {"\xff\xfe\t"},
         2,
         Exactly(""),
         Holds({kPrefix + "余分な引数です: \xEF\xBF\xBD\xEF\xBF\xBD\\t\n"})},
        {"format_with_escape", Table({"500", "15", "40", "2", "35", "--format", "\x1b]0;x\x07"}), 2, Exactly(""),
         Holds({"--format には csv か tsv を指定してください: 「\\x1b]0;x\\x07」"})},
        {"range_with_escape", Table({"500", "15", "40", "1..\r3/1", "35"}), 2, Exactly(""), Holds({"「1..\\r3/1」"})},
        {"unknown_option_after_figures", Calculate({"500", "15", "40", "2.375", "35", "--bogus", "1"}), 2, Exactly(""),
         Holds({kPrefix + "不明なオプションです: --bogus\n"})},

        // Purchase costs from the untruncated price X = 6675.8212…: at 7 %
        // X ÷ 1.07 = 6239.08… gives 6,239, where truncating first would give
        // floor(6675 ÷ 1.07) = floor(6238.3…) = 6,238.
        {"costs", Calculate({"500", "15", "40", "2.375", "35", "--costs", "7"}), 0, Exactly("6,239\n諸費用 436\n"),
         Exactly("")},
        {"costs_none", Calculate({"500", "15", "40", "2.375", "35", "--costs", "0"}), 0, Exactly("6,675\n諸費用 0\n"),
         Exactly("")},
        // X ÷ 1.2 = 5563.18…
        {"costs_largest", Calculate({"500", "15", "40", "2.375", "35", "--costs", "20"}), 0,
         Exactly("5,563\n諸費用 1,112\n"), Exactly("")},
        // 1,268,146.037… ÷ 1.035 = 1,225,261.87…
        {"costs_largest_inputs", Calculate({"9999", "999", "9999", "1", "50", "--costs", "3.5"}), 0,
         Exactly("1,225,261\n諸費用 42,885\n"), Exactly("")},
        {"costs_above_range", Calculate({"500", "15", "40", "2.375", "35", "--costs", "20.01"}), 1, Exactly(""),
         Exactly(kPrefix + "諸費用の割合は 0～20％ の範囲で指定してください（指定は 20.01）。\n")},
        {"costs_below_range", Calculate({"500", "15", "40", "2.375", "35", "--costs", "-1"}), 1, Exactly(""),
         Holds({"諸費用の割合は 0～20％ の範囲で指定してください（指定は -1）。"})},
        {"costs_not_a_number", Calculate({"500", "15", "40", "2.375", "35", "--costs", "7%"}), 2, Exactly(""),
         Holds({kPrefix + "--costs の値は数字で書いてください（例: 7）: 「7%」", kUsageStart})},
        // Full-width digits and point as a Japanese input method gives them,
        // as the figures take them; anything else is still no number.
        {"costs_full_width", Calculate({"500", "15", "40", "2.375", "35", "--costs", "７．０"}), 0,
         Exactly("6,239\n諸費用 436\n"), Exactly("")},
        {"costs_letters", Calculate({"500", "15", "40", "2.375", "35", "--costs", "abc"}), 2, Exactly(""),
         Holds({kPrefix + "--costs の値は数字で書いてください（例: 7）: 「abc」"})},
        {"costs_blank_inside", Calculate({"500", "15", "40", "2.375", "35", "--costs", "1 0"}), 2, Exactly(""),
         Holds({"--costs の値は数字で書いてください"})},
        // Judged exactly, however many digits: just above 20.
        {"costs_long_above_range", Calculate({"500", "15", "40", "2.375", "35", "--costs", "20.000000000000000001"}), 1,
         Exactly(""),
         Exactly(kPrefix + "諸費用の割合は 0～20％ の範囲で指定してください（指定は 20.000000000000000001）。\n")},
        {"costs_long_on_the_limit",
         Calculate({"500", "15", "40", "2.375", "35", "--costs", "20.000000000000000000000"}), 0,
         Exactly("5,563\n諸費用 1,112\n"), Exactly("")},
        // floor(1100 ÷ 1.1) is 1,000 exactly, not the 999 a binary division gives.
        {"costs_exact_division", Calculate({"1100", "0", "0", "1", "10", "--costs", "10"}), 0,
         Exactly("1,000\n諸費用 100\n"), Exactly("")},
        {"costs_exact_division_table", Table({"1100", "0", "0", "1..2/1", "10", "--costs", "10", "--format", "csv"}), 0,
         Exactly("年利＼期間,10\n1,1000\n2,1000\n"), Exactly("")},
        {"costs_without_value", Calculate({"500", "15", "40", "2.375", "35", "--costs"}), 2, Exactly(""),
         Holds({kPrefix + "--costs の後に 割合 を指定してください。"})},
        {"costs_twice", Calculate({"500", "15", "40", "2.375", "35", "--costs", "3", "--costs", "7"}), 2, Exactly(""),
         Holds({kPrefix + "--costs が二度指定されています。"})},
        // A figure out of range is told as the window tells it, costs or not.
        {"costs_and_figure_out_of_range", Calculate({"500", "15", "40", "0.5", "35", "--costs", "7"}), 1, Exactly(""),
         Exactly(Warning(simulation::kRate))},

        // The ratio (12 × monthly + 2 × bonus) ÷ income, by hand:
        // 260 ÷ 600 = 43.33… %, over the 35 % from 400万円.
        {"income", Calculate({"500", "15", "40", "2.375", "35", "--income", "600"}), 0,
         Exactly("6,675\n返済負担率 43.3％（年間返済額 260万円 ÷ 年収 600万円）\n公的な固定金利ローンの基準" + kWithin +
                 "年収600万円の上限35％を超えています。\n" + kLenders),
         Exactly("")},
        // 140 ÷ 400 = 35 % exactly: at most the limit is within it.
        {"income_at_the_limit", Calculate({"500", "10", "10", "2.375", "35", "--income", "400"}), 0,
         Holds({"返済負担率 35.0％（年間返済額 140万円 ÷ 年収 400万円）\n", "年収400万円の上限35％以内です。\n"}),
         Exactly("")},
        // 105 ÷ 350 = 30 % exactly, under 400万円: the 30 % limit.
        {"income_lower_band", Calculate({"500", "8.75", "0", "2.375", "35", "--income", "350"}), 0,
         Holds({"返済負担率 30.0％（年間返済額 105万円 ÷ 年収 350万円）\n", "年収350万円の上限30％以内です。\n"}),
         Exactly("")},
        // 120 ÷ 399 = 30.075… %: over the lower band's 30 %.
        {"income_just_under_400", Calculate({"500", "10", "0", "2.375", "35", "--income", "399"}), 0,
         Holds({"返済負担率 30.1％", "年収399万円の上限30％を超えています。\n"}), Exactly("")},
        // 173 ÷ 400 = 43.25 % rounds half up to 43.3 (not to the even 43.2).
        {"income_half_up", Calculate({"500", "14", "2.5", "2.375", "35", "--income", "400"}), 0,
         Holds({"返済負担率 43.3％（年間返済額 173万円 ÷ 年収 400万円）\n"}), Exactly("")},
        // 140.16 ÷ 400 = 35.04 %: shown as 35.0, yet over the limit, judged
        // before rounding.
        {"income_over_before_rounding", Calculate({"500", "11.68", "0", "2.375", "35", "--income", "400"}), 0,
         Holds({"返済負担率 35.0％", "年収400万円の上限35％を超えています。\n"}), Exactly("")},
        {"costs_and_income", Calculate({"500", "15", "40", "2.375", "35", "--income", "600", "--costs", "7"}), 0,
         Holds({"6,239\n諸費用 436\n返済負担率 43.3％"}), Exactly("")},
        // 12 × 16.3 + 2 × 10 = 215.6 and 215.6 ÷ 616 = 35 % exactly: within,
        // and the yearly repayment shown as the decimal it is.
        {"income_exactly_on_the_limit", Calculate({"500", "16.3", "10", "2.375", "35", "--income", "616"}), 0,
         Holds({"返済負担率 35.0％（年間返済額 215.6万円 ÷ 年収 616万円）\n", "年収616万円の上限35％以内です。\n"}),
         Exactly("")},
        {"income_yearly_decimal", Calculate({"500", "13.7", "20", "2.375", "35", "--income", "600"}), 0,
         Holds({"（年間返済額 204.4万円 ÷ 年収 600万円）"}), Exactly("")},
        {"income_full_width", Calculate({"500", "15", "40", "2.375", "35", "--income", "６００"}), 0,
         Holds({"返済負担率 43.3％（年間返済額 260万円 ÷ 年収 600万円）\n"}), Exactly("")},
        {"income_zero", Calculate({"500", "15", "40", "2.375", "35", "--income", "0"}), 1, Exactly(""),
         Exactly(kPrefix + "年収（万円）は 0 より大きい額で指定してください（指定は 0）。\n")},
        {"income_negative", Calculate({"500", "15", "40", "2.375", "35", "--income", "-5"}), 1, Exactly(""),
         Holds({"年収（万円）は 0 より大きい額で指定してください（指定は -5）。"})},
        {"income_on_a_table", Table({"500", "15", "40", "2.375", "35", "--income", "600"}), 2, Exactly(""),
         Holds({kPrefix + "--income は --calculate と使うオプションです。"})},
        {"format_on_calculate", Calculate({"500", "15", "40", "2.375", "35", "--format", "csv"}), 2, Exactly(""),
         Holds({kPrefix + "--format は --table と使うオプションです。"})},
        {"format_unknown", Table({"500", "15", "40", "2.375", "35", "--format", "xls"}), 2, Exactly(""),
         Holds({kPrefix + "--format には csv か tsv を指定してください: 「xls」"})},

        // The loan, the total repaid and the interest at the start-up
        // figures: floor(61,758,212.4… ÷ 10000) = 6,175; 260 × 35 = 9,100;
        // and 9,100 − 6,175 = 2,925, so the shown figures add up.
        {"details", Calculate({"500", "15", "40", "2.375", "35", "--details"}), 0,
         Exactly("6,675\n借入可能額 6,175万円\n総返済額 9,100万円\n利息総額 2,925万円\n"), Exactly("")},
        // Lenders' bonus: 500 + 4,275.57 + 1,894.26 = 6,669.83 against the
        // window's 6,675.82; the difference of the printed figures is 6.
        {"bonus_half_yearly", Calculate({"500", "15", "40", "2.375", "35", "--bonus", "half-yearly"}), 0,
         Exactly("6,669\nボーナス払いは、金融機関と同じく半年ごとの返済として計算しました。価格は 6,669万円で、"
                 "ボーナス払いを12か月に均すウィンドウの計算の 6,675万円より 6万円少なくなります。\n"),
         Exactly("")},
        {"bonus_spread", Calculate({"500", "15", "40", "2.375", "35", "--bonus", "spread"}), 0, Exactly("6,675\n"),
         Exactly("")},
        // No bonus: both ways give the window's price, bit for bit.
        {"bonus_half_yearly_without_bonus", Calculate({"500", "15", "0", "2.375", "35", "--bonus", "half-yearly"}), 0,
         Holds({"4,775\n", "ウィンドウの計算の 4,775万円と同じです。\n"}), Exactly("")},
        // Costs and the loan follow the lenders' price, and the note says so.
        {"bonus_half_yearly_costs_details",
         Calculate({"500", "15", "40", "2.375", "35", "--bonus", "half-yearly", "--costs", "7", "--details"}), 0,
         Exactly("6,233\n諸費用 436\n借入可能額 6,169万円\n総返済額 9,100万円\n利息総額 2,931万円\n"
                 "ボーナス払いは、金融機関と同じく半年ごとの返済として計算しました（諸費用と借入可能額もこの計算によ"
                 "ります）。価格は 6,669万円で、ボーナス払いを12か月に均すウィンドウの計算の 6,675万円より 6万円少"
                 "なくなります。\n"),
         Exactly("")},
        {"bonus_half_yearly_table",
         Table({"500", "15", "40", "2.375", "35", "--bonus", "half-yearly", "--format", "csv"}), 0,
         Exactly("年利＼期間（ボーナス半年払い）,35\n2.375,6669\n"), Exactly("")},
        {"bonus_unknown_word", Calculate({"500", "15", "40", "2.375", "35", "--bonus", "monthly"}), 2, Exactly(""),
         Holds({kPrefix + "--bonus には spread か half-yearly を指定してください: 「monthly」"})},
        {"bonus_without_word", Calculate({"500", "15", "40", "2.375", "35", "--bonus"}), 2, Exactly(""),
         Holds({kPrefix + "--bonus の後に spread|half-yearly を指定してください。"})},
        {"details_on_a_table", Table({"500", "15", "40", "2.375", "35", "--details"}), 2, Exactly(""),
         Holds({kPrefix + "--details は --calculate と使うオプションです。"})},
        {"details_takes_no_value", Calculate({"500", "15", "40", "2.375", "35", "--details", "5"}), 2, Exactly(""),
         Holds({kPrefix + "余分な引数です: 5\n"})},
        {"details_twice", Calculate({"500", "15", "40", "2.375", "35", "--details", "--details"}), 2, Exactly(""),
         Holds({kPrefix + "--details が二度指定されています。"})},

        // One rate and one period: the table's layout, by hand.
        {"table_of_one", Table({"500", "15", "40", "2.375", "35"}), 0,
         Exactly("年利＼期間     35\n2.375       6,675\n"), Exactly("")},
        {"table_of_one_csv", Table({"500", "15", "40", "2.375", "35", "--format", "csv"}), 0,
         Exactly("年利＼期間,35\n2.375,6675\n"), Exactly("")},
        {"table_with_costs_tsv", Table({"500", "15", "40", "2.375", "35", "--costs", "7", "--format", "tsv"}), 0,
         Exactly("年利＼期間\t35\n2.375\t6239\n"), Exactly("")},
        // A rate the box could not take from typing (six characters).
        {"table_long_rate", Table({"500", "15", "40", "1.0625", "35", "--format", "csv"}), 0,
         Holds({"年利＼期間,35\n1.0625,"}), Exactly("")},

        // Malformed ranges.
        // A range is --table's: --calculate refuses it rather than read its start.
        {"range_on_calculate", Calculate({"500", "15", "40", "1..3/0.5", "35"}), 2, Exactly(""),
         Exactly(kPrefix + "--calculate の数値には範囲を指定できません（範囲は --table で使えます）: 「1..3/0.5」\n")},
        {"range_on_calculate_full_width", Calculate({"500", "15", "40", "１．．３／０．５", "35"}), 2, Exactly(""),
         Holds({"--calculate の数値には範囲を指定できません"})},
        {"range_without_step", Table({"500", "15", "40", "1..3", "35"}), 2, Exactly(""),
         Holds({kPrefix + "年利の範囲に刻みがありません: 「1..3」"})},
        {"range_step_zero", Table({"500", "15", "40", "1..3/0", "35"}), 2, Exactly(""),
         Holds({kPrefix + "年利の範囲の刻みは 0 より大きい数にしてください: 「1..3/0」"})},
        {"range_step_negative", Table({"500", "15", "40", "1..3/-0.5", "35"}), 2, Exactly(""),
         Holds({"年利の範囲の刻みは 0 より大きい数にしてください"})},
        {"range_backwards", Table({"500", "15", "40", "3..1/0.5", "35"}), 2, Exactly(""),
         Holds({kPrefix + "年利の範囲の始めが終わりより大きくなっています: 「3..1/0.5」"})},
        {"range_step_does_not_divide", Table({"500", "15", "40", "1..2/0.3", "35"}), 2, Exactly(""),
         Holds({kPrefix + "年利の範囲の刻み 0.3 では、1 から 2 にちょうど届きません: 「1..2/0.3」"})},
        {"range_not_numbers", Table({"500", "15", "40", "1..x/1", "35"}), 2, Exactly(""),
         Holds({kPrefix + "年利の範囲の書き方が正しくありません"})},
        {"range_dots_alone", Table({"500", "15", "40", "..", "35"}), 2, Exactly(""),
         Holds({kPrefix + "年利の範囲の書き方が正しくありません: 「..」"})},
        {"range_three_dots", Table({"500", "15", "40", "1...3/0.5", "35"}), 2, Exactly(""),
         Holds({kPrefix + "年利の範囲の書き方が正しくありません: 「1...3/0.5」"})},
        // Steps finer than a double tells apart: two rows would be one figure.
        {"range_finer_than_a_figure", Table({"500", "15", "40", "1..1.00000000000000001/0.00000000000000001", "35"}), 2,
         Exactly(""), Holds({kPrefix + "年利の範囲の 1 と 1.00000000000000001 は、入力欄ではどちらも 1 と読まれ"})},
        // Periods beyond 16 bits all read as 32767.
        {"range_periods_read_alike", Table({"500", "15", "40", "2", "40000..40001/1"}), 2, Exactly(""),
         Holds({kPrefix + "期間の範囲の 40000 と 40001 は、入力欄ではどちらも 32767 と読まれ"})},
        {"range_full_width", Table({"500", "15", "40", "１..３/１", "35"}), 2, Exactly(""),
         Holds({"年利の範囲の書き方が正しくありません"})},
        {"years_fraction_step", Table({"500", "15", "40", "2", "30..35/2.5"}), 2, Exactly(""),
         Holds({kPrefix + "期間は整数で指定してください"})},
        {"years_fraction_figure", Table({"500", "15", "40", "2", "35.5"}), 2, Exactly(""),
         Holds({kPrefix + "期間は整数で指定してください", "「35.5」"})},
        {"range_for_own_funds", Table({"100..500/100", "15", "40", "2", "35"}), 2, Exactly(""),
         Holds({kPrefix + "自己資金には範囲を指定できません"})},
        // 9,001 rates × 41 periods.
        {"table_too_large", Table({"500", "15", "40", "1..10/0.001", "10..50/1"}), 2, Exactly(""),
         Holds({kPrefix + "表が大きすぎます（年利 9001 × 期間 41 ＝ 369,041 欄）。表は 10,000 欄までです。"})},
        // 10,000 rates × 1 period: the largest table; one rate more is refused.
        {"table_largest", Table({"500", "15", "40", "1..5.9995/0.0005", "35", "--format", "csv"}), 0,
         Holds({"\n5.9995,"}), Exactly("")},
        // Counts far beyond 64 bits, exactly.
        {"table_too_large_exact",
         Table({"500", "15", "40", "1..1000000000000000000/0.000000001", "1..2000000000000000000/1"}), 2, Exactly(""),
         Holds({"（年利 999999999999999999000000001 × 期間 2000000000000000000 ＝ "
                "1,999,999,999,999,999,998,000,000,002,000,000,000,000,000,000 欄）"})},
        {"table_one_too_many", Table({"500", "15", "40", "1..6/0.0005", "35"}), 2, Exactly(""),
         Holds({"表が大きすぎます（年利 10001 × 期間 1 ＝ 10,001 欄）。"})},

        // Out of range: the window's warning and nothing on standard output.
        // The first cell (0.5 %, 5 years) fails on its rate, tested first.
        {"table_rate_and_period_out", Table({"500", "15", "40", "0.5..3/0.5", "5..35/5"}), 1, Exactly(""),
         Exactly(Warning(simulation::kRate))},
        {"table_period_out", Table({"500", "15", "40", "1..3/0.5", "5..35/5"}), 1, Exactly(""),
         Exactly(Warning(simulation::kPeriod))},
        // Only the last rate is out of range.
        {"table_last_rate_out", Table({"500", "15", "40", "1..10.5/0.5", "35"}), 1, Exactly(""),
         Exactly(Warning(simulation::kRate))},
        {"table_own_funds_out", Table({"-5", "15", "40", "1..3/0.5", "35"}), 1, Exactly(""),
         Exactly(Warning(simulation::kDeposit))},
    };
    return cases;
}

TEST(CommandLine, AnswersWithoutADisplay)
{
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = RunProgram(VELKAR_PROGRAM, c.args);
        EXPECT_EQ(c.code, run.code) << run.err;
        Check("standard output", c.out, run.out);
        Check("standard error", c.err, run.err);
    }
}

// The window's own answer for five typed figures: DoSimulation on the
// in-memory window made from the window's description, its warning box
// recorded. What the program must print for the same figures.
ProgramRun WindowAnswer(const std::vector<std::string> &figures)
{
    const support::MessageBoxRecorder boxes;
    const auto window = platform::MakeMemoryWindow(window::FrmMainDescription());
    for (std::size_t i = 0; i < simulation::kInputs.size(); ++i) {
        window->TextBoxNamed(simulation::kInputs[i].box).SetText(platform::FromUtf8(figures[i]));
    }
    simulation::DoSimulation(*window);
    ProgramRun answer;
    if (boxes.Boxes().empty()) {
        answer.code = 0;
        answer.out = platform::ToUtf8(window->LabelNamed(simulation::kResultLabel).Caption()) + "\n";
    } else {
        answer.code = 1;
        answer.err = platform::ToUtf8(boxes.Boxes()[0].prompt) + "\n";
    }
    return answer;
}

// The command line reaches its answers without a window; these figures,
// typed as users type them, prove that it is still the window's answer.
TEST(CommandLine, CalculateAnswersAsTheWindowDoes)
{
    std::vector<std::vector<std::string>> figureSets = {
        {"5 00", "&H10", "12ab", "&O17", "7."}, // the box's reading rules
        {"", "", "", "", ""},                   // cleared boxes: the rate's warning
        {"-1", "15", "40", "20", "35"},         // only the first failure
        {"0.5", "0", "0", "1", "10"},           // own funds alone
        {"9999", "999", "9999", "10", "50"},    // every upper bound
        {"0", "0", "0", "1", "34.5"},           // a half rounds to the even 34
        {"500", "15", "40", "10.01", "35"},     // just above the rate's bound
        {"500", "15", "40", "2.375", ".5"},     // a period rounding to 0
        {"０５００", "１５．５", "４０", "２．３７５", "３５"},
        {"499.99999999999999999999", "15.000000000000000001", "39.99999999999999", "2.3750000000000001", "35"},
        {"0.0000000000000000000000000000001", "0.1", "0.2", "1.00000001", "10"},
        {"1e3", "15", "40", "2.375", "35"}, // no exponent: reads as 1
    };
    for (const Case &c : Cases()) {
        // A range is refused before any figure is read (code 2).
        if (c.args[0] == "--calculate" && c.args.size() == 6 && c.code != 2) {
            figureSets.emplace_back(c.args.begin() + 1, c.args.end());
        }
    }
    for (const auto &figures : figureSets) {
        std::string shown;
        for (const std::string &figure : figures) {
            shown += " [" + figure + "]";
        }
        SCOPED_TRACE(shown);
        const ProgramRun window = WindowAnswer(figures);
        const ProgramRun run = RunProgram(VELKAR_PROGRAM, Calculate(figures));
        EXPECT_EQ(window.code, run.code);
        EXPECT_EQ(window.out, run.out);
        EXPECT_EQ(window.err, run.err);
    }
}

// Splits text into lines and each line at `separator`.
std::vector<std::vector<std::string>> Grid(const std::string &text, char separator)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, separator);) {
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    return rows;
}

// Every cell of a table is what --calculate answers for its rate and period,
// as the header writes them; 21 × 21 cells. The rates are the decimal steps
// from 1 to 3 exactly, with no binary drift ("1.1", not
// "1.1000000000000001"). Own funds and the bonus are typed as a user might,
// and the table types them only once for all its cells.
TEST(CommandLine, TableCellsAreTheCalculateCommandsAnswers)
{
    const std::vector<std::string> fixed = {"0500", "15", "４０"};
    for (const std::vector<std::string> &options :
         {std::vector<std::string>{"--format", "csv"}, std::vector<std::string>{"--format", "tsv", "--costs", "6.5"}}) {
        std::vector<std::string> args = Table({fixed[0], fixed[1], fixed[2], "1..3/0.1", "10..50/2"});
        args.insert(args.end(), options.begin(), options.end());
        const ProgramRun table = RunProgram(VELKAR_PROGRAM, args);
        ASSERT_EQ(0, table.code) << table.err;
        const auto rows = Grid(table.out, options[1] == "csv" ? ',' : '\t');
        ASSERT_EQ(22u, rows.size()) << table.out;
        ASSERT_EQ(22u, rows[0].size());
        for (int tenth = 10; tenth <= 30; ++tenth) {
            const std::string rate =
                std::to_string(tenth / 10) + (tenth % 10 != 0 ? "." + std::to_string(tenth % 10) : "");
            EXPECT_EQ(rate, rows[tenth - 9][0]);
        }
        for (std::size_t column = 1; column < rows[0].size(); ++column) {
            EXPECT_EQ(std::to_string(10 + 2 * (column - 1)), rows[0][column]);
        }
        for (std::size_t row = 1; row < rows.size(); ++row) {
            ASSERT_EQ(rows[0].size(), rows[row].size()) << row;
            for (std::size_t column = 1; column < rows[row].size(); ++column) {
                std::vector<std::string> single =
                    Calculate({fixed[0], fixed[1], fixed[2], rows[row][0], rows[0][column]});
                if (options.size() > 2) {
                    single.insert(single.end(), options.begin() + 2, options.end());
                }
                const ProgramRun run = RunProgram(VELKAR_PROGRAM, single);
                ASSERT_EQ(0, run.code) << run.err;
                std::string plain = run.out.substr(0, run.out.find('\n'));
                std::erase(plain, ',');
                EXPECT_EQ(plain, rows[row][column]) << rows[row][0] << "% " << rows[0][column] << " years";
            }
        }
    }
}

// The aligned table holds the same figures as the CSV, grouped as the
// window shows them.
TEST(CommandLine, TextTableHoldsTheCsvFiguresGrouped)
{
    const ProgramRun csv =
        RunProgram(VELKAR_PROGRAM, Table({"500", "15", "40", "1..1.5/0.25", "10..50/20", "--format", "csv"}));
    const ProgramRun text = RunProgram(VELKAR_PROGRAM, Table({"500", "15", "40", "1..1.5/0.25", "10..50/20"}));
    ASSERT_EQ(0, csv.code);
    ASSERT_EQ(0, text.code);
    const auto grid = Grid(csv.out, ',');
    std::istringstream lines(text.out);
    for (std::size_t row = 0; row < grid.size(); ++row) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        std::istringstream words(line);
        for (std::size_t column = 0; column < grid[row].size(); ++column) {
            std::string word;
            words >> word;
            std::string plain = word;
            std::erase(plain, ',');
            EXPECT_EQ(grid[row][column], plain) << line;
            if (row > 0 && column > 0 && plain.size() > 3) {
                EXPECT_EQ(',', word[word.size() - 4]) << word;
            }
        }
    }
    std::string extra;
    EXPECT_FALSE(std::getline(lines, extra)) << "more lines than the CSV: " << extra;
}

// An example in the documentation: the command after "$ velkar", what it
// prints (on standard output or, for a failure, standard error) and its exit
// status.
struct Example {
    std::string where;
    std::vector<std::string> args;
    std::string printed;
    int code = 0;
};

std::string ReadFile(const std::string &path)
{
    std::ifstream file(path);
    EXPECT_TRUE(file.is_open()) << path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A help page as the build fills it in and compiles it.
std::string HelpPage(const std::string &name)
{
    return std::string(VELKAR_HELP_PAGES_DIR) + "/" + name;
}

std::vector<std::string> Words(const std::string &line)
{
    std::istringstream words(line);
    return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

// The help page's <pre class="example command" data-args=... data-status=...>.
std::vector<Example> HelpExamples(const std::string &path)
{
    std::vector<Example> examples;
    const std::string page = ReadFile(path);
    const std::regex pre(
        R"re(<pre class="example command" data-args="([^"]*)"(?: data-status="([0-9])")?>([^<]*)</pre>)re");
    for (auto m = std::sregex_iterator(page.begin(), page.end(), pre); m != std::sregex_iterator(); ++m) {
        std::string text = std::regex_replace((*m)[3].str(), std::regex("&gt;"), ">");
        text = std::regex_replace(text, std::regex("&lt;"), "<");
        text = std::regex_replace(text, std::regex("&amp;"), "&");
        const std::size_t newline = text.find('\n');
        const std::string args = (*m)[1];
        EXPECT_EQ(std::string("$ ").append(kProgram).append(" ").append(args), text.substr(0, newline)) << path;
        examples.push_back(
            {path, Words(args), text.substr(newline + 1) + "\n", (*m)[2].matched ? std::stoi((*m)[2]) : 0});
    }
    return examples;
}

// A manual page's .EX block, as the build fills it in: "$ velkar ..." lines,
// what follows them, and "$ echo $?" with the status of the command before.
std::vector<Example> ManExamples(const std::string &path)
{
    std::vector<Example> examples;
    const std::string page = ReadFile(path);
    const std::size_t from = page.find(".EX\n");
    const std::size_t to = page.find(".EE\n", from);
    std::istringstream lines(std::regex_replace(page.substr(from + 4, to - from - 4), std::regex(R"(\\-)"), "-"));
    bool status = false;
    for (std::string line; std::getline(lines, line);) {
        if (line == "$ echo $?") {
            status = true;
        } else if (line.starts_with("$ " + kProgram + " ")) {
            examples.push_back({path, Words(line.substr(kProgram.size() + 3)), "", 0});
        } else if (status && !examples.empty()) {
            examples.back().code = std::stoi(line);
            status = false;
        } else if (!examples.empty()) {
            examples.back().printed += line + "\n";
        }
    }
    return examples;
}

// The examples of the help's command-line page and of both manual pages are
// what the program prints.
TEST(CommandLine, DocumentedExamplesAreTheProgramsOwnAnswers)
{
    for (const auto &examples : {HelpExamples(HelpPage("commandline.html")), ManExamples(VELKAR_MAN_PAGE_EN),
                                 ManExamples(VELKAR_MAN_PAGE_JA)}) {
        ASSERT_GE(examples.size(), 5u);
        std::set<std::string> shown;
        for (const Example &example : examples) {
            std::string line;
            for (const std::string &arg : example.args) {
                line += " " + arg;
            }
            SCOPED_TRACE(example.where + ":" + line);
            const ProgramRun run = RunProgram(VELKAR_PROGRAM, example.args);
            EXPECT_EQ(example.code, run.code);
            EXPECT_EQ(example.printed, run.out + run.err);
            shown.insert(example.args[0]);
            for (const std::string &arg : example.args) {
                if (arg.starts_with("--")) {
                    shown.insert(arg);
                }
            }
        }
        // Every command and option of the option table, with an example each.
        for (const cli::CommandSpec &command : cli::kCommands) {
            EXPECT_TRUE(shown.count(std::string(command.name)))
                << examples[0].where << " has no example of " << command.name;
        }
        for (const cli::OptionSpec &option : cli::kOptions) {
            EXPECT_TRUE(shown.count(std::string(option.name)))
                << examples[0].where << " has no example of " << option.name;
        }
    }
}

// The help's note on the bonus quotes the program's own answers for both ways
// of counting it.
TEST(CommandLine, BonusNoteQuotesTheProgram)
{
    const std::vector<Example> examples = HelpExamples(HelpPage("notes.html"));
    std::set<std::string> bonus;
    for (const Example &example : examples) {
        SCOPED_TRACE(example.where);
        const ProgramRun run = RunProgram(VELKAR_PROGRAM, example.args);
        EXPECT_EQ(example.code, run.code);
        EXPECT_EQ(example.printed, run.out + run.err);
        const auto word = std::find(example.args.begin(), example.args.end(), "--bonus");
        bonus.insert(word == example.args.end() ? "spread" : *(word + 1));
    }
    EXPECT_EQ((std::set<std::string>{"spread", "half-yearly"}), bonus);
}

// Both manual pages and the help's command-line page describe every option
// of the option table, with the values it takes.
TEST(CommandLine, DocumentationNamesEveryOption)
{
    for (const std::string &path :
         {HelpPage("commandline.html"), std::string(VELKAR_MAN_PAGE_EN), std::string(VELKAR_MAN_PAGE_JA)}) {
        // The manual pages write "-" as "\-".
        const std::string page = std::regex_replace(ReadFile(path), std::regex(R"(\\-)"), "-");
        for (const cli::OptionSpec &option : cli::kOptions) {
            EXPECT_NE(std::string::npos, page.find(std::string(option.name))) << path << " lacks " << option.name;
            for (const cli::Word &word : option.words) {
                EXPECT_NE(std::string::npos, page.find(std::string(word.name)))
                    << path << " lacks " << option.name << " " << word.name;
            }
        }
    }
}

// The calculation must not pay for loading Qt: no Qt library is mapped,
// neither by the program's links nor later.
TEST(CommandLine, CalculateLoadsNoQt)
{
    for (const auto &args :
         {Calculate({"500", "15", "40", "2.375", "35"}), Table({"500", "15", "40", "1..3/1", "35"})}) {
        const ProgramRun run = RunProgram(VELKAR_PROGRAM, args, {"LD_DEBUG=files"});
        EXPECT_EQ(0, run.code);
        ASSERT_NE(std::string::npos, run.err.find("libc.so")) << "no loader trace:\n" << run.err;
        EXPECT_EQ(std::string::npos, run.err.find("libQt")) << run.err;
    }
}

// An answer that cannot be written is no success.
TEST(CommandLine, FullOutputIsAFailure)
{
    for (const auto &args : {std::vector<std::string>{"--version"}, Calculate({"500", "15", "40", "2.375", "35"}),
                             Table({"500", "15", "40", "1..3/0.5", "30..35/5"})}) {
        SCOPED_TRACE(args[0]);
        const ProgramRun run = RunProgram(VELKAR_PROGRAM, args, {}, "/dev/full");
        EXPECT_EQ(2, run.code);
        EXPECT_NE(std::string::npos, run.err.find(kPrefix + "標準出力に書き込めません")) << run.err;
    }
}

} // namespace
