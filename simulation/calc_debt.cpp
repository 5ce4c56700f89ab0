#include "simulation/calc_debt.h"

namespace simulation {
namespace {

// One pass of the growth: the factor formed anew, rate ÷ 100 then 1 plus it.
double Grown(double growth, double monthlyRate)
{
    return growth * (1.0 + monthlyRate / 100.0);
}

double Loan(double monthlyRate, double payment, double growth, std::int16_t months)
{
    if (monthlyRate == 0.0) {
        return months < 1 ? 0.0 : payment * static_cast<double>(months);
    }
    return (((payment / monthlyRate) / growth) * 100.0) * (growth - 1.0);
}

} // namespace

double CalcDebt(const double &monthlyRate, const double &payment, const std::int16_t &months)
{
    const std::int16_t limit = months;
    double growth = 1.0;
    for (std::int16_t i = 1; i <= limit; ++i) {
        growth = Grown(growth, monthlyRate);
        if (i == limit) {
            break; // keeps the counter from stepping past 32767
        }
    }
    return Loan(monthlyRate, payment, growth, limit);
}

double LoanChain::LoanAt(std::int16_t months)
{
    if (months < passes_) {
        growth_ = 1.0;
        passes_ = 0;
    }
    for (; passes_ < months; ++passes_) {
        growth_ = Grown(growth_, rate_);
    }
    return Loan(rate_, payment_, growth_, months);
}

} // namespace simulation
