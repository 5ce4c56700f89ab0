/*
 * Runs the whole calculation against an in-memory window: texts go into the five input boxes,
 * DoSimulation reads them, and the tests look at what it leaves behind. That is the price in the
 * result label and the return value, or one recorded warning with the focus and selection in the
 * failing box, and in both cases the normalised texts in the boxes. The position in kBoxes ties
 * everything together, as the same number picks the box, the text to enter and the entry of
 * simulation::kInputs with its warning.
 */
#include "simulation/do_simulation.h"

#include "platform/memory_window.h"
#include "platform/text.h"
#include "resources/product.h"
#include "simulation/inputs.h"
#include "simulation/numeric_text.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/window_facts.h"
#include "window/frm_main_description.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::MemoryWindow;
using platform::MessageBoxStyle;
using support::MessageBoxRecorder;

// The order is own funds, monthly payment, bonus, rate and period. Enter and the input numbers in
// the tests rely on it.
const std::vector<std::string> kBoxes = support::InputBoxes();

std::string U8(const std::u16string &text)
{
    return platform::ToUtf8(text);
}

class DoSimulationTest : public ::testing::Test {
protected:
    // Each test gets a new window with the creation values still in its boxes, so a test may
    // calculate without entering anything.
    std::unique_ptr<MemoryWindow> window = platform::MakeMemoryWindow(window::FrmMainDescription());
    // Collects boxes over all calls within a test. As ExpectWarning demands exactly one, a test
    // that warns twice has to call Clear in between.
    MessageBoxRecorder boxes;

    void Enter(const std::array<std::u16string, 5> &texts)
    {
        for (std::size_t i = 0; i < kBoxes.size(); ++i) {
            window->TextBoxNamed(kBoxes[i]).SetText(texts[i]);
        }
    }
    std::string Text(std::string_view box) { return U8(window->TextBoxNamed(box).Text()); }
    std::string Result() { return U8(window->LabelNamed(simulation::kResultLabel).Caption()); }

    // The whole warning: one box with the exact text, style and title, the
    // focus in the failing box and its whole text selected.
    void ExpectWarning(int input)
    {
        // Fatal, since the lines below read the first box. It leaves only this helper, not the
        // test that called it.
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(U8(std::u16string(simulation::kInputs[input].warning)), U8(boxes.Boxes()[0].prompt));
        EXPECT_EQ(MessageBoxStyle::Warning, boxes.Boxes()[0].style);
        EXPECT_EQ(U8(resources::kProductTitle), U8(boxes.Boxes()[0].title));
        EXPECT_EQ(kBoxes[input], window->Focus());
        const platform::TextBox &box = window->TextBoxNamed(kBoxes[input]);
        EXPECT_EQ(0, box.SelStart());
        // Compared with the text as it stands after normalising, which may differ in length from
        // what was entered.
        EXPECT_EQ(platform::CharacterCount(box.Text()), box.SelLength());
    }
};

TEST_F(DoSimulationTest, CreationValuesGiveTheWorkedExample)
{
    const std::optional<double> price = simulation::DoSimulation(*window);
    EXPECT_EQ("6,675", Result());
    // The price before its fraction is dropped: own funds + the worked
    // example's loan 61,758,212.4475666 yen, to the last digits of a double.
    ASSERT_TRUE(price.has_value());
    // Amounts in the boxes and the result are in units of 10,000 yen, hence the division: 500 +
    // 6,175.82 is 6,675.82, shown as 6,675.
    EXPECT_DOUBLE_EQ(500 + 61758212.4475666 / 10000, *price);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ("", window->Focus());
    EXPECT_EQ("2.375", Text(simulation::kRateBox));
}

