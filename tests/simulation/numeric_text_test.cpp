#include "simulation/numeric_text.h"

#include "platform/text.h"
#include "tests/support/same_double.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using simulation::FormatGrouped;
using simulation::IntegerToText;
using simulation::NumberToText;
using simulation::ReadNumber;
using simulation::RoundToInteger;
using simulation::WholePart;
using support::ExpectSameDouble;

std::string U8(const std::u16string &text)
{
    return platform::ToUtf8(text);
}

struct ReadCase {
    std::u16string text;
    double value;
    std::u16string written;
};

TEST(NumericText, ReadsAndWritesBack)
{
    const ReadCase cases[] = {
        {u"", 0, u"0"},
        {u"abc", 0, u"0"},
        {u"0500", 500, u"500"},
        {u"5 00", 500, u"500"}, // blanks between digits are skipped
        {u" 12", 12, u"12"},
        {u"1\t2\n3", 123, u"123"}, // tab and line feed too
        {u"2.50", 2.5, u"2.5"},
        {u"2.375", 2.375, u"2.375"},
        {u".5", 0.5, u"0.5"},
        {u"7.", 7, u"7"},
        {u"-3", -3, u"-3"},
        {u"- 3", -3, u"-3"},
        {u"+3", 3, u"3"}, // "+" accepted like "-"
        {u"12ab", 12, u"12"},
        {u"1,5", 1, u"1"}, // the comma is never a decimal point
        {u"1,000", 1, u"1"},
        {u"1.5.3", 1.5, u"1.5"}, // one decimal point at most
        {u"&H10", 16, u"16"},
        {u"&h1f", 31, u"31"},
        {u"&HFFF", 4095, u"4095"}, // the largest that five characters give
        {u"&O17", 15, u"15"},
        {u"&O8", 0, u"0"}, // 8 is no octal digit
        {u"&X1", 0, u"0"},
        {u"1e5", 1, u"1"}, // no exponent
        {u"1E5", 1, u"1"},
        {u"2d3", 2, u"2"},
        {u"inf", 0, u"0"}, // from_chars alone would take these
        {u"nan", 0, u"0"},
        {u"-", 0, u"0"},
        {u".", 0, u"0"},
        {u"-0", 0, u"0"}, // minus zero is plain zero
        {u"-.0", 0, u"0"},
        {u".001", 0.001, u"0.001"},    // longer than four characters once written
        {u".0001", 0.0001, u"0.0001"}, // the default form would give 1e-04
        {u"１２３", 123, u"123"},      // full-width digits from an input method
        {u"２．５", 2.5, u"2.5"},
        {u"－１", -1, u"-1"},
        {u"１\u3000０", 10, u"10"}, // ideographic space
        {u"＋1", 0, u"0"},          // only the listed full-width forms
        {u"0.1", 0.1, u"0.1"},
        {u"9999", 9999, u"9999"},
    };
    for (const ReadCase &c : cases) {
        const double value = ReadNumber(c.text);
        ExpectSameDouble(c.value, value, "ReadNumber(\"" + U8(c.text) + "\")");
        EXPECT_FALSE(std::signbit(value) && value == 0.0) << U8(c.text);
        EXPECT_EQ(U8(c.written), U8(NumberToText(value))) << U8(c.text);
    }
}

TEST(NumericText, ReadsLongTextsCorrectlyRounded)
{
    // Halfway between two doubles, decided only by the last digit.
    ExpectSameDouble(9007199254740993.0, ReadNumber(u"9007199254740993"), "2^53+1");
    ExpectSameDouble(9007199254740994.0, ReadNumber(u"9007199254740993.0000000001"), "just above half");
    ExpectSameDouble(0.1, ReadNumber(u"0.1000000000000000055511151231257827"), "long 0.1");
    // Beyond the range of a double: clamped, never infinite.
    const std::u16string huge(400, u'9');
    EXPECT_EQ(DBL_MAX, ReadNumber(huge));
    EXPECT_EQ(-DBL_MAX, ReadNumber(u"-" + huge));
    EXPECT_EQ(DBL_MAX, ReadNumber(u"&H" + std::u16string(300, u'F')));
    EXPECT_EQ(0.0, ReadNumber(u"0." + std::u16string(400, u'0') + u"1"));
}

// Plain decimals of up to twenty digits, with the point anywhere: each reads
// as the standard library's correctly rounded conversion gives it, and each
// whole number or fraction writes back as its shortest form.
TEST(NumericText, PlainDecimalsReadAsTheStandardConversion)
{
    std::mt19937_64 random(20261214);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 20);
        std::string text;
        for (int d = 0; d < digits; ++d) {
            text += static_cast<char>('0' + random() % 10);
        }
        text.insert(random() % (text.size() + 1), ".");
        double expected = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), expected, std::chars_format::fixed);
        const double read = ReadNumber(platform::FromUtf8(text));
        ExpectSameDouble(expected, read, "ReadNumber(\"" + text + "\")");
        char shortest[400];
        auto *const end = std::to_chars(shortest, shortest + sizeof shortest, read, std::chars_format::fixed).ptr;
        EXPECT_EQ(read == 0.0 ? std::string("0") : std::string(shortest, end), U8(NumberToText(read))) << text;
    }
}

