#pragma once

// Our values as plain JavaScript values and back. embind hands a text over
// as a string both ways, but a plain array neither way: arrays are made and
// read here, so that a page or Node sees nothing but its own kinds of value.

#include <emscripten/val.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::web {

// The strings of a JavaScript array that holds nothing else (its caller has
// checked that).
std::vector<std::u16string> TextsOf(const emscripten::val &array);

// A JavaScript array of these values, in order.
template <typename Range> emscripten::val ArrayOf(const Range &values)
{
    emscripten::val array = emscripten::val::array();
    unsigned index = 0;
    for (const auto &value : values) {
        array.set(index++, value);
    }
    return array;
}

// The text, or null.
emscripten::val TextOrNull(const std::optional<std::u16string> &text);

} // namespace platform::web
