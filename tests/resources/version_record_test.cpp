// Reads the version record and the icon out of velkar.rc as the MinGW
// resource compiler built it (the version_record_compile test), byte by byte.

#include "tests/resources/res_file.h"

#include "platform/text.h"
#include "resources/product.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using resources::test::Dword;
using resources::test::ResEntry;
using resources::test::VersionNode;
using resources::test::Word;

// The predefined ordinals for an icon image, an icon group and a version record, compared with
// ResEntry::typeId. Types named by a string hold -1 there and match none of them.
constexpr int kRtIcon = 3;
constexpr int kRtGroupIcon = 14;
constexpr int kRtVersion = 16;

std::vector<std::uint8_t> ReadBytes(const char *path)
{
    // Binary mode, since every offset counts raw bytes. A missing file gives an empty vector,
    // which SetUp turns into a failure with the path.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string U8(const std::u16string &text)
{
    return platform::ToUtf8(text);
}

// Loads the compiled resource file afresh for each test. A fatal failure in SetUp keeps the test's
// body from running, so the bodies can take the entries as fully read.
class VersionRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        bytes = ReadBytes(VELKAR_RES_FILE);
        // Needed on its own, because ReadResFile accepts empty input without an error.
        ASSERT_FALSE(bytes.empty()) << VELKAR_RES_FILE << " is missing or empty";
        const auto file = resources::test::ReadResFile(bytes);
        ASSERT_EQ("", file.error);
        entries = file.entries;
    }

    // The pointers lead into `entries` and hold as long as that vector is not changed. Nothing
    // changes it after SetUp.
    std::vector<const ResEntry *> OfType(int type) const
    {
        std::vector<const ResEntry *> found;
        for (const ResEntry &entry : entries) {
            if (entry.typeId == type) {
                found.push_back(&entry);
            }
        }
        return found;
    }

    // Returns a copy of the tree, as the parsed record is local. It cannot use ASSERT because it
    // returns a value, so with no record it gives an empty node, on which the callers' own
    // assertions fail.
    VersionNode Version() const
    {
        const auto found = OfType(kRtVersion);
        EXPECT_EQ(1u, found.size()) << "version records";
        if (found.empty()) {
            return {};
        }
        const auto info = resources::test::ReadVersionInfo(found[0]->data);
        EXPECT_EQ("", info.error);
        return info.root;
    }

    std::vector<std::uint8_t> bytes;
    std::vector<ResEntry> entries;
};

TEST_F(VersionRecord, FixedInfoNamesVersionOneOfAnApplication)
{
    const auto found = OfType(kRtVersion);
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(1, found[0]->nameId) << "VS_VERSION_INFO is resource 1";
    EXPECT_EQ(0x0411, found[0]->language) << "Japanese";

    const VersionNode root = Version();
    EXPECT_EQ(u"VS_VERSION_INFO", root.key);
    // VS_FIXEDFILEINFO is 13 dwords. The check is fatal because the offsets read below, up to 36,
    // depend on it.
    ASSERT_EQ(52u, root.value.size()) << "VS_FIXEDFILEINFO";
    const std::vector<std::uint8_t> &fixed = root.value;
    EXPECT_EQ(0xFEEF04BDu, Dword(fixed, 0)) << "signature";
    EXPECT_EQ(0x00010000u, Dword(fixed, 4)) << "structure version";
    // Major and minor in the high dword, build and revision in the low.
    constexpr std::uint32_t kNumbers[] = {VELKAR_VERSION_NUMBERS};
    const std::uint32_t high = kNumbers[0] << 16 | kNumbers[1];
    const std::uint32_t low = kNumbers[2] << 16 | kNumbers[3];
    EXPECT_EQ(high, Dword(fixed, 8)) << "file version, high";
    EXPECT_EQ(low, Dword(fixed, 12)) << "file version, low";
    EXPECT_EQ(high, Dword(fixed, 16)) << "product version, high";
    EXPECT_EQ(low, Dword(fixed, 20)) << "product version, low";
    // The dword at 24 is the mask that says which bits of the flags at 28 are valid, so only flags
    // set in both count.
    EXPECT_EQ(0u, Dword(fixed, 28) & Dword(fixed, 24)) << "no debug, pre-release or patched flag";
    EXPECT_EQ(1u, Dword(fixed, 36)) << "file type VFT_APP";
}

