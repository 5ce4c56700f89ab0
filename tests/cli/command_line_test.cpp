// velkar's command line: each case's standard output, standard error and
// exit code, and that --calculate answers exactly as the window would.
#include "platform/memory_window.h"
#include "platform/text.h"
#include "program_run.h"
#include "resources/product.h"
#include "simulation/do_simulation.h"
#include "simulation/inputs.h"
#include "tests/support/message_box_recorder.h"
#include "window/frm_main_description.h"

#include <gtest/gtest.h>

#include <array>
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

const std::string kUsageStart = "使い方: velkar";
const std::string kUsageEnd = "Usage: velkar [--calculate FUNDS MONTHLY BONUS RATE YEARS | --help | --version]\n";
const std::string kTitleLine = platform::ToUtf8(resources::kProductTitle) + "\n";

// A figure's warning as the command line writes it.
std::string Warning(std::size_t input)
{
    return platform::ToUtf8(std::u16string(simulation::kInputs[input].warning)) + "\n";
}

std::vector<std::string> Calculate(std::vector<std::string> figures)
{
    figures.insert(figures.begin(), "--calculate");
    return figures;
}

const std::vector<Case> &Cases()
{
    static const std::vector<Case> cases = {
        {"help",
         {"--help"},
         0,
         Holds({kUsageStart, "--calculate 自己資金 毎月支払 ボーナス払い 年利 期間", kUsageEnd}),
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

        {"too_few_figures", Calculate({"500", "15", "40", "2.375"}), 2, Exactly(""),
         Holds({"velkar: --calculate の後には 5 つの数値", "（指定は 4 つ）", kUsageStart, kUsageEnd})},
        {"too_many_figures", Calculate({"500", "15", "40", "2.375", "35", "1"}), 2, Exactly(""),
         Holds({"（指定は 6 つ）", kUsageStart})},
        {"unknown_option",
         {"--bogus", "--version"},
         2,
         Exactly(""),
         Holds({"velkar: 不明なオプションです: --bogus\n", kUsageStart, kUsageEnd})},
        {"stray_argument", {"500"}, 2, Exactly(""), Holds({"velkar: 余分な引数です: 500\n", kUsageStart})},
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

// The window's own answer to the same texts: its in-memory form from the
// window's description, the figures in the boxes in the order the window
// asks for them.
ProgramRun WindowAnswer(const std::vector<std::string> &figures)
{
    const auto window = platform::MakeMemoryWindow(window::FrmMainDescription());
    for (std::size_t i = 0; i < simulation::kInputs.size(); ++i) {
        window->TextBoxNamed(simulation::kInputs[i].box).SetText(platform::FromUtf8(figures[i]));
    }
    support::MessageBoxRecorder boxes;
    simulation::DoSimulation(*window);
    if (!boxes.Boxes().empty()) {
        return {1, "", platform::ToUtf8(boxes.Boxes()[0].prompt) + "\n"};
    }
    return {0, platform::ToUtf8(window->LabelNamed(simulation::kResultLabel).Caption()) + "\n", ""};
}

TEST(CommandLine, CalculateAgreesWithTheWindow)
{
    int compared = 0;
    for (const Case &c : Cases()) {
        if (c.args[0] != "--calculate" || c.args.size() != 6) {
            continue;
        }
        SCOPED_TRACE(c.name);
        const ProgramRun window = WindowAnswer({c.args.begin() + 1, c.args.end()});
        const ProgramRun run = RunProgram(VELKAR_PROGRAM, c.args);
        EXPECT_EQ(window.code, run.code);
        EXPECT_EQ(window.out, run.out);
        EXPECT_EQ(window.err, run.err);
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

// The calculation must not pay for loading Qt: no Qt library is mapped,
// neither by the program's links nor later.
TEST(CommandLine, CalculateLoadsNoQt)
{
    const ProgramRun run =
        RunProgram(VELKAR_PROGRAM, Calculate({"500", "15", "40", "2.375", "35"}), {"LD_DEBUG=files"});
    EXPECT_EQ(0, run.code);
    ASSERT_NE(std::string::npos, run.err.find("libc.so")) << "no loader trace:\n" << run.err;
    EXPECT_EQ(std::string::npos, run.err.find("libQt")) << run.err;
}

// An answer that cannot be written is no success.
TEST(CommandLine, FullOutputIsAFailure)
{
    for (const auto &args : {std::vector<std::string>{"--version"}, Calculate({"500", "15", "40", "2.375", "35"})}) {
        SCOPED_TRACE(args[0]);
        const ProgramRun run = RunProgram(VELKAR_PROGRAM, args, {}, "/dev/full");
        EXPECT_EQ(2, run.code);
        EXPECT_NE(std::string::npos, run.err.find("標準出力に書き込めません")) << run.err;
    }
}

} // namespace
