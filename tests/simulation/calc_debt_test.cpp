#include "simulation/calc_debt.h"
#include "simulation/calculation.h"

#include "tests/support/same_double.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using simulation::CalcDebt;
using support::ExpectSameDouble;

struct KnownLoan {
    const char *what;
    double monthlyRate;
    double payment;
    std::int16_t months;
    double loan;
};

// Each loan exactly as the formula's steps give it, with their rounding:
// worked out once outside this code, with Python's doubles, in the formula's
// order (growth by repeated multiplication, then
// ((((payment / rate) / growth) * 100) * (growth - 1))). The first row is the
// worked example of the window's first figures, digit for digit.
const KnownLoan kKnownLoans[] = {
    {"worked example: 2.375 %, 15 + 2 x 40 万円, 35 years", 0.19791666666666666, 216666.6666666667, 420,
     61758212.4475666},
    {"one month: payment / (1 + r)", 0.19791666666666666, 216666.6666666667, 1, 216238.6942509591},
    // The largest case the calculate command can pass: 1 %, the largest
    // repayments, 50 years.
    {"largest", 0.08333333333333333, 26655000.0, 600, 12581470373.19217},
    {"highest rate, 10 years", 0.8333333333333334, 100000.0, 120, 7567116.336965424},
    {"a rate with no short binary form", 0.4583333333333333, 123456.0, 360, 21743288.388312876},
};

TEST(CalcDebt, KnownLoansBitForBit)
{
    for (const KnownLoan &known : kKnownLoans) {
        ExpectSameDouble(known.loan, CalcDebt(known.monthlyRate, known.payment, known.months), known.what);
    }
}

TEST(CalcDebt, EdgesOfTheFormula)
{
    EXPECT_EQ(0.0, CalcDebt(0.2, 0.0, 420));  // nothing paid
    EXPECT_EQ(0.0, CalcDebt(0.2, 1000.0, 0)); // no month: growth stays 1
    EXPECT_EQ(0.0, CalcDebt(0.2, 1000.0, -5));
    EXPECT_EQ(5000.0, CalcDebt(0.0, 1000.0, 5)); // zero rate: the limit, no division by zero
    EXPECT_EQ(0.0, CalcDebt(0.0, 1000.0, 0));
    // The loop's counter never steps past the largest month count.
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

// A table's periods share one growth chain; each price must still be the
// calculate command's own, bit for bit, whatever order the periods come in.
TEST(CalcDebt, SharedChainGivesEachPeriodsOwnPrice)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> years(10, 50);
    std::uniform_real_distribution<double> rate(1.0, 10.0);
    for (int trial = 0; trial < 50; ++trial) {
        std::vector<std::int16_t> terms(12);
        for (std::int16_t &term : terms) {
            term = static_cast<std::int16_t>(years(random));
        }
        if (trial % 2 == 0) {
            std::sort(terms.begin(), terms.end());
        }
        const double annual = rate(random);
        const std::vector<double> prices = simulation::PricesForPeriods(500, 15, 40, annual, terms);
        for (std::size_t i = 0; i < terms.size(); ++i) {
            simulation::Figures figures;
            figures.values = {500, 15, 40, annual, static_cast<double>(terms[i])};
            figures.term = terms[i];
            ExpectSameDouble(simulation::Price(figures), prices[i], std::to_string(terms[i]) + " years");
        }
    }
}

} // namespace
