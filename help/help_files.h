#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace help {

// The compiled help collection that stands for a help file name: the name's
// stem with ".qhc", case kept ("Velkar.hlp" -> "Velkar.qhc").
std::filesystem::path CollectionName(std::string_view helpFile);

// Where a help file named without a folder is looked for, in this order: the
// folder of the running program, then the installed data folder
// (<prefix>/share/velkar/help).
std::vector<std::filesystem::path> HelpFolders();

// Puts `folders` in place of that rule, for tests; an empty list restores it.
void SetHelpFolders(std::vector<std::filesystem::path> folders);

// The folders searched for `helpFile`: its own folder when the name has one,
// HelpFolders() when it is bare.
std::vector<std::filesystem::path> FoldersFor(std::string_view helpFile);

// The first of `folders` that holds CollectionName(helpFile), as a full path.
std::optional<std::filesystem::path> FindHelpCollection(std::string_view helpFile,
                                                        const std::vector<std::filesystem::path> &folders);

// The page that the contents of `collection` open at: the home page that our
// own help was built with; none for any other collection.
std::string ContentsTopic(const std::filesystem::path &collection);

} // namespace help
