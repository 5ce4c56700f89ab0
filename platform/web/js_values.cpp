/*
 * Copies a JavaScript array of strings into a vector, and turns an optional text into a JavaScript
 * string or null.
 */
#include "platform/web/js_values.h"

namespace platform::web {

std::vector<std::u16string> TextsOf(const emscripten::val &array)
{
    const auto count = array["length"].as<unsigned>();
    std::vector<std::u16string> texts;
    texts.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        texts.push_back(array[i].as<std::u16string>());
    }
    return texts;
}

emscripten::val TextOrNull(const std::optional<std::u16string> &text)
{
    // An empty text stays a string.
    return text ? emscripten::val(*text) : emscripten::val::null();
}

} // namespace platform::web
