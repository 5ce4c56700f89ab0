#pragma once

#include <cstdint>

namespace simulation {

// The loan, in yen, that `months` level payments of `payment` yen, each at a
// month's end, repay at `monthlyRate` percent a month. Growth is built by
// repeated multiplication and the result is
// ((((payment / rate) / growth) * 100) * (growth - 1)), in exactly that order,
// so the value is the same on every target. months below 1 give 0; a rate of
// 0 gives payment * months, the formula's limit.
double CalcDebt(const double &monthlyRate, const double &payment, const std::int16_t &months);

} // namespace simulation
