#include "simulation/calc_debt.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

using simulation::CalcDebt;

TEST(CalcDebt, WorkedExampleDigitForDigit)
{
    const double rate = 2.375 / 12.0;
    const double payment = (15.0 * 12.0 + 40.0 * 2.0) / 12.0 * 10000.0;
    ASSERT_EQ(0.19791666666666666, rate);
    ASSERT_EQ(216666.6666666667, payment);
    // The intermediate values of the formula, step by step.
    double growth = 1.0;
    for (int i = 0; i < 420; ++i) {
        growth = growth * (1.0 + rate / 100.0);
    }
    EXPECT_EQ(2.2943016209578353, growth);
    EXPECT_EQ(1094736.8421052634, payment / rate);
    EXPECT_EQ(477154.71762959735, payment / rate / growth);
    EXPECT_EQ(47715471.76295973, payment / rate / growth * 100.0);

    const double loan = CalcDebt(rate, payment, 420);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(61758212.4475666), std::bit_cast<std::uint64_t>(loan)) << loan;
}

TEST(CalcDebt, EdgesOfTheFormula)
{
    EXPECT_EQ(0.0, CalcDebt(0.2, 0.0, 420));  // nothing paid
    EXPECT_EQ(0.0, CalcDebt(0.2, 1000.0, 0)); // no month: growth stays 1
    EXPECT_EQ(0.0, CalcDebt(0.2, 1000.0, -5));
    EXPECT_EQ(5000.0, CalcDebt(0.0, 1000.0, 5)); // zero rate: the limit, no division by zero
    EXPECT_EQ(0.0, CalcDebt(0.0, 1000.0, 0));
    // The largest case the command can pass.
    const double largest = CalcDebt(1.0 / 12.0, 26655000.0, 600);
    EXPECT_NEAR(12581470373.0, largest, 1.0);
    EXPECT_TRUE(std::isfinite(CalcDebt(0.1, 1.0, 32767)));
}

TEST(CalcDebt, AgreesWithClosedFormAndStaysInBounds)
{
    for (const double annual : {1.0, 2.375, 5.5, 10.0}) {
        for (const std::int16_t months : {std::int16_t{120}, std::int16_t{420}, std::int16_t{600}}) {
            const double rate = annual / 12.0;
            const double payment = 123456.0;
            const double loan = CalcDebt(rate, payment, months);
            const double r = rate / 100.0;
            const double closed = payment * (1.0 - std::pow(1.0 + r, -months)) / r;
            EXPECT_GT(loan, 0.0);
            EXPECT_LT(loan, months * payment);
            EXPECT_NEAR(closed, loan, closed * 1e-12) << annual << " " << months;
        }
    }
}

} // namespace
