#pragma once

// Turning fuzz bytes into window texts, and reporting a broken property.

#include "platform/text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

// Any sequence of UTF-16 code units, lone surrogates included: what a box
// could hold. A trailing odd byte is dropped.
inline std::u16string CodeUnits(const std::uint8_t *data, std::size_t size)
{
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    }
    return text;
}

// What a person types: ASCII bytes stand for themselves, the others for the
// full-width forms an input method gives, plus a character outside the
// basic plane and a lone surrogate. Random code units almost never spell a
// number in range; this way short inputs do.
inline std::u16string Typed(const std::uint8_t *data, std::size_t size)
{
    static constexpr char16_t kWide[] = u"０１２３４５６７８９．－＋，　ｅＥＨ＆\U0001F3E0\xD800";
    constexpr std::size_t kWideCount = sizeof kWide / sizeof kWide[0] - 1;
    std::u16string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += data[i] < 0x80 ? static_cast<char16_t>(data[i]) : kWide[(data[i] - 0x80) % kWideCount];
    }
    return text;
}

// Both forms of the text, so that a crash report can be read.
inline void Print(const char *label, const std::u16string &text)
{
    std::fprintf(stderr, "%s: \"%s\" [", label, platform::ToUtf8(text).c_str());
    for (const char16_t c : text) {
        std::fprintf(stderr, " %04X", static_cast<unsigned>(c));
    }
    std::fprintf(stderr, " ]\n");
}

// Digits with a comma at every fourth place from the right, an optional
// "-", no leading zero and never "-0".
inline bool IsGrouped(const std::u16string &text)
{
    const bool negative = !text.empty() && text[0] == u'-';
    const std::u16string body = text.substr(negative ? 1 : 0);
    if (body.empty() || body.size() % 4 == 0 || (body[0] == u'0' && body.size() > 1)) {
        return false;
    }
    for (std::size_t i = 0; i < body.size(); ++i) {
        const bool commaPlace = (body.size() - i) % 4 == 0;
        if (commaPlace ? body[i] != u',' : !(body[i] >= u'0' && body[i] <= u'9')) {
            return false;
        }
    }
    return !(negative && body == u"0");
}

[[noreturn]] inline void Fail(const char *property)
{
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

} // namespace fuzz
