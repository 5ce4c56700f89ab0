#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace simulation {

// Reads the number at the start of `text`; never fails.
// - Blanks, tabs, line feeds and ideographic spaces are skipped anywhere,
//   between digits too ("5 00" is 500).
// - An optional "+" or "-", then digits with at most one "." ("2.375"); no
//   exponent: reading stops at "e"/"d" like at any other character
//   ("12ab" is 12, "1,5" is 1). Full-width digits, "．" and "－" count as
//   their ASCII forms.
// - "&H" + hex digits and "&O" + octal digits read as whole numbers.
// - No number at the start reads as 0; "-0" reads as +0.
// - Correctly rounded; a magnitude beyond the largest double reads as the
//   largest double, so the result is always finite.
double ReadNumber(std::u16string_view text);

// Nearest integer, halves to even (2.5 -> 2, -0.5 -> 0); clamped to
// -32768..32767, NaN gives 0.
std::int16_t RoundToInteger(double value);

// Shortest plain decimal text that reads back as the same double: no
// exponent, no "+", no leading or trailing zeros ("500", "0.5", "-1").
// Zero of either sign is "0"; a non-finite value, which ReadNumber never
// gives, is written as "0".
std::u16string NumberToText(double value);

// The text with the full-width digits, "．" and "－" that ReadNumber
// counts as ASCII made ASCII; every other character stays as it is.
std::u16string NarrowNumber(std::u16string_view text);

// Decimal digits with a leading "-" when negative.
std::u16string IntegerToText(std::int16_t value);

// Drops the fraction (rounds toward zero).
double WholePart(double value);

// A whole number with a comma between groups of three digits ("6,675");
// at least one digit, no decimal part, a leading "-" when negative. Any
// fraction is dropped first; zero of either sign, NaN and infinities give "0".
std::u16string FormatGrouped(double whole);

} // namespace simulation
