#pragma once

#include "simulation/exact_decimal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The values of one axis of a table: one figure as typed, or FROM..TO/STEP
// with both ends included, made in exact decimal (FROM + i × STEP) so that
// no binary rounding creeps in. FROM, TO and STEP are plain ASCII decimals
// of any length.
class Axis {
public:
    // `name` names the axis in messages ("年利"). With `whole`, every value
    // must be a whole number (a period). On failure `error` tells what is
    // wrong and nothing is returned.
    static std::optional<Axis> Parse(std::string_view text, std::string_view name, bool whole, std::string &error);

    // How many values, exactly.
    const simulation::exact::Natural &Count() const { return count_; }
    // The i-th value (i below Count()) as the text to type into the box.
    std::string Text(std::int64_t i) const;

private:
    std::optional<std::string> single_; // one figure, as typed
    simulation::exact::Decimal from_;
    simulation::exact::Decimal step_;
    simulation::exact::Natural count_ = 1;
};

} // namespace cli
