#pragma once

#include <string>
#include <string_view>

namespace platform {

// Number of characters in a UTF-16 text: a surrogate pair counts once.
int CharacterCount(std::u16string_view text);

// UTF-16 index of the character at `characters` (clamped to the text).
int CodeUnitIndex(std::u16string_view text, int characters);

// Character position of the UTF-16 index `codeUnits` (clamped to the text).
int CharacterIndex(std::u16string_view text, int codeUnits);

// Lossless for valid UTF-16; a lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

} // namespace platform
