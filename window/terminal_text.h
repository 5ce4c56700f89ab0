#pragma once

#include <string>
#include <string_view>

namespace window {

// Columns that UTF-8 `text` takes on a terminal: one for ASCII and half-width
// katakana, two for every other character (the kana, kanji and full-width
// signs of our texts).
std::size_t DisplayWidth(std::string_view text);

// `text` with blanks after it to fill `width` columns; unchanged when it is
// wider already.
std::string AlignLeft(std::string_view text, std::size_t width);

} // namespace window
