/*
 * Turns the typed figures and the parsed options into the lines that --calculate prints and its
 * exit code. RunCalculate refuses ranges first, then has ReadTypedFigures read the figures, and
 * works out a price only when none is out of range. The answer is gathered in one string and
 * written at the end, so a run writes either a result to `out` or a message to `err`, not both.
 */
#include "window/calculate_command.h"

#include "platform/text.h"
#include "simulation/buyer.h"
#include "simulation/calculation.h"
#include "simulation/inputs.h"
#include "simulation/numeric_text.h"
#include "window/terminal_text.h"

#include <array>
#include <string>

namespace window {
namespace {

std::string Grouped(double whole)
{
    return platform::ToUtf8(simulation::FormatGrouped(whole));
}

// The repayment-to-income ratio, the public loan's limits and its verdict,
// and that lenders judge by their own: three lines.
std::string IncomeLines(const simulation::Figures &figures, const simulation::exact::Decimal &income)
{
    const simulation::IncomeRatio ratio = simulation::RatioToIncome(figures, income);
    std::string limits;
    // Each band but the last is named by where the next one starts, the last by its own start:
    // bands from 0 and 400 would read "under 400" and "400 or more".
    for (std::size_t i = 0; i < simulation::kIncomeLimits.size(); ++i) {
        const simulation::IncomeLimit &band = simulation::kIncomeLimits[i];
        limits += i == 0 ? "" : "、";
        if (i + 1 < simulation::kIncomeLimits.size()) {
            limits += "年収" + std::to_string(simulation::kIncomeLimits[i + 1].income) + "万円未満は";
        } else {
            limits += std::to_string(band.income) + "万円以上は";
        }
        limits += std::to_string(band.percent) + "％まで";
    }
    const std::string verdict = ratio.within ? "以内です。" : "を超えています。";
    const std::string shownIncome = income.Text();
    return "返済負担率 " + ratio.percent.Fixed(1) + "％（年間返済額 " + ratio.yearly.Text() + "万円 ÷ 年収 " +
           shownIncome + "万円）\n" + "公的な固定金利ローンの基準（" + limits + "）では、年収" + shownIncome +
           "万円の上限" + std::to_string(ratio.limit) + "％" + verdict + "\n" +
           "実際には、金融機関がそれぞれの審査金利と基準で審査します。\n";
}

// Written by length and not as a format, so a percent sign in the text is plain data.
void Write(std::FILE *stream, const std::string &text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

// A range FROM..TO/STEP, which only --table takes; its dots may be the
// full-width point that the boxes read as ".".
bool IsRange(std::string_view figure)
{
    // Works on a copy. Each replacement leaves a "." at `at`, so the search can go on from there
    // and still end; "１．．２" and a mixed "１．.２" both count as ranges, "1.5" does not.
    std::string narrow(figure);
    for (std::size_t at = narrow.find("．"); at != std::string::npos; at = narrow.find("．", at)) {
        narrow.replace(at, std::string_view("．").size(), ".");
    }
    return narrow.find("..") != std::string::npos;
}

} // namespace

// `texts` holds the converted strings until ReadFigures has returned. Figures beyond kInputs are
// ignored, and absent ones read as empty boxes.
simulation::Figures ReadTypedFigures(const std::vector<std::string_view> &figures)
{
    std::array<std::u16string, simulation::kInputs.size()> texts;
    simulation::FigureTexts views;
    for (std::size_t i = 0; i < texts.size() && i < figures.size(); ++i) {
        texts[i] = platform::FromUtf8(figures[i]);
        views[i] = texts[i];
    }
    return simulation::ReadFigures(views);
}

std::string WarningLine(std::size_t input)
{
    return platform::ToUtf8(simulation::kInputs[input].warning) + "\n";
}

int RunCalculate(const std::vector<std::string_view> &figures, const Options &options, std::FILE *out, std::FILE *err)
{
    // All figures are looked at before any is read, so a range is reported as wrong usage (2), not
    // as a figure out of range (1).
    for (const std::string_view figure : figures) {
        if (IsRange(figure)) {
            Write(err, MessagePrefix() + "--calculate の数値には範囲を指定できません（範囲は --table で使えます）: " +
                           Quoted(figure) + "\n");
            return 2;
        }
    }
    const simulation::Figures read = ReadTypedFigures(figures);
    if (const auto failing = simulation::FirstOutOfRange(read)) {
        Write(err, WarningLine(*failing));
        return 1;
    }
    const double price = simulation::Price(read);
    std::string answer;
    if (options.costs) {
        // Uses the price with its fraction, while the costs line subtracts the two shown amounts
        // so that they add up.
        const double afterCosts = simulation::PriceAfterCosts(price, *options.costs);
        answer = Grouped(afterCosts) + "\n" + "諸費用 " + Grouped(simulation::WholePart(price) - afterCosts) + "\n";
    } else {
        answer = Grouped(simulation::WholePart(price)) + "\n";
    }
    if (options.income) {
        answer += IncomeLines(read, *options.income);
    }
    Write(out, answer);
    return 0;
}

} // namespace window
