/*
 * Reads a text drawing line by line into a palette and a grid of palette indices. Blank lines and
 * lines that start with '#' are skipped, lines whose first word is "colour" fill the palette, and
 * the rest are pixel rows. Colours come first because each pixel is checked against those already
 * defined. The first error ends the parse.
 */
#include "resources/icon_grid.h"

#include <charconv>

namespace resources {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Takes the next word off the front of `rest`. An empty result means that no word was left, which
// callers see as a field of the wrong size.
std::string_view NextWord(std::string_view &rest)
{
    const auto start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    const auto end = rest.find_first_of(" \t");
    const auto word = rest.substr(0, end);
    rest.remove_prefix(word.size());
    return word;
}

IconGridResult Fail(int line, const std::string &what)
{
    // Starts from a fresh result, so the half-read grid is not returned with the error.
    IconGridResult result;
    result.error = "line " + std::to_string(line) + ": " + what;
    return result;
}

} // namespace

IconGridResult ParseIconGrid(std::string_view text)
{
    IconGridResult result;
    IconGrid &grid = result.grid;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; npos + 1 would wrap to 0 and the loop would never
        // advance.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') {
            continue;
        }

        std::string_view rest = line;
        // No valid pixel row can be taken for this keyword, since "o" is not a hex digit.
        if (NextWord(rest) == "colour") {
            if (!grid.pixels.empty()) {
                return Fail(lineNumber, "colours must come before the pixel rows");
            }
            const auto index = NextWord(rest);
            const auto rgb = NextWord(rest);
            if (index.size() != 1 || HexDigit(index[0]) < 0) {
                return Fail(lineNumber, "a colour's index must be one hex digit");
            }
            std::uint32_t value = 0;
            const auto [last, ec] = std::from_chars(rgb.data(), rgb.data() + rgb.size(), value, 16);
            // from_chars stops quietly at the first other character, as after five digits of
            // "12345G", so `last` must also have reached the end.
            if (rgb.size() != 6 || ec != std::errc{} || last != rgb.data() + rgb.size()) {
                return Fail(lineNumber, "a colour's value must be six hex digits, RRGGBB");
            }
            const auto i = static_cast<std::size_t>(HexDigit(index[0]));
            if (grid.defined[i]) {
                return Fail(lineNumber, "colour " + std::string(index) + " is defined twice");
            }
            grid.defined[i] = true;
            grid.palette[i] = value;
            continue;
        }

        if (grid.height > 0 && static_cast<int>(line.size()) != grid.width) {
            return Fail(lineNumber, "row is " + std::to_string(line.size()) + " pixels wide, the first row " +
                                        std::to_string(grid.width));
        }
        // Walks the whole line, not its words, so a space counts towards the width and is then
        // refused as a pixel.
        for (const char c : line) {
            const int index = HexDigit(c);
            if (c == '.') {
                grid.pixels.push_back(IconGrid::kTransparent);
            } else if (index >= 0 && grid.defined[static_cast<std::size_t>(index)]) {
                grid.pixels.push_back(index);
            } else {
                return Fail(lineNumber, std::string("pixel '") + c + "' is neither '.' nor a defined colour");
            }
        }
        grid.width = static_cast<int>(line.size());
        ++grid.height;
    }
    if (grid.height == 0) {
        return Fail(lineNumber, "no pixel rows");
    }
    return result;
}

} // namespace resources
