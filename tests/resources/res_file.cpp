/*
 * Turns the bytes of a compiled resource file into entries, and the data of a version entry into a
 * tree of blocks. ReadResFile walks the entries in file order and copies out each one's data, and
 * ReadVersionInfo takes such data and descends through it with the recursive ReadNode. Both check
 * each claimed length against the bytes at hand before using it, and report trouble in an error
 * string next to whatever was read up to then. Word and Dword check nothing themselves, so the
 * range test has to come before each call.
 */
#include "tests/resources/res_file.h"

namespace resources::test {

namespace {

// Rounds an offset up to a multiple of 4: 30 becomes 32, and 32 stays. Offsets must be counted
// from the start of the file or record, since that is what the padding is relative to.
std::size_t Align4(std::size_t at)
{
    return (at + 3) & ~std::size_t{3};
}

// A resource type or name: 0xFFFF then an ordinal, or a NUL-terminated string.
bool ReadId(std::span<const std::uint8_t> bytes, std::size_t &at, std::size_t end, int &id, std::u16string &name)
{
    // Success leaves `at` just past what was read. An ordinal sets only id and a string only name,
    // so the caller's -1 survives for a named resource.
    if (at + 2 > end) {
        return false;
    }
    if (Word(bytes, at) == 0xFFFF) {
        if (at + 4 > end) {
            return false;
        }
        id = Word(bytes, at + 2);
        at += 4;
        return true;
    }
    for (; at + 2 <= end; at += 2) {
        const char16_t c = Word(bytes, at);
        if (c == 0) {
            at += 2;
            return true;
        }
        name += c;
    }
    return false;
}

// Reads one block and, through itself, all blocks nested in it. `end` receives the block's end
// without padding, and a failure leaves the node partly filled.
bool ReadNode(std::span<const std::uint8_t> bytes, std::size_t at, VersionNode &node, std::size_t &end,
              std::string &error)
{
    if (at + 6 > bytes.size()) {
        error = "block header cut short at byte " + std::to_string(at);
        return false;
    }
    const std::uint16_t length = Word(bytes, at);
    const std::uint16_t valueLength = Word(bytes, at + 2);
    node.type = Word(bytes, at + 4);
    end = at + length;
    // The length counts from the block's own start, header included. Refusing less than 6 also
    // keeps the loop over children moving: a child of length 0 would leave pos where it was.
    if (length < 6 || end > bytes.size()) {
        error = "block at byte " + std::to_string(at) + " claims " + std::to_string(length) + " bytes";
        return false;
    }
    std::size_t pos = at + 6;
    for (;;) {
        if (pos + 2 > end) {
            error = "key of the block at byte " + std::to_string(at) + " is not terminated";
            return false;
        }
        const char16_t c = Word(bytes, pos);
        pos += 2;
        if (c == 0) {
            break;
        }
        node.key += c;
    }
    // The value starts on a 4-byte boundary. For a block at 0 with the key "Translation", 6 header
    // bytes and 12 characters of 2 bytes end at 30, so the value starts at 32.
    pos = Align4(pos);
    // A text value counts characters, a binary one bytes.
    const std::size_t valueBytes = node.type == 1 ? std::size_t{valueLength} * 2 : valueLength;
    if (pos + valueBytes > end) {
        error = "value of \"" + std::string(node.key.begin(), node.key.end()) + "\" runs past its block";
        return false;
    }
    node.value.assign(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                      bytes.begin() + static_cast<std::ptrdiff_t>(pos + valueBytes));
    pos = Align4(pos + valueBytes);
    while (pos < end) {
        VersionNode child;
        std::size_t childEnd = 0;
        // Cutting the span at this block's end stops a child from reaching beyond its parent. The
        // span still begins at the record's start, so offsets and their alignment stay valid at
        // every depth.
        if (!ReadNode(bytes.first(end), pos, child, childEnd, error)) {
            return false;
        }
        node.children.push_back(std::move(child));
        pos = Align4(childEnd);
    }
    return true;
}

} // namespace

std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at)
{
    // Needs at + 1 to be inside the span. The low byte comes first: BD 04 reads as 0x04BD.
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t Dword(std::span<const std::uint8_t> bytes, std::size_t at)
{
    // Widened before the shift, since a word of 0x8000 or more would otherwise be shifted into the
    // sign bit of an int.
    return Word(bytes, at) | static_cast<std::uint32_t>(Word(bytes, at + 2)) << 16;
}

// Entries read before an error stay in the result, so callers must look at error first. Empty
// input gives no entries and no error.
ResFile ReadResFile(std::span<const std::uint8_t> bytes)
{
    ResFile file;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (at + 8 > bytes.size()) {
            file.error = "entry header cut short at byte " + std::to_string(at);
            return file;
        }
        const std::uint32_t dataSize = Dword(bytes, at);
        const std::uint32_t headerSize = Dword(bytes, at + 4);
        const std::size_t headerEnd = at + headerSize;
        // The order matters: headerEnd is known to be within the file before it is subtracted, so
        // the difference cannot wrap, and dataSize is compared without adding it to anything.
        if (headerSize < 8 || headerEnd > bytes.size() || dataSize > bytes.size() - headerEnd) {
            file.error = "entry at byte " + std::to_string(at) + " runs past the end of the file";
            return file;
        }
        ResEntry entry;
        std::size_t pos = at + 8;
        if (!ReadId(bytes, pos, headerEnd, entry.typeId, entry.typeName) ||
            !ReadId(bytes, pos, headerEnd, entry.nameId, entry.name)) {
            file.error = "entry at byte " + std::to_string(at) + " has a broken type or name";
            return file;
        }
        // Padding follows the name but not the type. With two ordinals the name ends 16 bytes into
        // the entry, and the 16 bytes of fixed fields bring the header to 32.
        pos = Align4(pos);
        // DataVersion (4), MemoryFlags (2), LanguageId (2), Version (4), Characteristics (4)
        if (pos + 16 > headerEnd) {
            file.error = "entry at byte " + std::to_string(at) + " has a short header";
            return file;
        }
        entry.language = Word(bytes, pos + 6);
        entry.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(headerEnd),
                          bytes.begin() + static_cast<std::ptrdiff_t>(headerEnd + dataSize));
        file.entries.push_back(std::move(entry));
        // Entries start on 4-byte boundaries. If the last one has no padding, `at` lands past the
        // end and the loop simply stops.
        at = Align4(headerEnd + dataSize);
    }
    return file;
}

const VersionNode *VersionNode::Child(std::u16string_view childKey) const
{
    for (const VersionNode &child : children) {
        if (child.key == childKey) {
            return &child;
        }
    }
    return nullptr;
}

std::u16string VersionNode::Text() const
{
    std::u16string text;
    // Stops before a lone last byte, and at the end of the value if there is no NUL. Writing at +
    // 1 on the left avoids size() - 1, which would wrap for an empty value.
    for (std::size_t at = 0; at + 1 < value.size(); at += 2) {
        const char16_t c = Word(value, at);
        if (c == 0) {
            break;
        }
        text += c;
    }
    return text;
}

VersionInfo ReadVersionInfo(std::span<const std::uint8_t> bytes)
{
    VersionInfo info;
    std::size_t end = 0;
    // ReadNode's own error is kept, because the second test runs only after success. Padding is
    // allowed for: a block ending at 90 fits a record of 92 bytes, but not one of 96.
    if (ReadNode(bytes, 0, info.root, end, info.error) && Align4(end) < bytes.size()) {
        info.error = "bytes left after the record";
    }
    return info;
}

} // namespace resources::test
