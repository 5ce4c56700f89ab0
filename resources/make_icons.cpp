// Build-time tool: turns the icon's text grid into the PNGs and the .ico.
// Usage: make_icons <grid.txt> <output folder> <base name> <size>...
// writes <base name>-<size>.png for each size and <base name>.ico.

#include "resources/ico_file.h"
#include "resources/icon_grid.h"

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int kIconSize = 32;

// Needs a square grid and a size that is a positive multiple of its width, which main checks
// first; a smaller size would make factor 0 and the divisions in the loop invalid. Returns false
// when the save fails.
bool WritePng(const resources::IconGrid &grid, int size, const std::string &path)
{
    // Whole factors of nearest neighbour only, so every pixel stays a crisp
    // block of one palette colour.
    const int factor = size / grid.width;
    QImage image(size, size, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (const std::uint32_t rgb : grid.palette) {
        colours.append(0xFF000000u | rgb);
    }
    // The palette fills indices 0 to 15, so the clear colour appended next gets index 16. Grid
    // pixels holding -1 are mapped to it.
    const int transparent = static_cast<int>(colours.size());
    colours.append(0x00000000u);
    // Must come before the pixel loop, because setPixel on an indexed image accepts only indices
    // that its colour table holds.
    image.setColorTable(colours);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // At size 64 the factor is 2, so output columns 0 and 1 read grid column 0, and 62 and
            // 63 read column 31.
            const int index = grid.At(x / factor, y / factor);
            image.setPixel(x, y, static_cast<uint>(index == resources::IconGrid::kTransparent ? transparent : index));
        }
    }
    return image.save(QString::fromStdString(path), "PNG");
}

} // namespace

// Checks the whole grid before writing anything, so a bad grid produces no files. Exit code 2
// means a bad command line, 1 a file that could not be read, accepted or written.
int main(int argc, char **argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <grid.txt> <output folder> <base name> <size>...\n", argv[0]);
        return 2;
    }
    const std::string source = argv[1];
    const std::string stem = std::string(argv[2]) + "/" + argv[3];

    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", source.c_str());
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto [grid, error] = resources::ParseIconGrid(text);
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n", source.c_str(), error.c_str());
        return 1;
    }
    if (grid.width != kIconSize || grid.height != kIconSize) {
        std::fprintf(stderr, "%s: the icon is %dx%d pixels, it must be %dx%d\n", source.c_str(), grid.width,
                     grid.height, kIconSize, kIconSize);
        return 1;
    }
    for (std::size_t i = 0; i < grid.defined.size(); ++i) {
        // The index is printed in hex to match the digit used in the grid text: 10 shows as a.
        if (!grid.defined[i]) {
            // The .ico carries the whole 16-colour palette.
            std::fprintf(stderr, "%s: colour %zx is missing\n", source.c_str(), i);
            return 1;
        }
    }

    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // Text without a leading number makes atoi return 0, which the lower bound refuses; 48
        // fails because 48 % 32 is 16.
        if (size < kIconSize || size % kIconSize != 0) {
            std::fprintf(stderr, "size %s is not a whole multiple of %d\n", argv[i], kIconSize);
            return 2;
        }
        const std::string path = stem + "-" + argv[i] + ".png";
        if (!WritePng(grid, size, path)) {
            std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
            return 1;
        }
    }

    const auto ico = resources::IcoBytes(grid);
    const std::string icoPath = stem + ".ico";
    std::ofstream out(icoPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(ico.data()), static_cast<std::streamsize>(ico.size()));
    if (!out.good()) {
        std::fprintf(stderr, "%s: cannot be written\n", icoPath.c_str());
        return 1;
    }
    return 0;
}
