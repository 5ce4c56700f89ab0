/*
 * Turns a help file name into the path of an existing collection. FoldersFor takes the folder from
 * the name itself or else asks HelpFolders, and FindHelpCollection tries those folders in order.
 * The list kept by SetHelpFolders affects bare names only.
 */
#include "help/help_files.h"

#include "help/help_file.h"
#include "platform/module.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace help {
namespace {
std::vector<std::filesystem::path> g_folders;
} // namespace

std::filesystem::path CollectionName(std::string_view helpFile)
{
    return std::filesystem::path(helpFile).filename().replace_extension(".qhc");
}

std::vector<std::filesystem::path> HelpFolders()
{
    if (!g_folders.empty()) {
        return g_folders;
    }
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    const std::filesystem::path program = platform::ProgramFile(error);
    if (!error) {
        folders.push_back(program.parent_path());
        // The data folder beside the program's bin folder, wherever the
        // package put both.
        folders.push_back((program.parent_path() / VELKAR_HELP_DIR_FROM_BINDIR).lexically_normal());
    }
    // Paths are compared as written, without asking the disk, so the match relies on the
    // normalising above: "/usr/bin/../share" would not equal "/usr/share". A folder already listed
    // is not searched twice.
    if (std::find(folders.begin(), folders.end(), std::filesystem::path(VELKAR_HELP_DIR)) == folders.end()) {
        folders.emplace_back(VELKAR_HELP_DIR);
    }
    return folders;
}

void SetHelpFolders(std::vector<std::filesystem::path> folders)
{
    g_folders = std::move(folders);
}

std::vector<std::filesystem::path> FoldersFor(std::string_view helpFile)
{
    const std::filesystem::path name(helpFile);
    if (name.has_parent_path()) {
        return {name.parent_path()};
    }
    return HelpFolders();
}

std::optional<std::filesystem::path> FindHelpCollection(std::string_view helpFile,
                                                        const std::vector<std::filesystem::path> &folders)
{
    const std::filesystem::path name = CollectionName(helpFile);
    for (const auto &folder : folders) {
        std::error_code error;
        // A relative folder is resolved against the current directory. An error on one candidate
        // counts as not found there, and the search goes on.
        const std::filesystem::path candidate = std::filesystem::absolute(folder / name, error);
        if (!error && std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::string ContentsTopic(const std::filesystem::path &collection)
{
    // Only the file name is compared, so a collection of that name in any folder gets the home
    // page.
    return collection.filename() == CollectionName(kHelpFileName) ? kHelpHomePage : std::string();
}

} // namespace help
