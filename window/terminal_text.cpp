#include "window/terminal_text.h"

#include "platform/text.h"

#include <algorithm>

namespace window {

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

} // namespace window
