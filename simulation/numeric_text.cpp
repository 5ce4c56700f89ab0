#include "simulation/numeric_text.h"

#include "simulation/exact_decimal.h"

#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace simulation {
namespace {

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\u3000';
}

// Maps the full-width forms a Japanese input method gives to ASCII.
char16_t Narrow(char16_t c)
{
    if (c >= u'０' && c <= u'９') {
        return static_cast<char16_t>(u'0' + (c - u'０'));
    }
    if (c == u'．') {
        return u'.';
    }
    if (c == u'－') {
        return u'-';
    }
    return c;
}

// Walks the text skipping blanks, handing out narrowed characters.
class Scanner {
public:
    explicit Scanner(std::u16string_view text) : text_(text) {}

    char16_t Peek()
    {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) {
            ++pos_;
        }
        return pos_ < text_.size() ? Narrow(text_[pos_]) : u'\0';
    }
    void Next() { ++pos_; }

private:
    std::u16string_view text_;
    std::size_t pos_ = 0;
};

int DigitValue(char16_t c, int base)
{
    int value = 99;
    if (c >= u'0' && c <= u'9') {
        value = c - u'0';
    } else if (c >= u'a' && c <= u'f') {
        value = c - u'a' + 10;
    } else if (c >= u'A' && c <= u'F') {
        value = c - u'A' + 10;
    }
    return value < base ? value : -1;
}

// Hexadecimal digits, the first not 0, correctly rounded: the first sixteen
// give 64 exact bits, and any further digit other than 0 only decides the
// rounding, as a bit below them all.
double HexValue(const std::string &digits)
{
    constexpr std::size_t kExactDigits = 16;
    std::uint64_t top = 0;
    const std::size_t taken = std::min(digits.size(), kExactDigits);
    for (std::size_t i = 0; i < taken; ++i) {
        top = top * 16 + static_cast<std::uint64_t>(DigitValue(static_cast<char16_t>(digits[i]), 16));
    }
    if (digits.find_first_not_of('0', taken) != std::string::npos) {
        top |= 1U;
    }
    // Beyond 256 further digits any value overflows; the cap keeps the
    // exponent an int however long the text.
    const auto further = static_cast<int>(std::min<std::size_t>(digits.size() - taken, 256));
    const double value = std::ldexp(static_cast<double>(top), 4 * further);
    return std::isfinite(value) ? value : std::numeric_limits<double>::max();
}

double ReadRadix(Scanner &scan, int base)
{
    // Collect the significant digits, then convert once so that long texts
    // round correctly.
    std::string digits;
    for (int d = DigitValue(scan.Peek(), base); d >= 0; d = DigitValue(scan.Peek(), base)) {
        if (!(digits.empty() && d == 0)) {
            digits += "0123456789abcdef"[d];
        }
        scan.Next();
    }
    if (digits.empty()) {
        return 0.0;
    }
    if (base == 16) {
        return HexValue(digits);
    }
    // Octal: exact while below 2^53, which 17 digits stay under; beyond, each
    // step rounds, which no text a box accepts can reach.
    double value = 0.0;
    for (const char c : digits) {
        value = value * 8.0 + (c - '0');
    }
    return std::isfinite(value) ? value : std::numeric_limits<double>::max();
}

