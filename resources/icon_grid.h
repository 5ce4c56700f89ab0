#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace resources {

// A small picture in palette indices, as drawn in resources/icon/*.txt.
struct IconGrid {
    static constexpr int kTransparent = -1;

    int width = 0;
    int height = 0;
    // 0xRRGGBB for each 4-bit index; indices the file does not list stay 0.
    std::array<std::uint32_t, 16> palette{};
    std::array<bool, 16> defined{};
    // Row by row from the top; each value is a palette index or kTransparent.
    std::vector<int> pixels;

    int At(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

struct IconGridResult {
    IconGrid grid;
    std::string error; // empty on success, else "line N: what is wrong"
};

// Reads the text form: "#" lines and blank lines are skipped; a line
// "colour <hex digit> <RRGGBB> [name]" defines that index; every other line is
// one row of pixels, one character each, a defined hex digit or "." for
// transparent. All rows must be equally long and there must be at least one.
IconGridResult ParseIconGrid(std::string_view text);

} // namespace resources
