#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace window {

// A plain decimal number held exactly: units ÷ 10^scale, with no trailing
// zero in the fraction (scale is as small as the value allows).
struct Decimal {
    std::int64_t units = 0;
    int scale = 0;
};

// Plain ASCII decimal text: an optional "-", digits, and at most one "."
// with digits on at least one side ("2.375", "-5", ".5"). Nothing else, not
// even blanks; nothing when the text is not such a number or has more
// digits than 18.
std::optional<Decimal> ParseDecimal(std::string_view text);

// The shortest plain text of the value: "1.1", "3", "-0.25".
std::string DecimalText(const Decimal &value);

// The values of one axis of a table: one figure as typed, or FROM..TO/STEP
// with both ends included, made in decimal (FROM + i × STEP) so that no
// binary rounding creeps in.
class Axis {
public:
    // `name` names the axis in messages ("年利"). With `whole`, every value
    // must be a whole number (a period). On failure `error` tells what is
    // wrong and nothing is returned.
    static std::optional<Axis> Parse(std::string_view text, std::string_view name, bool whole, std::string &error);

    std::int64_t Count() const { return count_; }
    // The i-th value as the text to type into the box.
    std::string Text(std::int64_t i) const;

private:
    std::optional<std::string> single_; // one figure, as typed
    std::int64_t from_ = 0;
    std::int64_t step_ = 0;
    int scale_ = 0;
    std::int64_t count_ = 1;
};

} // namespace window
