/*
 * Turns the text of one table axis into either a single figure kept as typed or a range in exact
 * decimals, and gives the values back as text by index. Parse tells the two forms apart by a ".."
 * or a "/", and fills the axis only after its checks have passed; otherwise it sets the message
 * and returns nothing. Text relies on that choice: a set single figure wins over the range fields.
 */
#include "cli/table_axis.h"

#include "cli/terminal_text.h"
#include "platform/text.h"
#include "simulation/numeric_text.h"

#include <cmath>

namespace cli {
namespace {

using simulation::exact::Decimal;

bool IsWhole(const Decimal &value)
{
    return value.Text().find('.') == std::string::npos;
}

} // namespace

std::optional<Axis> Axis::Parse(std::string_view text, std::string_view name, bool whole, std::string &error)
{
    const std::string what(name);
    const std::string wholeOnly = what + "は整数で指定してください（小数は、入力欄では丸められて同じ" + what +
                                  "が並ぶため使えません）: " + Quoted(text);
    const std::string malformed = what + "の範囲の書き方が正しくありません: " + Quoted(text) +
                                  "（始め..終わり/刻み の形で、半角の数字で書きます。例: 1..3/0.5）";
    Axis axis;
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos && text.find('/') == std::string_view::npos) {
        // One figure, read as the window's box reads it.
        const double value = simulation::ReadNumber(platform::FromUtf8(text));
        if (whole && value != std::floor(value)) {
            error = wholeOnly;
            return std::nullopt;
        }
        // The count keeps its default of 1, so a single figure acts as an axis of one value.
        axis.single_ = std::string(text);
        return axis;
    }
    // A "/" without ".." lands here: a step alone makes no range.
    if (dots == std::string_view::npos) {
        error = malformed;
        return std::nullopt;
    }
    const std::string_view rest = text.substr(dots + 2);
    const std::size_t slash = rest.find('/');
    const std::optional<Decimal> from = Decimal::Parse(text.substr(0, dots));
    // "1...3" is no range from 1 to .3.
    const std::optional<Decimal> to = rest.starts_with('.') ? std::nullopt : Decimal::Parse(rest.substr(0, slash));
    if (!from || !to) {
        error = malformed;
        return std::nullopt;
    }
    if (slash == std::string_view::npos) {
        error = what + "の範囲に刻みがありません: " + Quoted(text) + "（始め..終わり/刻み の形で、例: 1..3/0.5）";
        return std::nullopt;
    }
    const std::optional<Decimal> step = Decimal::Parse(rest.substr(slash + 1));
    if (!step) {
        error = malformed;
        return std::nullopt;
    }
    if (whole && (!IsWhole(*from) || !IsWhole(*to) || !IsWhole(*step))) {
        error = wholeOnly;
        return std::nullopt;
    }
    // Must come before the division below, which needs a step above zero.
    if (step->IsNegative() || step->IsZero()) {
        error = what + "の範囲の刻みは 0 より大きい数にしてください: " + Quoted(text);
        return std::nullopt;
    }
    const Decimal span = *to - *from;
    if (span.IsNegative()) {
        error = what + "の範囲の始めが終わりより大きくなっています: " + Quoted(text);
        return std::nullopt;
    }
    // For 1..3/0.5 the span 2 holds 4 whole steps, and 0.5 × 4 gives 2 again, so the end is
    // reached and the count is 5. For 1..3/0.7 it holds 2, which reach only 1.4, and the range is
    // refused. Equal ends give 0 steps and one value.
    const simulation::exact::Natural steps = FloorQuotient(span, *step);
    if (*step * Decimal(false, steps, 0) != span) {
        error = what + "の範囲の刻み " + step->Text() + " では、" + from->Text() + " から " + to->Text() +
                " にちょうど届きません: " + Quoted(text);
        return std::nullopt;
    }
    axis.from_ = *from;
    axis.step_ = *step;
    axis.count_ = steps + 1;
    return axis;
}

std::string Axis::Text(std::int64_t i) const
{
    if (single_) {
        return *single_;
    }
    // Multiplied from the start rather than summed: in 1..3/0.5, index 3 gives 1 + 1.5 = 2.5.
    return (from_ + step_ * i).Text();
}

} // namespace cli
