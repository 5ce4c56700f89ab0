/*
 * Works out a loan's figures in exact decimals: the price after costs, the yearly repayment, its
 * ratio to income, and the total and interest. Doubles are converted first, so the quotients and
 * comparisons add no binary rounding error.
 */
#include "simulation/buyer.h"

#include "simulation/numeric_text.h"

#include <cmath>
#include <string>

namespace simulation {

exact::Decimal FigureDecimal(double value)
{
    const std::u16string text = NumberToText(value);
    // The text is plain ASCII: "-", digits and a point.
    return exact::Decimal::Parse(std::string(text.begin(), text.end())).value_or(exact::Decimal());
}

double PriceAfterCosts(double price, const exact::Decimal &percent)
{
    const std::optional<exact::Decimal> exactPrice = exact::Decimal::Exact(price);
    if (!exactPrice || price < 1.0) {
        return 0.0; // below one 万円 before the costs, below it after them too
    }
    // price ÷ (1 + p ÷ 100) = price × 100 ÷ (100 + p)
    const exact::Natural whole = FloorQuotient(*exactPrice * 100, percent + 100);
    // A price of 1100 at 10 percent gives 110000 ÷ 110 = 1000; any fraction is dropped.
    return static_cast<double>(whole.ToUint64().value_or(0));
}

exact::Decimal YearlyRepayment(const Figures &figures)
{
    return FigureDecimal(figures.values[kMonthly]) * 12 + FigureDecimal(figures.values[kBonus]) * 2;
}

IncomeRatio RatioToIncome(const Figures &figures, const exact::Decimal &income)
{
    IncomeRatio ratio{YearlyRepayment(figures), {}, kIncomeLimits[0].percent, false};
    for (const IncomeLimit &band : kIncomeLimits) {
        // The last band reached wins, so kIncomeLimits must be in order of rising income.
        if (income >= band.income) {
            ratio.limit = band.percent;
        }
    }
    const exact::Decimal hundredfold = ratio.yearly * 100;
    // Rounded to one decimal, while the test below is not: 35.04 becomes 35.0 here and still
    // exceeds a limit of 35.
    ratio.percent = RoundedQuotient(hundredfold, income, 1);
    // yearly × 100 ÷ income ≤ limit, with income above 0
    ratio.within = hundredfold <= income * ratio.limit;
    return ratio;
}

LoanDetails DetailsOf(const Figures &figures, BonusModel bonus)
{
    LoanDetails details;
    const double loan = Loan(figures, bonus);
    details.loan = FloorQuotient(exact::Decimal::Exact(loan).value_or(exact::Decimal()), 10000);
    details.total = FloorQuotient(YearlyRepayment(figures) * figures.term, 1);
    // A loan above the total gives zero interest, not a negative difference.
    details.interest = details.total >= details.loan ? details.total - details.loan : exact::Natural();
    return details;
}

} // namespace simulation