TEST_F(DoSimulationTest, ComputesPrices)
{
    // Expected prices are own funds plus the loan, with the fraction dropped. In the row 1, 10, 0,
    // 10, 10 the loan is 7,567,116 yen, so 1 + 756.71 gives 757. Rows with no repayments show own
    // funds alone.
    const struct {
        std::array<std::u16string, 5> inputs;
        const char *price;
    } cases[] = {
        {{u"3000", u"15", u"40", u"2.375", u"35"}, "9,175"},
        {{u"9999", u"999", u"9999", u"1", u"50"}, "1,268,146"}, // the largest accepted inputs
        {{u"0", u"0", u"0", u"1", u"10"}, "0"},
        {{u"500", u"0", u"0", u"2.375", u"35"}, "500"},
        {{u"0", u"0", u"0", u"10", u"50"}, "0"},
        {{u"0.5", u"0", u"0", u"1", u"10"}, "0"}, // fraction dropped, not rounded up
        {{u"1", u"10", u"0", u"10", u"10"}, "757"},
        {{u"0", u"999", u"9999", u"10", u"10"}, "201,701"},
        {{u"0500", u"15.0", u"40", u"2.3750", u"34.5"}, "6,561"}, // 34.5 rounds to the even 34
    };
    for (const auto &c : cases) {
        Enter(c.inputs);
        simulation::DoSimulation(*window);
        EXPECT_EQ(c.price, Result()) << U8(c.inputs[0]) << "," << U8(c.inputs[1]) << "," << U8(c.inputs[2]) << ","
                                     << U8(c.inputs[3]) << "," << U8(c.inputs[4]);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

TEST_F(DoSimulationTest, BoundsOfEachInput)
{
    // Every case starts from these accepted values and replaces one text, so a warning can only
    // come from the box under test.
    const std::array<std::u16string, 5> good = {u"500", u"15", u"40", u"2.375", u"35"};
    // The period is rounded before its range is checked, but the rate is not: 10.5 passes as a
    // period of 10 and fails as a rate. &HFFF is hexadecimal for 4095 and so lies within the bonus
    // limit of 9999.
    const struct {
        int input;
        std::u16string text;
        bool passes;
    } cases[] = {
        {0, u"0", true},      {0, u"9999", true},  {0, u"-1", false},     {0, u"-0.001", false}, {1, u"0", true},
        {1, u"999", true},    {1, u"1000", false}, {1, u"999.01", false}, {2, u"0", true},       {2, u"9999", true},
        {2, u"-0.5", false},  {2, u"&HFFF", true}, {3, u"1", true},       {3, u"10", true},      {3, u"0.99", false},
        {3, u"10.01", false}, {3, u"10.5", false}, {4, u"10", true},      {4, u"50", true},      {4, u"9", false},
        {4, u"51", false},    {4, u"9.5", true}, // rounds to the even 10
        {4, u"50.5", true},                      // rounds to the even 50
        {4, u"10.5", true},   {4, u"9.49", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(kBoxes[c.input]) + "=" + U8(c.text));
        Enter(good);
        window->TextBoxNamed(kBoxes[c.input]).SetText(c.text);
        // No calculation can produce this caption, so it shows whether the label was written or
        // left alone.
        window->LabelNamed(simulation::kResultLabel).SetCaption(u"before");
        // Removes the warning of an earlier failing case, which would otherwise be counted again.
        boxes.Clear();
        const std::optional<double> price = simulation::DoSimulation(*window);
        if (c.passes) {
            EXPECT_TRUE(boxes.Boxes().empty());
            EXPECT_NE("before", Result());
            // Fatal, because the next line reads the value. The label must show the returned price
            // cut to its whole part, so the two cannot drift apart.
            ASSERT_TRUE(price.has_value());
            EXPECT_EQ(U8(simulation::FormatGrouped(simulation::WholePart(*price))), Result());
        } else {
            EXPECT_FALSE(price.has_value());
            ExpectWarning(c.input);
            EXPECT_EQ("before", Result()); // left as it was
        }
    }
}

TEST_F(DoSimulationTest, EmptyBoxesAfterClearWarnAboutTheRate)
{
    // Empty texts count as 0 and are written back as "0". Own funds, monthly payment and bonus
    // accept 0, so the rate, which must be at least 1, is the first to fail.
    Enter({u"", u"", u"", u"", u""});
    window->LabelNamed(simulation::kResultLabel).SetCaption(u"0");
    simulation::DoSimulation(*window);
    for (const std::string &box : kBoxes) {
        EXPECT_EQ("0", Text(box)) << box;
    }
    ExpectWarning(3);
    EXPECT_EQ(1, window->TextBoxNamed(simulation::kRateBox).SelLength());
    EXPECT_EQ("0", Result());
}

TEST_F(DoSimulationTest, OnlyTheFirstFailureIsReportedButAllAreWrittenBack)
{
    // Own funds, rate and period are all out of range here. The warning must name the first in box
    // order, while the later boxes still get their texts written back.
    Enter({u"-1", u"15", u"40", u"20", u"99"});
    simulation::DoSimulation(*window);
    ExpectWarning(0);
    EXPECT_EQ("20", Text(simulation::kRateBox));
    EXPECT_EQ("99", Text(simulation::kPeriodBox));

    // Once own funds pass, the rate is next in line.
    boxes.Clear();
    window->TextBoxNamed(simulation::kDepositBox).SetText(u"500");
    simulation::DoSimulation(*window);
    // The rate is still 20 from the first run, so it fails now without being entered again.
    ExpectWarning(3);
}

TEST_F(DoSimulationTest, FailureKeepsTheEarlierResult)
{
    simulation::DoSimulation(*window);
    ASSERT_EQ("6,675", Result());
    // One above the monthly limit of 999. The price of the first run must stay in the label, not
    // be cleared or replaced.
    window->TextBoxNamed(simulation::kMonthlyBox).SetText(u"1000");
    simulation::DoSimulation(*window);
    ExpectWarning(1);
    EXPECT_EQ("6,675", Result());
}

TEST_F(DoSimulationTest, MessyTextsAreNormalisedAndSelectedWhole)
{
    // Spaces between digits are skipped, so "5 00" is 500. Reading stops at the first character
    // that does not fit, so "12ab" is 12 and "abc" is 0.
    Enter({u"5 00", u"12ab", u"abc", u"2.50", u".5"});
    simulation::DoSimulation(*window);
    EXPECT_EQ("500", Text(simulation::kDepositBox));
    EXPECT_EQ("12", Text(simulation::kMonthlyBox));
    EXPECT_EQ("0", Text(simulation::kBonusBox));
    EXPECT_EQ("2.5", Text(simulation::kRateBox));
    EXPECT_EQ("0", Text(simulation::kPeriodBox)); // .5 rounds to 0: the period's warning
    ExpectWarning(4);

    // A written-back text longer than the box allows is selected whole.
    boxes.Clear();
    // ".001" grows to "0.001" when written back. The rate 0.5 is below 1 and brings the warning,
    // with its 3 characters selected.
    Enter({u".001", u"15", u"40", u"0.5", u"35"});
    simulation::DoSimulation(*window);
    EXPECT_EQ("0.001", Text(simulation::kDepositBox));
    ExpectWarning(3);
    EXPECT_EQ(3, window->TextBoxNamed(simulation::kRateBox).SelLength());
}

TEST_F(DoSimulationTest, NormalisedBoxesAreAFixedPoint)
{
    // Full-width digits, a trailing point, a hexadecimal number and trailing zeros each have to
    // settle in one run. The period 7 is below 10 and causes a warning, which does not matter here
    // because the texts are written back all the same.
    Enter({u"０５００", u"7.", u"&H10", u"2.3750", u"7."});
    simulation::DoSimulation(*window);
    std::array<std::string, 5> first;
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        first[i] = Text(kBoxes[i]);
    }
    EXPECT_EQ((std::array<std::string, 5>{"500", "7", "16", "2.375", "7"}), first);
    // The second run reads the first run's own output and must leave every box as it is.
    simulation::DoSimulation(*window);
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        EXPECT_EQ(first[i], Text(kBoxes[i]));
    }
}

} // namespace
