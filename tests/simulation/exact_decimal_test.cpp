/*
 * Checks exact arithmetic on whole numbers and decimals in two ways: against texts written out by
 * hand, and against identities that randomly built operands must satisfy. Results are compared as
 * text or as exact values, with no tolerance, so one wrong digit fails. The random tests use fixed
 * seeds, so a failing trial comes back on the next run.
 */
#include "simulation/exact_decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

using simulation::exact::Decimal;
using simulation::exact::Natural;

// A number of `limbs` 32-bit limbs, often with runs of all-ones or zero
// limbs, which drive long division into its rare corrections.
Natural RandomNatural(std::mt19937_64 &random, int limbs)
{
    Natural value;
    // 2^32, the weight of one limb.
    const Natural base = Natural(1).Shifted(32);
    for (int i = 0; i < limbs; ++i) {
        std::uint64_t limb = random() & 0xFFFFFFFFU;
        switch (random() % 4) {
        case 0:
            limb = 0xFFFFFFFFU;
            break;
        case 1:
            // A leading 1 keeps the number at its full length; a zero there would shorten it.
            limb = i == 0 ? 1 : 0;
            break;
        default:
            break;
        }
        // Moves the limbs so far up by one and adds the new one below, so the first limb drawn
        // ends as the highest.
        value = value * base + Natural(limb);
    }
    return value;
}

// Division checked by what it must satisfy: a = q × b + r with r < b.
TEST(ExactDecimal, LongDivisionHoldsForEverySize)
{
    std::mt19937_64 random(11);
    for (int trial = 0; trial < 4000; ++trial) {
        // The sizes are drawn independently, so the dividend may be shorter than the divisor; the
        // quotient is then 0 and the remainder is a itself.
        const Natural a = RandomNatural(random, 1 + static_cast<int>(random() % 12));
        Natural b = RandomNatural(random, 1 + static_cast<int>(random() % 8));
        if (b.IsZero()) {
            b = Natural(3);
        }
        const auto [quotient, remainder] = Divide(a, b);
        ASSERT_LT(remainder, b) << a.Digits() << " / " << b.Digits();
        // Neither check is enough alone: 7 = 1 × 3 + 4 also satisfies this one, and only r < b
        // rules it out in favour of 2 × 3 + 1.
        ASSERT_EQ(a, quotient * b + remainder) << a.Digits() << " / " << b.Digits();
    }
}

TEST(ExactDecimal, DigitsRoundTrip)
{
    std::mt19937_64 random(5);
    for (int trial = 0; trial < 500; ++trial) {
        std::string digits(1 + random() % 120, '0');
        for (char &c : digits) {
            c = static_cast<char>('0' + random() % 10);
        }
        // Digits() gives no leading zeros, so text that began with one would not come back the
        // same.
        digits[0] = static_cast<char>('1' + random() % 9);
        ASSERT_EQ(digits, Natural::FromDigits(digits)->Digits());
    }
    EXPECT_EQ("0", Natural::FromDigits("000")->Digits());
    EXPECT_EQ("1,000,000", Natural(1000000).GroupedDigits());
    EXPECT_EQ("999", Natural(999).GroupedDigits());
    // One bad character refuses the whole text; the leading 12 is not taken.
    EXPECT_FALSE(Natural::FromDigits("12a"));
    EXPECT_FALSE(Natural::FromDigits(""));
}

struct TextCase {
    const char *typed;
    const char *text; // nullptr: not a plain decimal
};

TEST(ExactDecimal, ParsesPlainDecimalsOnly)
{
    const TextCase cases[] = {
        {"2.375", "2.375"}, {"0500", "500"},  {"2.50", "2.5"},
        {".5", "0.5"},      {"7.", "7"},      {"-0", "0"},
        {"-0.000", "0"},    {"-3", "-3"},     {"20.000000000000000001", "20.000000000000000001"},
        {"", nullptr},      {".", nullptr},   {"-", nullptr},
        {"1.2.3", nullptr}, {"1e5", nullptr}, {" 1", nullptr},
        {"+1", nullptr},    {"1,5", nullptr},
    };
    for (const TextCase &c : cases) {
        const auto value = Decimal::Parse(c.typed);
        if (c.text == nullptr) {
            EXPECT_FALSE(value) << c.typed;
        } else {
            // Stops the test before an empty result is dereferenced below; the rows after it are
            // then not run.
            ASSERT_TRUE(value) << c.typed;
            EXPECT_EQ(c.text, value->Text()) << c.typed;
        }
    }
}

TEST(ExactDecimal, ArithmeticAndOrder)
{
    const Decimal a = *Decimal::Parse("16.3");
    // 16.3 × 12 = 195.6, and 20 more makes 215.6.
    EXPECT_EQ("215.6", (a * 12 + Decimal(10) * 2).Text());
    EXPECT_EQ("-0.1", (Decimal(0) - *Decimal::Parse("0.1")).Text());
    EXPECT_EQ("0", (a - a).Text());
    // These differ by 1e-20, less than the spacing of doubles near 0.1, so a comparison by way of
    // double would call them equal.
    EXPECT_TRUE(*Decimal::Parse("0.1") < *Decimal::Parse("0.10000000000000000001"));
    EXPECT_TRUE(*Decimal::Parse("-2") < *Decimal::Parse("-1.5"));
    EXPECT_TRUE(*Decimal::Parse("35.000") == Decimal(35));
    // The double nearest 0.1 at its exact value.
    EXPECT_EQ("0.1000000000000000055511151231257827021181583404541015625", Decimal::Exact(0.1)->Text());
    EXPECT_EQ("1100", Decimal::Exact(1100.0)->Text());
    EXPECT_EQ("-6675.821244756656597019173204898834228515625", Decimal::Exact(-6675.821244756657)->Text());
    // The smallest subnormal, 2^-1074: 1074 decimals.
    EXPECT_EQ(1076u, Decimal::Exact(4.9406564584124654e-324)->Text().size());
    EXPECT_FALSE(Decimal::Exact(std::numeric_limits<double>::infinity()));
}

struct QuotientCase {
    const char *a;
    const char *b;
    const char *floor;
    const char *tenths; // half up to one decimal
};

TEST(ExactDecimal, QuotientsOnTheirTies)
{
    // In the 1100 / 1.1 row, the double nearest 1.1 lies slightly above it, so a divisor taken
    // from that double would give a floor of 999.
    const QuotientCase cases[] = {
        {"17300", "400", "43", "43.3"},    // 43.25: a tie goes up
        {"17299.99", "400", "43", "43.2"}, // just under the tie
        {"21560", "616", "35", "35.0"},    // exactly 35
        {"1100", "1.1", "1000", "1000.0"}, // a division that is exact in decimal
        {"0", "7", "0", "0.0"},
        {"2", "3", "0", "0.7"}, // 0.666…
        {"1", "0.0000000000000000000000000001", "10000000000000000000000000000", "10000000000000000000000000000.0"},
    };
    for (const QuotientCase &c : cases) {
        const Decimal a = *Decimal::Parse(c.a);
        const Decimal b = *Decimal::Parse(c.b);
        EXPECT_EQ(c.floor, FloorQuotient(a, b).Digits()) << c.a << " / " << c.b;
        // Fixed(1) keeps the decimal even when it is zero, as in 35.0, where Text() would drop it.
        EXPECT_EQ(c.tenths, RoundedQuotient(a, b, 1).Fixed(1)) << c.a << " / " << c.b;
    }
}

} // namespace
