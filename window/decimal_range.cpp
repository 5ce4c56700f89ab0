/*
 * Reads decimal numbers and table ranges in 64-bit integers and writes them back as text.
 * Axis::Parse takes a range apart, has ParseDecimal read its three numbers, brings them to one
 * common scale and accepts the range only if the step lands exactly on the end. Axis::Text then
 * works out a value from its index alone, so i must lie between 0 and Count() - 1. The builtin
 * overflow checks along the way turn oversized input into an error.
 */
#include "window/decimal_range.h"

#include "platform/text.h"
#include "simulation/numeric_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace window {
namespace {

constexpr std::size_t kMaxDigits = 18; // below 10^18, so an int64 holds the units

std::string Quoted(std::string_view text)
{
    return "「" + std::string(text) + "」";
}

// `value` × 10^`digits`, when that fits.
std::optional<std::int64_t> Scaled(std::int64_t value, int digits)
{
    for (int i = 0; i < digits; ++i) {
        // The builtin returns true on overflow; a plain signed multiplication would be undefined
        // there.
        if (__builtin_mul_overflow(value, 10, &value)) {
            return std::nullopt;
        }
    }
    return value;
}

} // namespace

std::optional<Decimal> ParseDecimal(std::string_view text)
{
    const bool negative = text.starts_with('-');
    if (negative) {
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Refuses "", "-" and ".", while "5." and ".5" go on.
    if (whole.empty() && fraction.empty()) {
        return std::nullopt;
    }
    for (const std::string_view part : {whole, fraction}) {
        for (const char c : part) {
            if (c < '0' || c > '9') {
                return std::nullopt; // a second ".", a sign inside, a blank, a letter
            }
        }
    }
    // Zeros that carry no value go before the digits are counted. "007.50" becomes "7" and "5", so
    // units 75 and scale 1; "0.0" leaves both parts empty and gives 0 with scale 0.
    while (!whole.empty() && whole.front() == '0') {
        whole.remove_prefix(1);
    }
    // Axis::Parse relies on this small scale: "25.0" ends with scale 0 and so passes as a whole
    // number.
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.remove_suffix(1);
    }
    if (whole.size() + fraction.size() > kMaxDigits) {
        return std::nullopt;
    }
    Decimal value;
    for (const std::string_view part : {whole, fraction}) {
        for (const char c : part) {
            value.units = value.units * 10 + (c - '0');
        }
    }
    value.units = negative ? -value.units : value.units;
    value.scale = static_cast<int>(fraction.size());
    return value;
}

std::string DecimalText(const Decimal &value)
{
    // Negating as unsigned also works for the lowest int64, whose positive counterpart does not
    // fit.
    const std::uint64_t magnitude =
        value.units < 0 ? 0 - static_cast<std::uint64_t>(value.units) : static_cast<std::uint64_t>(value.units);
    std::string digits = std::to_string(magnitude);
    const auto scale = static_cast<std::size_t>(value.scale);
    // Pads so that a digit is left before the point: units -25 with scale 3 go from "25" to
    // "0025", which splits into "0" and "025" and gives "-0.025".
    if (digits.size() <= scale) {
        digits.insert(0, scale + 1 - digits.size(), '0');
    }
    std::string whole = digits.substr(0, digits.size() - scale);
    std::string fraction = digits.substr(digits.size() - scale);
    // Values on an axis share one scale and can end in zeros: 20 with scale 1 becomes "2".
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    return (value.units < 0 ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

std::optional<Axis> Axis::Parse(std::string_view text, std::string_view name, bool whole, std::string &error)
{
    const std::string what(name);
    const std::string wholeOnly = what + "は整数で指定してください（小数は、入力欄では丸められて同じ" + what +
                                  "が並ぶため使えません）: " + Quoted(text);
    Axis axis;
    const std::size_t dots = text.find("..");
    // Either mark alone makes the text a range, so "25/5" gets a message about the range's form
    // and is not read as one figure.
    if (dots == std::string_view::npos && text.find('/') == std::string_view::npos) {
        // One figure, read as the window's box reads it.
        const double value = simulation::ReadNumber(platform::FromUtf8(text));
        if (whole && value != std::floor(value)) {
            error = wholeOnly;
            return std::nullopt;
        }
        axis.single_ = std::string(text);
        return axis;
    }

    const std::string form = "（始め..終わり/刻み の形で、例: 1..3/0.5）";
    const std::string_view rest = text.substr(dots == std::string_view::npos ? 0 : dots + 2);
    const std::size_t slash = rest.find('/');
    if (dots == std::string_view::npos) {
        error = what + "の範囲の書き方が正しくありません: " + Quoted(text) + form;
        return std::nullopt;
    }
    if (slash == std::string_view::npos) {
        error = what + "の範囲に刻みがありません: " + Quoted(text) + form;
        return std::nullopt;
    }
    const std::optional<Decimal> from = ParseDecimal(text.substr(0, dots));
    const std::optional<Decimal> to = ParseDecimal(rest.substr(0, slash));
    const std::optional<Decimal> step = ParseDecimal(rest.substr(slash + 1));
    if (!from || !to || !step) {
        error =
            what + "の範囲の書き方が正しくありません（数値は 18 桁までの半角の数字で書きます）: " + Quoted(text) + form;
        return std::nullopt;
    }
    if (whole && (from->scale > 0 || to->scale > 0 || step->scale > 0)) {
        error = wholeOnly;
        return std::nullopt;
    }
    // A zero step would divide by zero below, so even a range with equal ends needs a positive
    // one.
    if (step->units <= 0) {
        error = what + "の範囲の刻みは 0 より大きい数にしてください: " + Quoted(text);
        return std::nullopt;
    }
    // For 1..3/0.5 the largest scale is 1, which makes the numbers 10, 30 and 5.
    const int scale = std::max({from->scale, to->scale, step->scale});
    const std::optional<std::int64_t> first = Scaled(from->units, scale - from->scale);
    const std::optional<std::int64_t> last = Scaled(to->units, scale - to->scale);
    const std::optional<std::int64_t> stride = Scaled(step->units, scale - step->scale);
    std::int64_t span = 0;
    if (!first || !last || !stride || __builtin_sub_overflow(*last, *first, &span)) {
        error = what + "の範囲の数値の桁が多すぎます: " + Quoted(text);
        return std::nullopt;
    }
    if (span < 0) {
        error = what + "の範囲の始めが終わりより大きくなっています: " + Quoted(text);
        return std::nullopt;
    }
    // In 1..3/0.5 the span 20 divides by 5, giving 4 steps and 5 values. In 1..3/0.75 it is 200
    // against 75, which leaves 50, so the range is refused.
    if (span % *stride != 0) {
        error = what + "の範囲の刻み " + DecimalText(*step) + " では、" + DecimalText(*from) + " から " +
                DecimalText(*to) + " にちょうど届きません: " + Quoted(text);
        return std::nullopt;
    }
    const std::int64_t steps = span / *stride;
    // Both ends count, so steps + 1 must still fit. The count is not held to kMaxTableCells here.
    if (steps == std::numeric_limits<std::int64_t>::max()) {
        error = what + "の範囲の数値の桁が多すぎます: " + Quoted(text);
        return std::nullopt;
    }
    axis.from_ = *first;
    axis.step_ = *stride;
    axis.scale_ = scale;
    axis.count_ = steps + 1;
    return axis;
}

std::string Axis::Text(std::int64_t i) const
{
    if (single_) {
        return *single_;
    }
    // For a valid i the product is at most the span checked in Parse, so neither it nor the sum
    // overflows.
    return DecimalText({from_ + i * step_, scale_});
}

} // namespace window
