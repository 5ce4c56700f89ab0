/*
 * Counts characters in UTF-16 text and converts between UTF-16 and UTF-8. PairAt decides what
 * forms one character for the counting functions and for ToUtf8, so they agree: a high surrogate
 * followed by a low one is one character, and a lone surrogate also counts as one. Malformed input
 * does not stop a conversion; it becomes U+FFFD and the scan goes on.
 */
#include "platform/text.h"

#include <algorithm>

namespace platform {
namespace {

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The index must lie inside the text. A high surrogate in the last place has no partner and is no
// pair.
bool PairAt(std::u16string_view text, std::size_t i)
{
    return IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]);
}

// Each continuation byte carries six bits and the lead byte the rest: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

int CharacterCount(std::u16string_view text)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++count) {
        if (PairAt(text, i)) {
            ++i;
        }
    }
    return count;
}

int CodeUnitIndex(std::u16string_view text, int characters)
{
    std::size_t i = 0;
    // A negative count never enters the loop and gives 0.
    for (int n = 0; n < characters && i < text.size(); ++n) {
        i += PairAt(text, i) ? 2 : 1;
    }
    return static_cast<int>(i);
}

int CharacterIndex(std::u16string_view text, int codeUnits)
{
    const std::size_t end = std::min<std::size_t>(std::max(codeUnits, 0), text.size());
    int count = 0;
    // An index between the halves of a pair counts the whole pair: for a text of one pair, 1 and 2
    // both give 1.
    for (std::size_t i = 0; i < end; ++count) {
        i += PairAt(text, i) ? 2 : 1;
    }
    return count;
}

std::string ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (PairAt(text, i)) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::u16string FromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t c = lead;
        bool valid = true;
        if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            c = lead & 0x07;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            c = lead & 0x0F;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            // Continuation bytes without a lead end up here, as do C0 and C1, which could only
            // start overlong forms, and F5 upwards, which would pass U+10FFFF.
            c = lead & 0x1F;
        } else if (lead >= 0x80) {
            valid = false;
        }
        // The last byte needed is at i + extra, so a sequence cut off by the end is refused before
        // the loop reads past it.
        if (valid && i + extra >= text.size()) {
            valid = false;
        }
        for (std::size_t k = 1; valid && k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80) {
                valid = false;
            } else {
                c = (c << 6) | (cont & 0x3F);
            }
        }
        // Refuses overlong forms: E0 80 AF decodes to 0x2F, below 0x800. Two bytes need no
        // minimum, as leads from C2 already give at least 0x80.
        const char32_t minimum = extra == 3 ? 0x10000 : extra == 2 ? 0x800 : 0;
        if (!valid || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += u'\uFFFD';
            // Skips only one byte, so that a good character after a broken lead is kept: E2 41
            // gives U+FFFD, then "A".
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += extra + 1;
    }
    return out;
}

} // namespace platform
