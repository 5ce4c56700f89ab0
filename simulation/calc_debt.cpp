/*
 * Turns a level monthly payment into the loan it repays, compounding growth month by month.
 */
#include "simulation/calc_debt.h"

namespace simulation {

double CalcDebt(const double &monthlyRate, const double &payment, const std::int16_t &months)
{
    const std::int16_t limit = months;
    if (monthlyRate == 0.0) {
        return limit < 1 ? 0.0 : payment * static_cast<double>(limit);
    }
    // With months below 1 the loop never runs, so growth - 1 makes the result 0.
    double growth = 1.0;
    for (std::int16_t i = 1; i <= limit; ++i) {
        growth = growth * (1.0 + monthlyRate / 100.0);
        if (i == limit) {
            break; // keeps the counter from stepping past 32767
        }
    }
    return (((payment / monthlyRate) / growth) * 100.0) * (growth - 1.0);
}

} // namespace simulation
