#include "resources/ico_file.h"

namespace resources {

namespace {

void Put16(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Bitmap rows are padded to whole 32-bit words.
std::uint32_t RowBytes(int width, int bitsPerPixel)
{
    return static_cast<std::uint32_t>((width * bitsPerPixel + 31) / 32 * 4);
}

} // namespace

std::vector<std::uint8_t> IcoBytes(const IconGrid &grid)
{
    constexpr std::uint32_t kDirectorySize = 6 + 16;
    constexpr std::uint32_t kInfoHeaderSize = 40;
    constexpr std::uint32_t kPaletteSize = 16 * 4;
    const std::uint32_t colourRow = RowBytes(grid.width, 4);
    const std::uint32_t maskRow = RowBytes(grid.width, 1);
    const auto height = static_cast<std::uint32_t>(grid.height);
    const std::uint32_t pixelBytes = (colourRow + maskRow) * height;
    const std::uint32_t imageSize = kInfoHeaderSize + kPaletteSize + pixelBytes;

    std::vector<std::uint8_t> out;
    out.reserve(kDirectorySize + imageSize);

    // ICONDIR and its one ICONDIRENTRY; 256 is written as 0.
    Put16(out, 0);
    Put16(out, 1); // icon, not cursor
    Put16(out, 1);
    out.push_back(static_cast<std::uint8_t>(grid.width));
    out.push_back(static_cast<std::uint8_t>(grid.height));
    out.push_back(16); // colours in the palette
    out.push_back(0);
    Put16(out, 1); // planes
    Put16(out, 4); // bits per pixel
    Put32(out, imageSize);
    Put32(out, kDirectorySize);

    // BITMAPINFOHEADER: the height counts the colour rows and the mask rows.
    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<std::uint32_t>(grid.width));
    Put32(out, height * 2);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0); // no compression
    Put32(out, pixelBytes);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0); // all 16 colours are used
    Put32(out, 0);

    for (const std::uint32_t rgb : grid.palette) {
        out.push_back(static_cast<std::uint8_t>(rgb));       // blue
        out.push_back(static_cast<std::uint8_t>(rgb >> 8));  // green
        out.push_back(static_cast<std::uint8_t>(rgb >> 16)); // red
        out.push_back(0);
    }

    // Both bitmaps run from the bottom row up, leftmost pixel in the high bits.
    for (int y = grid.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(colourRow, 0);
        for (int x = 0; x < grid.width; ++x) {
            const int index = grid.At(x, y);
            const auto nibble = static_cast<std::uint8_t>(index == IconGrid::kTransparent ? 0 : index);
            row[static_cast<std::size_t>(x / 2)] |= (x % 2 == 0) ? static_cast<std::uint8_t>(nibble << 4) : nibble;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = grid.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        for (int x = 0; x < grid.width; ++x) {
            if (grid.At(x, y) == IconGrid::kTransparent) {
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace resources
