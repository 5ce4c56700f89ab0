/*
 * Checks the icon from its text source to the files drawn from it. The source is parsed into a
 * grid of colour indexes, and that grid is the reference for every picture: each PNG must be the
 * grid enlarged by a whole factor, and the .ico must decode to it at its own size. The parser's
 * tests use short literal texts, while the others read files whose paths come from build macros.
 * The .ico is read twice, once as raw header bytes and once through Qt.
 */
#include "resources/icon_grid.h"
#include "resources/product.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using resources::IconGrid;

// The standard 16-colour palette in the Windows order, which is also the order
// of a 4-bit bitmap's colour table.
constexpr std::array<std::uint32_t, 16> kStandardPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
enum Colour { DarkRed = 1, DarkGreen = 2, LightGrey = 7, DarkGrey = 8, Red = 9, Yellow = 11, White = 15 };

std::string ReadText(const char *path)
{
    // Binary mode keeps line ends and every byte of the .ico as stored, which the fixed offsets
    // below depend on. A file that cannot be opened gives an empty string, so callers must check
    // what they get.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

IconGrid SourceGrid()
{
    const auto [grid, error] = resources::ParseIconGrid(ReadText(VELKAR_ICON_SOURCE));
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    // A grid is returned even after a parse error, with the failure already recorded.
    EXPECT_EQ("", error);
    return grid;
}

QRgb Expected(const IconGrid &grid, int x, int y)
{
    // The transparent marker must be ruled out before the index is used on the palette. Palette
    // entries hold only RRGGBB, so the opaque alpha is added here: 0x800000 becomes 0xFF800000.
    const int index = grid.At(x, y);
    return index == IconGrid::kTransparent ? 0u : 0xFF000000u | grid.palette[static_cast<std::size_t>(index)];
}

// Every pixel of `image` is the grid's pixel under it, `factor` times larger.
void ExpectGridPixels(const IconGrid &grid, const QImage &image, int factor)
{
    // Equal sizes keep x / factor and y / factor inside the grid in the loop below. A mismatch
    // leaves only this function, and the calling test goes on.
    ASSERT_EQ(QSize(grid.width * factor, grid.height * factor), image.size());
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int wrong = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            // Integer division maps a block of factor by factor pixels to one grid cell: with
            // factor 2, columns 0 and 1 read grid column 0, and columns 2 and 3 read column 1.
            const QRgb expected = Expected(grid, x / factor, y / factor);
            const QRgb actual = argb.pixel(x, y);
            // Fully transparent pixels may keep any colour.
            const bool same = qAlpha(expected) == 0 ? qAlpha(actual) == 0 : actual == expected;
            // Every mismatch is counted, but only the first five are printed, so a wholly wrong
            // picture does not flood the log. The total is reported after the loop.
            if (!same && ++wrong <= 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << actual << " instead of " << expected;
            }
        }
    }
    EXPECT_EQ(0, wrong) << "wrong pixels";
}

struct ParseCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char *name;
    const char *text;
    const char *error; // expected start of the message
};