TEST(NumericText, WrittenTextsReadBackExactly)
{
    const double values[] = {0.1,     1.0 / 3.0, 2.375 / 12.0, 1e20,     1e-7,   123456.789,
                             DBL_MAX, DBL_MIN,   5e-324,       -DBL_MAX, 4095.0, 0.30000000000000004};
    for (const double v : values) {
        const std::u16string text = NumberToText(v);
        EXPECT_EQ(std::u16string::npos, text.find_first_of(u"eE+")) << U8(text);
        ExpectSameDouble(v, ReadNumber(text), "round trip of " + U8(text));
    }
    EXPECT_EQ("0", U8(NumberToText(-0.0)));
    EXPECT_EQ("0", U8(NumberToText(std::numeric_limits<double>::infinity())));
    EXPECT_EQ("0", U8(NumberToText(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ("100000000000000000000", U8(NumberToText(1e20)));
}

// The texts written back are the standard library's plain form, as the
// program has always written them: the shortest digits that read back, and
// for a whole number of 2^53 or more (where every double is whole) all its
// exact digits, not the shortest digits padded with zeros.
TEST(NumericText, WritesEveryDoubleAsTheStandardPlainForm)
{
    const auto plain = [](double value) {
        char buffer[400];
        auto *const end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
        return std::string(buffer, end);
    };
    std::vector<double> values = {0x1p53,  0x1p53 + 2, 0x1p64,       1e20, 1e22,     1e23,  123456789012345678.0,
                                  DBL_MAX, 0x1p53 - 1, 0x1p52 + 0.5, 1e-7, 1.5e-300, 5e-324};
    std::mt19937_64 random(20270101);
    for (int i = 0; i < 100000; ++i) {
        // Any finite double, and a whole one of 2^53 or more.
        const double any = std::bit_cast<double>(random());
        if (std::isfinite(any)) {
            values.push_back(any);
        }
        values.push_back(std::ldexp(static_cast<double>(random() >> 11U), 53 + static_cast<int>(random() % 918)));
    }
    for (const double v : values) {
        for (const double value : {v, -v}) {
            if (value != 0.0) {
                ASSERT_EQ(plain(value), U8(NumberToText(value))) << support::Hex(value);
            }
        }
    }
}

// A hexadecimal text reads as the standard library's correctly rounded
// conversion reads it, halfway cases and texts longer than a double included.
TEST(NumericText, HexadecimalTextsReadCorrectlyRounded)
{
    std::vector<std::string> texts = {"20000000000001",                       // 2^53 + 1: halfway, to the even 2^53
                                      "20000000000003",                       // halfway, to the even 2^53 + 4
                                      "200000000000010000000001",             // just above halfway
                                      "1fffffffffffffffffffffffffffffffffff", // rounds up to a power of two
                                      "fffffffffffffc00",
                                      "fffffffffffffbff",
                                      std::string(256, 'f'),
                                      "1" + std::string(255, '0')};
    std::mt19937_64 random(20270102);
    for (int i = 0; i < 20000; ++i) {
        std::string text(1 + random() % 40, '0');
        for (char &c : text) {
            c = "0123456789abcdef"[random() % 16];
        }
        texts.push_back(text);
    }
    for (const std::string &text : texts) {
        double expected = 0.0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), expected, std::chars_format::hex);
        if (result.ec == std::errc::result_out_of_range) {
            expected = DBL_MAX;
        }
        ExpectSameDouble(expected, ReadNumber(u"&H" + platform::FromUtf8(text)), "&H" + text);
    }
}

TEST(NumericText, RoundsHalfToEvenWithinSixteenBits)
{
    const struct {
        double value;
        int rounded;
    } cases[] = {
        {0.5, 0},         {1.5, 2},           {2.5, 2},
        {34.5, 34},       {35.5, 36},         {-0.5, 0},
        {-1.5, -2},       {0.49999, 0},       {0.50001, 1},
        {35, 35},         {-2.5, -2},         {49.5, 50},
        {50.5, 50},       {1e9, 32767},       {-1e9, -32768},
        {32767.5, 32767}, {-32768.5, -32768}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.rounded, RoundToInteger(c.value)) << c.value;
    }
}

TEST(NumericText, WritesIntegers)
{
    EXPECT_EQ("35", U8(IntegerToText(35)));
    EXPECT_EQ("0", U8(IntegerToText(0)));
    EXPECT_EQ("-9", U8(IntegerToText(-9)));
    EXPECT_EQ("-32768", U8(IntegerToText(-32768)));
}

TEST(NumericText, DropsFractionAndGroupsThousands)
{
    EXPECT_EQ(6675.0, WholePart(6675.821));
    EXPECT_EQ(0.0, WholePart(0.999));
    const struct {
        double whole;
        const char *text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {4123, "4,123"},
        {6675, "6,675"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {1268146, "1,268,146"},
        {12345678, "12,345,678"},
        {123456789, "123,456,789"}, // beyond the pattern's eight places
        {-1234, "-1,234"},
        {-0.5, "0"}, // the fraction dropped leaves -0
        {-std::numeric_limits<double>::infinity(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.text, U8(FormatGrouped(c.whole))) << c.whole;
    }
}

} // namespace
