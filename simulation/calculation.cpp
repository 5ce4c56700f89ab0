/*
 * Turns five figures into a loan in yen and a price in 万円, for one set of figures or for a table
 * of rates and periods. ReadFigures gives the Figures that the other steps take; FirstOutOfRange
 * has to pass them before Loan or Price is asked, since neither tests a range itself. Loan reduces
 * both bonus models to level payments for CalcDebt. CalculateTable does its own range test, then
 * takes each row from PricesForPeriods, which gets the same loans from LoanChain.
 */
#include "simulation/calculation.h"

#include "simulation/calc_debt.h"
#include "simulation/numeric_text.h"

#include <algorithm>
#include <cstddef>

namespace simulation {
namespace {

// The monthly payment in yen and the monthly rate in percent, as the
// command computes them.
double MonthlyPayment(double monthly, double bonus)
{
    // Monthly 10 and bonus 20 make 160 万円 a year, about 133,333 yen a month. Regrouping these
    // operations could change the last bits of the price.
    const double yearly = monthly * 12.0 + bonus * 2.0;
    return yearly / 12.0 * 10000.0;
}

double MonthlyRate(double annualRate)
{
    return annualRate / 12.0;
}

std::int16_t Months(std::int16_t term)
{
    // The product is cut to 16 bits, which holds for periods in range: 50 years give 600 months.
    return static_cast<std::int16_t>(term * 12);
}

// Lenders' bonus part: a payment every half year at half the annual rate.
double HalfYearRate(double annualRate)
{
    return annualRate / 2.0;
}

double BonusPayment(double bonus)
{
    return bonus * 10000.0;
}

std::int16_t HalfYears(std::int16_t term)
{
    return static_cast<std::int16_t>(term * 2);
}

} // namespace

Figures ReadFigures(const FigureTexts &texts)
{
    Figures figures;
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        figures.values[i] = ReadNumber(texts[i]);
    }
    // The period is kept twice and both copies must agree: the range test reads `values`, the loan
    // reads `term`.
    figures.term = RoundToInteger(figures.values[kPeriod]);
    figures.values[kPeriod] = figures.term;
    return figures;
}

std::u16string WrittenBack(const Figures &figures, std::size_t input)
{
    return input == kPeriod ? IntegerToText(figures.term) : NumberToText(figures.values[input]);
}

std::optional<InputIndex> FirstOutOfRange(const Figures &figures)
{
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        if (figures.values[i] < kInputs[i].low || figures.values[i] > kInputs[i].high) {
            return static_cast<InputIndex>(i);
        }
    }
    return std::nullopt;
}

double Loan(const Figures &figures, BonusModel bonus)
{
    const double annualRate = figures.values[kRate];
    if (bonus == BonusModel::Spread) {
        return CalcDebt(MonthlyRate(annualRate), MonthlyPayment(figures.values[kMonthly], figures.values[kBonus]),
                        Months(figures.term));
    }
    // The bonus is passed as 0 here because bonusPart counts it; otherwise it would enter the loan
    // twice.
    const double monthlyPart =
        CalcDebt(MonthlyRate(annualRate), MonthlyPayment(figures.values[kMonthly], 0.0), Months(figures.term));
    const double bonusPart =
        CalcDebt(HalfYearRate(annualRate), BonusPayment(figures.values[kBonus]), HalfYears(figures.term));
    return monthlyPart + bonusPart;
}

double Price(const Figures &figures, BonusModel bonus)
{
    return figures.values[kDeposit] + Loan(figures, bonus) / 10000.0;
}

std::vector<double> PricesForPeriods(double deposit, double monthly, double bonus, double rate,
                                     const std::vector<std::int16_t> &terms, BonusModel model)
{
    std::vector<double> prices(terms.size());
    // The growth after n passes is the same for every period: walk the
    // chains once, in rising periods, and read each period's loan on the way.
    std::vector<std::size_t> order(terms.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // LoanChain starts again when asked for fewer months than before, so the indices are sorted,
    // not the periods. Periods 30, 10, 20 are visited as 1, 2, 0, and the monthly chain takes 360
    // passes in all.
    std::stable_sort(order.begin(), order.end(),
                     [&terms](std::size_t a, std::size_t b) { return terms[a] < terms[b]; });
    const bool halfYearly = model == BonusModel::HalfYearly;
    LoanChain months(MonthlyRate(rate), MonthlyPayment(monthly, halfYearly ? 0.0 : bonus));
    LoanChain halfYears(HalfYearRate(rate), BonusPayment(bonus));
    for (const std::size_t i : order) {
        double loan = months.LoanAt(Months(terms[i]));
        if (halfYearly) {
            loan = loan + halfYears.LoanAt(HalfYears(terms[i]));
        }
        // Index `i` puts the price back in the caller's order; the arithmetic is that of Price,
        // which keeps the two equal to the bit.
        prices[i] = deposit + loan / 10000.0;
    }
    return prices;
}

PriceTable CalculateTable(const Figures &base, const std::vector<double> &rates, const std::vector<std::int16_t> &terms,
                          BonusModel model)
{
    PriceTable table;
    Figures cell = base;
    // Nothing is computed until every cell has passed.
    for (const double rate : rates) {
        cell.values[kRate] = rate;
        for (const std::int16_t term : terms) {
            cell.term = term;
            cell.values[kPeriod] = term;
            table.failing = FirstOutOfRange(cell);
            if (table.failing) {
                // `prices` is still empty here, so a failing table carries no partial answers.
                return table;
            }
        }
    }
    table.prices.reserve(rates.size() * terms.size());
    for (const double rate : rates) {
        const std::vector<double> row =
            PricesForPeriods(base.values[kDeposit], base.values[kMonthly], base.values[kBonus], rate, terms, model);
        // The price for rate r and period t lands at r × terms.size() + t.
        table.prices.insert(table.prices.end(), row.begin(), row.end());
    }
    return table;
}

} // namespace simulation