class ParseIconGridErrors : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseIconGridErrors, NamesTheLine)
{
    const auto result = resources::ParseIconGrid(GetParam().text);
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // rest of the message free. A parse that succeeds has an empty error and fails here too.
    EXPECT_EQ(0u, result.error.rfind(GetParam().error, 0)) << result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ParseIconGridErrors,
    ::testing::Values(ParseCase{"RaggedRow", "colour 0 000000\n00\n0\n", "line 3: row is 1 pixels wide"},
                      ParseCase{"UndefinedColour", "colour 0 000000\n01\n", "line 2: pixel '1'"},
                      ParseCase{"ColourTwice", "colour 0 000000\ncolour 0 ffffff\n0\n", "line 2: colour 0 is defined"},
                      ParseCase{"BadRgb", "colour 0 00000g\n0\n", "line 1: a colour's value"},
                      ParseCase{"ShortRgb", "colour 0 fff\n0\n", "line 1: a colour's value"},
                      ParseCase{"IndexNotHex", "colour g 000000\n", "line 1: a colour's index"},
                      ParseCase{"ColourAfterRows", "colour 0 000000\n0\ncolour 1 ffffff\n",
                                "line 3: colours must come before"},
                      ParseCase{"NoRows", "# only a comment\ncolour 0 000000\n", "line 2: no pixel rows"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ParseIconGrid, ReadsIndicesTransparencyAndWindowsLineEnds)
{
    // One text covers several allowances: a comment, CRLF ends, a blank line, a word after a
    // colour's value, hex digits in either case, and a last row without a line end.
    const auto [grid, error] = resources::ParseIconGrid("# two rows\r\ncolour 0 000000\r\ncolour A FfFfFf white\r\n"
                                                        "\r\n0a.\r\n.A0");
    ASSERT_EQ("", error);
    EXPECT_EQ(3, grid.width);
    EXPECT_EQ(2, grid.height);
    EXPECT_EQ(0xFFFFFFu, grid.palette[10]);
    // Pixels are stored row by row from the top. "0a." gives 0, 10 and transparent, and ".A0"
    // gives the same three in reverse.
    EXPECT_EQ((std::vector<int>{0, 10, IconGrid::kTransparent, IconGrid::kTransparent, 10, 0}), grid.pixels);
}

TEST(IconSource, IsThirtyTwoSquareInTheStandardPalette)
{
    const IconGrid grid = SourceGrid();
    EXPECT_EQ(32, grid.width);
    EXPECT_EQ(32, grid.height);
    for (std::size_t i = 0; i < kStandardPalette.size(); ++i) {
        EXPECT_TRUE(grid.defined[i]) << "colour " << i;
        EXPECT_EQ(kStandardPalette[i], grid.palette[i]) << "colour " << i;
    }
}

// The house as described: red and dark-red roof above a white front, a lit
// dormer in the roof, lit windows on both sides of the front, shrubs at both
// edges below.
TEST(IconSource, DrawsTheHouse)
{
    const IconGrid grid = SourceGrid();
    ASSERT_EQ(32, grid.width);
    // Counts pixels of one colour in columns x0 to x1 and rows y0 to y1, with both upper bounds
    // excluded.
    auto count = [&](int colour, int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += grid.At(x, y) == colour;
            }
        }
        return n;
    };
    int front = 0; // first row with white in it
    // The first row with white splits the picture into roof, rows 0 to front - 1, and front, rows
    // front to 31. With no white at all the scan ends at 32 and the assertion below stops the
    // test.
    while (front < 32 && count(White, 0, 32, front, front + 1) == 0) {
        ++front;
    }
    ASSERT_LT(front, 32);
    EXPECT_GT(count(Red, 0, 32, 0, front), 0) << "roof";
    EXPECT_GT(count(DarkRed, 0, 32, 0, front), 0) << "roof";
    EXPECT_GT(count(Yellow, 0, 32, 0, front), 0) << "dormer";
    EXPECT_GT(count(Yellow, 0, 16, front, 32), 0) << "left window";
    EXPECT_GT(count(Yellow, 16, 32, front, 32), 0) << "right window";
    EXPECT_GT(count(DarkGrey, 0, 32, front, 32) + count(LightGrey, 0, 32, front, 32), 0) << "window frames";
    EXPECT_GT(count(DarkGreen, 0, 8, 16, 32), 0) << "left shrub";
    EXPECT_GT(count(DarkGreen, 24, 32, 16, 32), 0) << "right shrub";
}

class IconPng : public ::testing::TestWithParam<resources::IconFile> {};

