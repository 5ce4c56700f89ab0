#pragma once

#include <string>

namespace window {

// The price that own funds plus the loan can pay once purchase costs of
// `percent` of the price are paid too: floor(price ÷ (1 + percent ÷ 100)).
// `price` is the calculate command's price before its fraction is dropped;
// dropping it first would lose a 万円 now and then.
double PriceAfterCosts(double price, double percent);

// `percent` (not negative) rounded half up to one decimal, as text ("43.3").
// A tie is judged
// on the decimal value to six places, so a binary 43.249999… is a tie too.
std::string OneDecimal(double percent);

// The repayment-to-income ratio (返済負担率) of `monthly` and `bonus`
// (万円, two bonuses a year) against an `income` of 万円 a year, then the
// public fixed-rate loan's limits and whether the ratio is within the one
// for that income, then that lenders judge by their own rates and limits.
// Three lines, each ending in "\n".
std::string IncomeLines(double monthly, double bonus, double income);

} // namespace window
