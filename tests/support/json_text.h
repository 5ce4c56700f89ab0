#pragma once

#include <cstdio>
#include <string>

namespace test_support {

// A JSON string; every code unit outside printable ASCII escaped, so that
// the reader compares code units, not what a terminal makes of them.
inline std::string Json(const std::u16string &text)
{
    std::string json = "\"";
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\') {
            json += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            json += escape;
        }
    }
    return json + "\"";
}

} // namespace test_support
