#include "window/buyer_checks.h"

#include "platform/text.h"
#include "simulation/numeric_text.h"
#include "window/command_options.h"

#include <array>
#include <charconv>
#include <cmath>

namespace window {
namespace {

std::string Number(double value)
{
    return platform::ToUtf8(simulation::NumberToText(value));
}

} // namespace

double PriceAfterCosts(double price, double percent)
{
    return std::floor(price / (1.0 + percent / 100.0));
}

std::string OneDecimal(double percent)
{
    // Six decimals in plain digits (a huge ratio has many digits before the
    // point), then half up at the first decimal on those digits.
    std::array<char, 400> buffer{};
    const auto [end, failed] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), percent, std::chars_format::fixed, 6);
    if (failed != std::errc()) {
        return Number(percent);
    }
    std::string digits(buffer.data(), end);
    const std::size_t point = digits.find('.');
    const bool up = digits[point + 2] >= '5';
    digits.resize(point + 2); // "43.2"
    if (up) {
        // Add one tenth: carry from the last digit leftwards, over the point.
        std::size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '.') {
                continue;
            }
            if (digits[i] != '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
            if (i == 0) {
                digits.insert(0, 1, '1');
            }
        }
    }
    return digits;
}

std::string IncomeLines(double monthly, double bonus, double income)
{
    const double yearly = monthly * 12.0 + bonus * 2.0;
    const double percent = yearly * 100.0 / income;

    std::string limits;
    double limit = kIncomeLimits[0].percent;
    for (std::size_t i = 0; i < kIncomeLimits.size(); ++i) {
        const IncomeLimit &band = kIncomeLimits[i];
        if (income >= band.income) {
            limit = band.percent;
        }
        limits += i == 0 ? "" : "、";
        if (i + 1 < kIncomeLimits.size()) {
            limits += "年収" + Number(kIncomeLimits[i + 1].income) + "万円未満は";
        } else {
            limits += Number(band.income) + "万円以上は";
        }
        limits += Number(band.percent) + "％まで";
    }
    // Within means at most the limit, judged before the ratio is rounded.
    const std::string verdict = percent <= limit ? "以内です。" : "を超えています。";

    return "返済負担率 " + OneDecimal(percent) + "％（年間返済額 " + Number(yearly) + "万円 ÷ 年収 " + Number(income) +
           "万円）\n" + "公的な固定金利ローンの基準（" + limits + "）では、年収" + Number(income) + "万円の上限" +
           Number(limit) + "％" + verdict + "\n" + "実際には、金融機関がそれぞれの審査金利と基準で審査します。\n";
}

} // namespace window
