#include "cli/terminal_text.h"

#include "platform/text.h"

#include <algorithm>
#include <cstdint>

namespace cli {
namespace {

// The length of the valid UTF-8 sequence at the start of `text` and its
// code point; 0 when it is not one (overlong, a surrogate, beyond U+10FFFF,
// cut short).
std::size_t Utf8Sequence(std::string_view text, char32_t &point)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1FU;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0FU;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07U;
        least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0U) != 0x80U) {
            return 0;
        }
        point = (point << 6U) | (byte(i) & 0x3FU);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return 0;
    }
    return length;
}

std::string Escape(char32_t point)
{
    switch (point) {
    case U'\t':
        return "\\t";
    case U'\n':
        return "\\n";
    case U'\r':
        return "\\r";
    default:
        break;
    }
    constexpr std::string_view kHex = "0123456789abcdef";
    // Controls are all below U+00A0: two hex digits.
    return {'\\', 'x', kHex[(point >> 4U) & 0xFU], kHex[point & 0xFU]};
}

} // namespace

std::size_t DisplayWidth(std::string_view text)
{
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return text.size(); // the figures of a table, most of what is measured
    }
    std::size_t width = 0;
    for (const char16_t c : platform::FromUtf8(text)) {
        if (c >= 0xDC00 && c <= 0xDFFF) {
            continue; // the second half of a surrogate pair: counted with the first
        }
        width += c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) ? 1 : 2;
    }
    return width;
}

std::string AlignLeft(std::string_view text, std::size_t width)
{
    const std::size_t used = DisplayWidth(text);
    return std::string(text) + std::string(used < width ? width - used : 0, ' ');
}

std::string Printable(std::string_view text)
{
    std::string printable;
    printable.reserve(text.size());
    while (!text.empty()) {
        char32_t point = 0;
        const std::size_t length = Utf8Sequence(text, point);
        if (length == 0) {
            printable += "\xEF\xBF\xBD"; // U+FFFD for the one byte that starts no valid sequence
            text.remove_prefix(1);
            continue;
        }
        if (point < 0x20 || (point >= 0x7F && point <= 0x9F)) {
            printable += Escape(point);
        } else {
            printable.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return printable;
}

std::string Quoted(std::string_view text)
{
    return "「" + Printable(text) + "」";
}

} // namespace cli
