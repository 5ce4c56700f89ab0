#pragma once

#include <string>
#include <string_view>

namespace cli {

// Columns that UTF-8 `text` takes on a terminal: one for ASCII and half-width
// katakana, two for every other character (the kana, kanji and full-width
// signs of our texts).
std::size_t DisplayWidth(std::string_view text);

// `text` with blanks after it to fill `width` columns; unchanged when it is
// wider already.
std::string AlignLeft(std::string_view text, std::size_t width);

// An argument as it may be shown back on a terminal: each control character
// (C0, DEL, C1) written as an escape ("\x1b", "\t"), and each byte that is
// not part of valid UTF-8 replaced by U+FFFD, so that what a user typed
// cannot move the cursor, change colours or break the line.
std::string Printable(std::string_view text);

// Printable(text) between 「 and 」.
std::string Quoted(std::string_view text);

} // namespace cli
