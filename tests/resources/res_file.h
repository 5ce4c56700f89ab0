#pragma once

// A reader for compiled Windows resources (.res), enough to check the version
// record and the icon by their bytes.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace resources::test {

struct ResEntry {
    int typeId = -1; // -1 when the type is named by a string
    std::u16string typeName;
    int nameId = -1; // -1 when the resource is named by a string
    std::u16string name;
    std::uint16_t language = 0;
    std::vector<std::uint8_t> data;
};

struct ResFile {
    std::vector<ResEntry> entries;
    std::string error; // empty when the whole file was read
};

// Reads every entry of a 32-bit .res file.
ResFile ReadResFile(std::span<const std::uint8_t> bytes);

// One block of a VS_VERSIONINFO tree: VS_VERSION_INFO, StringFileInfo, a
// string table, a String, VarFileInfo or a Var.
struct VersionNode {
    std::u16string key;
    std::uint16_t type = 0; // 1 text, 0 binary
    std::vector<std::uint8_t> value;
    std::vector<VersionNode> children;

    // The first child with this key, or null.
    const VersionNode *Child(std::u16string_view childKey) const;
    // A text value up to its terminating NUL.
    std::u16string Text() const;
};

struct VersionInfo {
    VersionNode root;
    std::string error; // empty when the whole record was read
};

// Reads the data of an RT_VERSION resource.
VersionInfo ReadVersionInfo(std::span<const std::uint8_t> bytes);

// Little-endian fields.
std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at);
std::uint32_t Dword(std::span<const std::uint8_t> bytes, std::size_t at);

} // namespace resources::test