TEST_F(VersionRecord, OneJapaneseUnicodeStringTableWithTheFiveNames)
{
    const VersionNode root = Version();
    const VersionNode *strings = root.Child(u"StringFileInfo");
    ASSERT_NE(nullptr, strings);
    // Exactly one table is required, and the check is fatal because children[0] is read next.
    ASSERT_EQ(1u, strings->children.size()) << "string tables";
    const VersionNode &table = strings->children[0];
    // Language 0411 and code page 04B0 (1200, UTF-16); readers accept either case.
    std::u16string key = table.key;
    // Only a to f are raised, so 041104b0 and 041104B0 compare equal and any other difference
    // still shows.
    for (char16_t &c : key) {
        c = (c >= u'a' && c <= u'f') ? static_cast<char16_t>(c - u'a' + u'A') : c;
    }
    EXPECT_EQ(u"041104B0", key) << U8(table.key);

    std::map<std::string, std::string> values;
    // The map drops the order in which the strings are stored, so that order is free. Comparing
    // whole maps then makes an extra string fail just as a missing one does.
    for (const VersionNode &value : table.children) {
        EXPECT_EQ(1, value.type) << U8(value.key) << " is not text";
        values[U8(value.key)] = U8(value.Text());
    }
    const std::string version = U8(resources::kVersion);
    const std::string program = resources::kProgram;
    const std::map<std::string, std::string> expected = {
        {"ProductName", U8(resources::kProductName)},
        {"FileVersion", version},
        {"ProductVersion", version},
        {"InternalName", program},
        {"OriginalFilename", program + ".exe"},
    };
    EXPECT_EQ(expected, values);
}

TEST_F(VersionRecord, TranslationIsJapaneseInUtf16)
{
    const VersionNode root = Version();
    const VersionNode *vars = root.Child(u"VarFileInfo");
    ASSERT_NE(nullptr, vars);
    const VersionNode *translation = vars->Child(u"Translation");
    ASSERT_NE(nullptr, translation);
    // One pair is two words, the language and then the code page. 1200 is 0x04B0, so the pair
    // agrees with the string table's key 041104B0.
    ASSERT_EQ(4u, translation->value.size()) << "one language and code page pair";
    EXPECT_EQ(0x0411, Word(translation->value, 0));
    EXPECT_EQ(1200, Word(translation->value, 2));
}

TEST_F(VersionRecord, IconIsTheGeneratedOne)
{
    const auto groups = OfType(kRtGroupIcon);
    ASSERT_EQ(1u, groups.size()) << "icon groups";
    // Qt gives a window with no icon of its own the group named IDI_ICON1.
    EXPECT_EQ(u"IDI_ICON1", groups[0]->name);

    const std::vector<std::uint8_t> &group = groups[0]->data;
    // A group entry takes 14 bytes where the .ico's takes 16: it ends in a 2-byte resource id
    // instead of a 4-byte file offset. The fields before that have the same places in both.
    ASSERT_EQ(6u + 14u, group.size()) << "GRPICONDIR with one entry";
    EXPECT_EQ(1, Word(group, 2)) << "icon";
    EXPECT_EQ(1, Word(group, 4)) << "images";
    EXPECT_EQ(32, group[6]) << "width";
    EXPECT_EQ(32, group[7]) << "height";
    EXPECT_EQ(16, group[8]) << "colours";
    EXPECT_EQ(4, Word(group, 12)) << "bits per pixel";
    // The id is the entry's last field, at 6 + 12, and leads to the separate resource that holds
    // the pixels.
    const int imageId = Word(group, 18);

    // The image itself is the one in the generated .ico, byte for byte.
    const std::vector<std::uint8_t> ico = ReadBytes(VELKAR_ICON_ICO);
    ASSERT_GE(ico.size(), 22u);
    // The dword at 18 is the image's offset in the .ico. Taking everything from there to the end
    // is right only for a file with one image.
    const std::vector<std::uint8_t> image(ico.begin() + Dword(ico, 18), ico.end());
    const ResEntry *icon = nullptr;
    for (const ResEntry *entry : OfType(kRtIcon)) {
        // Matched by id and not by position, because the group refers to its image only by that
        // number.
        icon = entry->nameId == imageId ? entry : icon;
    }
    ASSERT_NE(nullptr, icon) << "no icon image " << imageId;
    EXPECT_EQ(Dword(group, 14), icon->data.size()) << "size named in the group";
    EXPECT_TRUE(image == icon->data);
}

// Without this the checks above could pass on a record read halfway.
TEST_F(VersionRecord, ReaderRefusesCutData)
{
    const auto found = OfType(kRtVersion);
    ASSERT_EQ(1u, found.size());
    const std::span<const std::uint8_t> record = found[0]->data;
    // The outermost block still claims the full length, so half the bytes must be refused at its
    // header.
    EXPECT_NE("", resources::test::ReadVersionInfo(record.first(record.size() / 2)).error);

    const std::span<const std::uint8_t> file = bytes;
    // At most 3 bytes of padding can follow the last entry, so cutting 5 reaches into the entry
    // itself.
    EXPECT_NE("", resources::test::ReadResFile(file.first(file.size() - 5)).error);
}

} // namespace