double ReadDecimal(Scanner &scan)
{
    bool negative = false;
    if (const char16_t sign = scan.Peek(); sign == u'-' || sign == u'+') {
        negative = sign == u'-';
        scan.Next();
    }
    // The digits as the conversion reads them, made in one string: the whole
    // part without leading zeros ("0" when it has none), then the fraction's
    // digits after a point, if any.
    std::string number;
    bool whole = false; // a whole-part digit other than a leading zero
    bool seenPoint = false;
    bool seenDigit = false;
    bool fraction = false;
    for (char16_t c = scan.Peek();; c = scan.Peek()) {
        if (c >= u'0' && c <= u'9') {
            seenDigit = true;
            if (seenPoint) {
                if (!fraction) {
                    if (!whole) {
                        number += '0';
                    }
                    number += '.';
                    fraction = true;
                }
                number += static_cast<char>(c);
            } else if (whole || c != u'0') {
                number += static_cast<char>(c);
                whole = true;
            }
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
        scan.Next();
    }
    if (!seenDigit) {
        return 0.0;
    }
    if (number.empty()) {
        number.push_back('0');
    }
    double value = 0.0;
    const auto result =
        fast_float::from_chars(number.data(), number.data() + number.size(), value, fast_float::chars_format::fixed);
    if (result.ec != std::errc()) {
        value = 0.0;
    } else if (std::isinf(value)) {
        value = std::numeric_limits<double>::max(); // too large; too small reads as 0 already
    }
    // Adding +0 turns -0 into +0.
    return (negative ? -value : value) + 0.0;
}

std::u16string Widen(std::string_view ascii)
{
    return {ascii.begin(), ascii.end()};
}

// The shortest digits that read back as `value` (fmt's), laid out as a
// plain decimal: fmt writes an exponent for very small and large values.
std::string PlainShortest(double value)
{
    char buffer[64];
    const auto written = fmt::format_to_n(buffer, sizeof buffer, FMT_COMPILE("{}"), value);
    std::string_view text(buffer, std::min(written.size, sizeof buffer));
    const bool negative = text.front() == '-';
    text.remove_prefix(negative ? 1 : 0);
    int exponent = 0;
    if (const std::size_t e = text.find('e'); e != std::string_view::npos) {
        const bool down = text[e + 1] == '-';
        for (const char c : text.substr(e + 2)) {
            exponent = exponent * 10 + (c - '0');
        }
        exponent = down ? -exponent : exponent;
        text = text.substr(0, e);
    }
    std::string digits;
    int point = static_cast<int>(std::min(text.find('.'), text.size())) + exponent; // digits before the point
    for (const char c : text) {
        if (c == '.') {
            continue;
        }
        if (digits.empty() && c == '0') {
            --point;
        } else {
            digits += c;
        }
    }
    std::string plain = negative ? "-" : "";
    const auto count = static_cast<int>(digits.size());
    if (point <= 0) {
        plain.append("0.").append(static_cast<std::size_t>(-point), '0').append(digits);
    } else if (point >= count) {
        plain.append(digits).append(static_cast<std::size_t>(point - count), '0');
    } else {
        plain.append(digits, 0, static_cast<std::size_t>(point))
            .append(".")
            .append(digits, static_cast<std::size_t>(point), std::string::npos);
    }
    return plain;
}

} // namespace

double ReadNumber(std::u16string_view text)
{
    Scanner scan(text);
    if (scan.Peek() == u'&') {
        scan.Next();
        const char16_t kind = scan.Peek();
        if (kind == u'H' || kind == u'h') {
            scan.Next();
            return ReadRadix(scan, 16);
        }
        if (kind == u'O' || kind == u'o') {
            scan.Next();
            return ReadRadix(scan, 8);
        }
        return 0.0;
    }
    return ReadDecimal(scan);
}

std::int16_t RoundToInteger(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    const double limited = std::clamp(value, -32768.0, 32767.0);
    double rounded = std::round(limited);
    if (std::fabs(limited - std::trunc(limited)) == 0.5) {
        rounded = 2.0 * std::round(limited / 2.0);
    }
    return static_cast<std::int16_t>(rounded);
}

std::u16string NumberToText(double value)
{
    if (!std::isfinite(value) || value == 0.0) {
        return u"0";
    }
    // A whole number below 2^53 is its digits, as the shortest form gives
    // them, without the general conversion's cost: a table writes one for
    // every cell.
    constexpr double kExactWhole = 9007199254740992.0;
    if (std::fabs(value) < kExactWhole && std::trunc(value) == value) {
        return Widen(std::to_string(static_cast<std::int64_t>(value)));
    }
    if (std::fabs(value) >= kExactWhole) {
        // Every double this large is a whole number, written with all its
        // digits exactly ("18446744073709551616" for 2^64), as the plain
        // form always has: the shortest digits would end in zeros instead.
        return Widen(exact::Decimal::Exact(value).value_or(exact::Decimal()).Text());
    }
    return Widen(PlainShortest(value));
}

std::u16string NarrowNumber(std::u16string_view text)
{
    std::u16string narrow(text);
    std::transform(narrow.begin(), narrow.end(), narrow.begin(), Narrow);
    return narrow;
}

std::u16string IntegerToText(std::int16_t value)
{
    return Widen(std::to_string(value));
}

double WholePart(double value)
{
    return std::trunc(value);
}

std::u16string FormatGrouped(double whole)
{
    const double value = std::trunc(whole);
    if (!std::isfinite(value) || value == 0.0) {
        return u"0"; // checked before the sign, so neither -0 nor -inf shows as "-0"
    }
    const std::u16string digits = NumberToText(std::fabs(value));
    std::u16string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += u',';
        }
        grouped += digits[i];
    }
    return (value < 0.0 ? u"-" : u"") + grouped;
}

} // namespace simulation