TEST_P(IconPng, IsTheGridScaledByWholePixels)
{
    const resources::IconFile file = GetParam();
    // The resource is the drawn file of the same name.
    const QString path = QStringLiteral(VELKAR_ICON_DIR "/") + QFileInfo(QString(file.resource)).fileName();
    const QImage image(path);
    ASSERT_FALSE(image.isNull()) << path.toStdString();
    EXPECT_EQ(QSize(file.size, file.size), image.size());
    // A size that is not a multiple of 32 fails as well: 48 / 32 gives factor 1, and the 32 by 32
    // picture expected for it does not match the image's size.
    ExpectGridPixels(SourceGrid(), image, file.size / 32);

    // The copy built into the program is the same picture.
    const QImage embedded(file.resource);
    // Both sides are brought to one format, so a different storage format alone is no difference.
    // A resource that is not found loads as a null image and compares unequal.
    EXPECT_TRUE(embedded.convertToFormat(QImage::Format_ARGB32) == image.convertToFormat(QImage::Format_ARGB32));
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconPng, ::testing::ValuesIn(resources::kIconFiles),
                         [](const auto &info) { return std::to_string(info.param.size); });

TEST(IconIco, IsOneFourBitImageInTheStandardPalette)
{
    const std::string ico = ReadText(VELKAR_ICON_ICO);
    // A 6-byte directory, one 16-byte entry, a 40-byte header and 16 colours of 4 bytes: 126
    // bytes. The readers below do no bounds check and rely on this one.
    ASSERT_GE(ico.size(), 22u + 40u + 64u);
    // char may be signed, so without the cast a byte such as 0xFF would turn negative and spoil
    // the words built from it.
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(ico[at]); };
    const auto word = [&](std::size_t at) { return static_cast<unsigned>(byte(at) | byte(at + 1) << 8); };
    const auto dword = [&](std::size_t at) { return word(at) | word(at + 2) << 16; };

    EXPECT_EQ(0u, word(0));
    EXPECT_EQ(1u, word(2)) << "icon, not cursor";
    EXPECT_EQ(1u, word(4)) << "images";
    EXPECT_EQ(32, byte(6));
    EXPECT_EQ(32, byte(7));
    EXPECT_EQ(16, byte(8)) << "colours";
    EXPECT_EQ(4u, word(12)) << "bits per pixel";
    const std::size_t offset = dword(18);
    // With a single image, its data must run exactly to the end of the file.
    EXPECT_EQ(ico.size(), offset + dword(14)) << "image size and place";
    // Fatal, because the header and palette reads below stay within the 126 bytes checked above
    // only if the image starts at 22.
    ASSERT_EQ(22u, offset);

    EXPECT_EQ(40u, dword(offset)) << "BITMAPINFOHEADER";
    EXPECT_EQ(32u, dword(offset + 4));
    EXPECT_EQ(64u, dword(offset + 8)) << "colour rows and mask rows";
    EXPECT_EQ(4u, word(offset + 14)) << "bits per pixel";
    EXPECT_EQ(0u, dword(offset + 16)) << "uncompressed";
    for (std::size_t i = 0; i < 16; ++i) {
        const std::size_t at = offset + 40 + i * 4; // blue, green, red, 0
        // Blue is stored first, so dark red 0x800000 lies in the file as 00 00 80 00 and has to be
        // put together from its third byte down.
        EXPECT_EQ(kStandardPalette[i], static_cast<std::uint32_t>(byte(at + 2) << 16 | byte(at + 1) << 8 | byte(at)))
            << "colour " << i;
    }
}

TEST(IconIco, DecodesToTheGridWithItsTransparency)
{
    // Qt's own .ico reader, so that the check does not share our writer's
    // idea of row order, nibble order or mask bits.
    const QImage image(QStringLiteral(VELKAR_ICON_ICO), "ICO");
    ASSERT_FALSE(image.isNull()) << "Qt cannot read " << VELKAR_ICON_ICO;
    ExpectGridPixels(SourceGrid(), image, 1);
}

} // namespace
