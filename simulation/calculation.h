#pragma once

#include "simulation/inputs.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simulation {

// The calculate command in steps that need no window: the window's command
// (DoSimulation) is these steps with the boxes read and written around them,
// and every other front end calls them directly.

// The five figures as the command holds them once read, in kInputs' order.
struct Figures {
    // Own funds, monthly, bonus and rate as read; the period as its rounded
    // whole number of years.
    std::array<double, kInputs.size()> values{};
    std::int16_t term = 0;
};

// The five box texts, in kInputs' order.
using FigureTexts = std::array<std::u16string_view, kInputs.size()>;

// Reads the five texts as the boxes are read: ReadNumber, and the period
// rounded to whole years. Any text is accepted.
Figures ReadFigures(const FigureTexts &texts);

// The text the command writes back into the box of kInputs[input].
std::u16string WrittenBack(const Figures &figures, std::size_t input);

// How the two yearly bonus repayments are counted in the loan.
enum class BonusModel {
    // The window's: the bonuses spread over the months, added to the monthly
    // repayment.
    Spread,
    // Lenders': the bonus part a loan of its own, paid every half year at
    // half the annual rate, twice the years in payments; the monthly part
    // the window's loan without the bonus.
    HalfYearly,
};

// The first figure, in kInputs' order, outside its range (bounds included
// in the range); nothing when all five are in range.
std::optional<InputIndex> FirstOutOfRange(const Figures &figures);

// The price, in 万円 before its fraction is dropped, for figures that are all
// in range: own funds plus the loan that the repayments pay off, own funds +
// loan ÷ 10000. With the spread bonus it is computed in the command's own
// binary order, so it is the window's answer bit for bit.
double Price(const Figures &figures, BonusModel bonus = BonusModel::Spread);

// The loan, in yen, for figures that are all in range. Half-yearly, the
// monthly part is CalcDebt(rate ÷ 12, the monthly repayment alone as the
// window turns repayments into yen, months) and the bonus part
// CalcDebt(rate ÷ 2, bonus × 10000, years × 2); the loan is their sum.
double Loan(const Figures &figures, BonusModel bonus = BonusModel::Spread);

// The prices for one set of own funds, repayments and rate at several
// periods (whole years, each 10 to 50), in the order given: each is exactly
// Price() of those figures, computed on one growth chain for all periods.
std::vector<double> PricesForPeriods(double deposit, double monthly, double bonus, double rate,
                                     const std::vector<std::int16_t> &terms, BonusModel model = BonusModel::Spread);

// The calculate command's answers for a table: own funds and repayments from
// `base`, each rate of `rates` (rows) with each period of `terms` (columns,
// whole years as read). Either the input whose warning the first cell out of
// range gives, rows first then columns, each cell tested in kInputs' order;
// or every cell's price, row by row, each exactly Price() of its figures.
struct PriceTable {
    std::optional<InputIndex> failing;
    std::vector<double> prices;
};
PriceTable CalculateTable(const Figures &base, const std::vector<double> &rates, const std::vector<std::int16_t> &terms,
                          BonusModel model = BonusModel::Spread);

} // namespace simulation
