#pragma once

// What a buyer weighs beside the price: purchase costs and the share of
// income that goes to repayments. Exact in decimal, from the figures as the
// window writes them back, so that what the buyer reads is what is judged.

#include "simulation/calculation.h"
#include "simulation/exact_decimal.h"

#include <array>
#include <cstdint>

namespace simulation {

// The public fixed-rate loan's limit on the share of income that goes to
// repayments: from `income` 万円 a year, at most `percent`.
struct IncomeLimit {
    std::int64_t income;
    std::int64_t percent;
};

inline constexpr std::array<IncomeLimit, 2> kIncomeLimits = {{{0, 30}, {400, 35}}};

// The decimal that the window writes back for `value` (NumberToText),
// exactly; 0 for a value that is not finite, as that text says.
exact::Decimal FigureDecimal(double value);

// The price that own funds plus the loan can pay once purchase costs of
// `percent` of the price are paid too: floor(price ÷ (1 + percent ÷ 100)),
// exact for the double `price` at its exact value, the calculate command's
// price before its fraction is dropped. Whole 万円; percent not negative,
// price not negative.
double PriceAfterCosts(double price, const exact::Decimal &percent);

// The repayments of a year, 万円: 12 × monthly + 2 × bonus, from the figures
// as written back.
exact::Decimal YearlyRepayment(const Figures &figures);

// The repayment-to-income ratio (返済負担率) against an income of 万円 a
// year (more than 0), and the public loan's verdict on it.
struct IncomeRatio {
    exact::Decimal yearly;  // YearlyRepayment
    exact::Decimal percent; // yearly ÷ income × 100, rounded half up to one decimal
    std::int64_t limit;     // the limit, percent, for that income (kIncomeLimits)
    bool within;            // the exact ratio is at most the limit (before rounding)
};
IncomeRatio RatioToIncome(const Figures &figures, const exact::Decimal &income);

// What the loan comes to over its period, in whole 万円 with the fraction
// dropped, for figures all in range: the loan (借入可能額), what is repaid
// in all (総返済額: the yearly repayment × years, exact), and the interest
// (利息総額), taken as their difference so that the figures shown add up.
struct LoanDetails {
    exact::Natural loan;
    exact::Natural total;
    exact::Natural interest;
};
LoanDetails DetailsOf(const Figures &figures, BonusModel bonus = BonusModel::Spread);

} // namespace simulation
