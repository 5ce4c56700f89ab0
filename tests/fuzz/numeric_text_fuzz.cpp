// The numeric text rules on any text and any double:
// - ReadNumber then NumberToText is a fixed point: the written text reads
//   back as the same double, bit for bit, and is written again unchanged;
// - ReadNumber never gives NaN, an infinity or -0;
// - RoundToInteger, IntegerToText, WholePart and FormatGrouped keep their
//   contracts for every value, NaN and infinities included.
#include "simulation/numeric_text.h"
#include "tests/fuzz/fuzz_text.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using simulation::FormatGrouped;
using simulation::IntegerToText;
using simulation::NumberToText;
using simulation::ReadNumber;
using simulation::RoundToInteger;
using simulation::WholePart;

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Plain == would call 0 and -0 equal and a NaN unequal to itself; the bit patterns tell them
// apart.
bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// -?(0|[1-9][0-9]*)(\.[0-9]*[1-9])?, and never "-0".
bool IsPlainDecimal(const std::u16string &text)
{
    std::size_t i = !text.empty() && text[0] == u'-' ? 1 : 0;
    const std::size_t wholeStart = i;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    const std::size_t wholeEnd = i;
    // The whole part needs a digit and no leading zero: ".5" and "007" fail, "0.5" passes.
    if (wholeEnd == wholeStart || (text[wholeStart] == u'0' && wholeEnd - wholeStart > 1)) {
        return false;
    }
    if (i < text.size()) {
        // A point needs digits after it, and the last may not be 0: "5." and "1.50" fail, "1.05"
        // passes.
        if (text[i] != u'.' || i + 1 == text.size() || text.back() == u'0') {
            return false;
        }
        for (++i; i < text.size(); ++i) {
            if (!IsDigit(text[i])) {
                return false;
            }
        }
    }
    return text != u"-0";
}

void CheckRounding(double value)
{
    const std::int16_t rounded = RoundToInteger(value);
    // NaN is taken first because every ordered comparison with it is false, so it would otherwise
    // reach the nearest-integer branch.
    if (std::isnan(value)) {
        if (rounded != 0) {
            fuzz::Fail("RoundToInteger(NaN) is 0");
        }
    } else if (value >= 32767.0 || value <= -32768.0) {
        if (rounded != (value > 0 ? 32767 : -32768)) {
            fuzz::Fail("RoundToInteger clamps to 16 bits");
        }
    } else {
        const double distance = std::fabs(value - rounded);
        // For 2.5 both 2 and 3 lie 0.5 away, and only the even 2 passes. The remainder is compared
        // with 0, not 1, because -3 % 2 is -1.
        if (distance > 0.5 || (distance == 0.5 && rounded % 2 != 0)) {
            fuzz::Fail("RoundToInteger gives the nearest integer, halves to even");
        }
    }
    const std::u16string text = IntegerToText(rounded);
    if (!IsPlainDecimal(text) || ReadNumber(text) != rounded || RoundToInteger(ReadNumber(text)) != rounded) {
        fuzz::Print("IntegerToText", text);
        fuzz::Fail("IntegerToText reads back as the same integer");
    }
}

// The shape is checked for every value, but the amount only for finite ones, as NaN and the
// infinities have no whole part to compare.
void CheckGrouping(double value)
{
    const std::u16string grouped = FormatGrouped(value);
    if (!fuzz::IsGrouped(grouped)) {
        fuzz::Print("FormatGrouped", grouped);
        fuzz::Fail("FormatGrouped gives a grouped whole number");
    }
    if (std::isfinite(value)) {
        std::u16string digits;
        for (const char16_t c : grouped) {
            if (c != u',') {
                digits += c;
            }
        }
        // 1234.5 shown as "1,234" becomes "1234" and must equal WholePart(1234.5). This comparison
        // takes 0 and -0 as equal, so a text of "0" also matches a whole part of -0.
        if (ReadNumber(digits) != WholePart(value)) {
            fuzz::Print("FormatGrouped", grouped);
            fuzz::Fail("FormatGrouped shows the number without its fraction");
        }
    }
}

// Values that ReadNumber gives: finite, and NumberToText is exact and
// shortest for them.
void CheckWritten(double value, const char *source)
{
    // The value must not be -0: its text would have to be "-0" to keep the sign bit, and
    // IsPlainDecimal refuses that.
    const std::u16string written = NumberToText(value);
    const double reread = ReadNumber(written);
    if (!IsPlainDecimal(written) || !SameBits(value, reread) || NumberToText(reread) != written) {
        fuzz::Print(source, written);
        fuzz::Fail("NumberToText then ReadNumber is a fixed point");
    }
    // Shortest: one fraction digit less no longer reads back the same.
    if (const std::size_t point = written.find(u'.'); point != std::u16string::npos) {
        // "0.125" is tried as "0.12". For "2.5" the cut leaves "2.", so the point goes too and "2"
        // is tried. Texts without a point have no fraction digit to drop and skip this test.
        std::u16string shorter = written.substr(0, written.size() - 1);
        if (shorter.back() == u'.') {
            shorter.pop_back();
        }
        if (SameBits(ReadNumber(shorter), value)) {
            fuzz::Print(source, written);
            fuzz::Fail("NumberToText writes the shortest text");
        }
    }
}

// The value read from the text feeds the other checks, so the finite and -0 test comes first:
// CheckWritten relies on it.
void CheckText(const std::u16string &text)
{
    const double value = ReadNumber(text);
    if (!std::isfinite(value) || (value == 0.0 && std::signbit(value))) {
        fuzz::Print("text", text);
        fuzz::Fail("ReadNumber gives a finite number and never -0");
    }
    CheckWritten(value, "written");
    CheckRounding(value);
    CheckGrouping(value);
    CheckGrouping(WholePart(std::fabs(value)));
}

// Any double at all, as bits.
void CheckDouble(double value)
{
    CheckRounding(value);
    CheckGrouping(value);
    // -0 also equals 0.0 and must be written as "0". These values return early because "0" cannot
    // give back their bits, which CheckWritten demands.
    if (!std::isfinite(value) || value == 0.0) {
        if (NumberToText(value) != u"0") {
            fuzz::Fail("NumberToText writes zero and non-finite values as 0");
        }
        return;
    }
    CheckWritten(value, "double");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The same bytes are used as raw code units, as typed characters and, when there are enough,
    // as a double, so one input exercises all three routes.
    CheckText(fuzz::CodeUnits(data, size));
    CheckText(fuzz::Typed(data, size));
    if (size >= sizeof(double)) {
        double value = 0.0;
        // Copying avoids reading a double through a byte pointer that may not be aligned for it.
        // Bytes past the first sizeof(double) play no part here.
        std::memcpy(&value, data, sizeof value);
        CheckDouble(value);
    }
    return 0;
}
