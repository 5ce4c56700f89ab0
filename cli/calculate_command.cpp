/*
 * Turns the five kinds of `--calculate` output into one text and prints it only when every check
 * has passed. RunCalculate refuses ranges, decodes the figures, stops at the first one out of
 * range, then computes the price under the chosen bonus model and appends a block per option in a
 * fixed order, whatever the order on the command line. The helpers above it only build text or
 * write it; nothing is kept between calls.
 */
#include "cli/calculate_command.h"

#include "cli/terminal_text.h"
#include "cli/usage.h"
#include "platform/text.h"
#include "simulation/buyer.h"
#include "simulation/calculation.h"
#include "simulation/inputs.h"
#include "simulation/numeric_text.h"

#include <array>
#include <string>

namespace cli {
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
    for (std::size_t i = 0; i < simulation::kIncomeLimits.size(); ++i) {
        const simulation::IncomeLimit &band = simulation::kIncomeLimits[i];
        limits += i == 0 ? "" : "、";
        // A band's upper bound is the income of the next entry, so the table must run in ascending
        // order; the last band has no next entry and is worded with its own lower bound.
        if (i + 1 < simulation::kIncomeLimits.size()) {
            limits += "年収" + std::to_string(simulation::kIncomeLimits[i + 1].income) + "万円未満は";
        } else {
            limits += std::to_string(band.income) + "万円以上は";
        }
        limits += std::to_string(band.percent) + "％まで";
    }
    // The verdict follows ratio.within, not the percentage rounded to one decimal for display.
    const std::string verdict = ratio.within ? "以内です。" : "を超えています。";
    const std::string shownIncome = income.Text();
    return "返済負担率 " + ratio.percent.Fixed(1) + "％（年間返済額 " + ratio.yearly.Text() + "万円 ÷ 年収 " +
           shownIncome + "万円）\n" + "公的な固定金利ローンの基準（" + limits + "）では、年収" + shownIncome +
           "万円の上限" + std::to_string(ratio.limit) + "％" + verdict + "\n" +
           "実際には、金融機関がそれぞれの審査金利と基準で審査します。\n";
}

// The result of fwrite is not looked at here; for `out`, Answer flushes the stream afterwards and
// turns a failure into status 2.
void Write(std::FILE *stream, const std::string &text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

// A range FROM..TO/STEP, which only --table takes; its dots may be the
// full-width point that the boxes read as ".".
bool IsRange(std::string_view figure)
{
    std::string narrow(figure);
    // The search resumes at the replaced byte, so adjacent full-width points are both narrowed:
    // "1．．5" becomes "1..5", and a mixed "．." is found too.
    for (std::size_t at = narrow.find("．"); at != std::string::npos; at = narrow.find("．", at)) {
        narrow.replace(at, std::string_view("．").size(), ".");
    }
    return narrow.find("..") != std::string::npos;
}

// The lenders' price beside the window's, both in whole 万円 as printed, and
// the difference of the two printed figures.
std::string HalfYearlyLine(double halfYearly, double spread, bool costsOrDetails)
{
    // Spread 6,675 and half-yearly 6,650 give 25, worded as 25 less; the opposite case is negated
    // so that the text never shows a minus sign.
    const double difference = spread - halfYearly;
    std::string comparison;
    if (difference > 0) {
        comparison = "より " + Grouped(difference) + "万円少なくなります。";
    } else if (difference < 0) {
        comparison = "より " + Grouped(-difference) + "万円多くなります。";
    } else {
        comparison = "と同じです。";
    }
    return std::string("ボーナス払いは、金融機関と同じく半年ごとの返済として計算しました") +
           (costsOrDetails ? "（諸費用と借入可能額もこの計算によります）" : "") + "。価格は " + Grouped(halfYearly) +
           "万円で、ボーナス払いを12か月に均すウィンドウの計算の " + Grouped(spread) + "万円" + comparison + "\n";
}

} // namespace

simulation::Figures ReadTypedFigures(const std::vector<std::string_view> &figures)
{
    // The decoded strings stay here until ReadFigures returns, so `views` may refer to them.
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

simulation::BonusModel BonusModelOf(const Options &options)
{
    // Any answer other than HalfYearly gives Spread.
    return options.WordOf<BonusWord>(OptionId::Bonus) == BonusWord::HalfYearly ? simulation::BonusModel::HalfYearly
                                                                               : simulation::BonusModel::Spread;
}

int RunCalculate(const std::vector<std::string_view> &figures, const Options &options, std::FILE *out, std::FILE *err)
{
    // Ranges are caught before the figures are read, so they end with status 2 and their own
    // message, not a range warning with status 1.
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
    const simulation::BonusModel model = BonusModelOf(options);
    const double price = simulation::Price(read, model);
    std::string answer;
    if (const auto &costs = options.Number(OptionId::Costs)) {
        const double afterCosts = simulation::PriceAfterCosts(price, *costs);
        // The costs are the whole price less the printed price, so the two lines add up: 6,675 and
        // 6,300 give 375.
        answer = Grouped(afterCosts) + "\n" + "諸費用 " + Grouped(simulation::WholePart(price) - afterCosts) + "\n";
    } else {
        answer = Grouped(simulation::WholePart(price)) + "\n";
    }
    if (options.Flag(OptionId::Details)) {
        const simulation::LoanDetails details = simulation::DetailsOf(read, model);
        answer += "借入可能額 " + details.loan.GroupedDigits() + "万円\n" + "総返済額 " +
                  details.total.GroupedDigits() + "万円\n" + "利息総額 " + details.interest.GroupedDigits() + "万円\n";
    }
    if (const auto &income = options.Number(OptionId::Income)) {
        answer += IncomeLines(read, *income);
    }
    if (model == simulation::BonusModel::HalfYearly) {
        // Both prices are taken before costs, so with `--costs` the first line of the answer
        // differs from the price named here.
        answer += HalfYearlyLine(simulation::WholePart(price), simulation::WholePart(simulation::Price(read)),
                                 options.Number(OptionId::Costs) || options.Flag(OptionId::Details));
    }
    Write(out, answer);
    return 0;
}

} // namespace cli
