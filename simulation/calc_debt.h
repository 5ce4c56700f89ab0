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

// CalcDebt for one rate and payment at several month counts, bit for bit,
// with the growth carried from one count to the next: asked in rising
// months, the chain is walked once in all. A smaller count than the last
// starts the chain again.
class LoanChain {
public:
    LoanChain(double monthlyRate, double payment) : rate_(monthlyRate), payment_(payment) {}

    double LoanAt(std::int16_t months);

private:
    double rate_;
    double payment_;
    double growth_ = 1.0;
    int passes_ = 0;
};

} // namespace simulation
