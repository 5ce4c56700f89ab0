#include "help/assistant_viewer.h"
#include "help/help_back_end.h"
#include "help/help_files.h"
#include "help/help_viewer.h"
#include "help/win_help.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "resources/product.h"

#include <string>
#include <utility>
#include <vector>

namespace help {
namespace {

HelpViewer *g_viewer = nullptr;
// Collection shown by the viewer that this program started last; empty when
// there is none to reuse.
std::filesystem::path g_shownCollection;

HelpViewer &Viewer()
{
    if (g_viewer != nullptr) {
        return *g_viewer;
    }
    static AssistantViewer assistant;
    return assistant;
}

void Warn(const std::u16string &text)
{
    platform::ShowMessageBox(text, platform::MessageBoxStyle::Warning, resources::kProductTitle);
}

std::u16string PathText(const std::filesystem::path &path)
{
    return platform::FromUtf8(path.string());
}

void WarnNotFound(std::string_view helpFile, const std::vector<std::filesystem::path> &folders)
{
    std::u16string text = u"ヘルプ ファイル「" + platform::FromUtf8(helpFile) + u"」が見つかりません。\n";
    text += u"次のフォルダーで " + PathText(CollectionName(helpFile)) + u" を探しました:";
    for (const auto &folder : folders) {
        text += u"\n" + PathText(folder);
    }
    Warn(text);
}

std::vector<std::string> StartArguments(const std::filesystem::path &collection, std::uint32_t command,
                                        const std::string &contentsTopic)
{
    std::vector<std::string> arguments = {"-collectionFile", collection.string(), "-enableRemoteControl"};
    if (command == HELP_CONTENTS) {
        if (!contentsTopic.empty()) {
            arguments.insert(arguments.end(), {"-showUrl", contentsTopic});
        }
        arguments.insert(arguments.end(), {"-show", "contents", "-activate", "contents"});
    } else {
        // No page named: the viewer opens where the user left it, the first
        // time at the collection's start page.
        arguments.insert(arguments.end(), {"-show", "index", "-activate", "index"});
    }
    return arguments;
}

// The viewer focuses the index's search field only when the focus comes from
// elsewhere, hence the detour through the contents. It has no command that
// empties the field: the field comes with its old text selected, so typing
// replaces it.
constexpr char kFocusIndex[] = "show contents;show index";

// One line, commands separated by ";": the viewer reads its input a line at
// a time and would sit on a second line until more input came.
std::string RemoteCommands(std::uint32_t command, const std::string &contentsTopic)
{
    if (command == HELP_CONTENTS) {
        return contentsTopic.empty() ? "show contents" : "setSource " + contentsTopic + ";show contents";
    }
    return kFocusIndex;
}

} // namespace

// The desktop's help back end: the help file's collection in Qt Assistant.
std::uint32_t ShowHelpFile(const char *file, std::uint32_t command)
{
    const std::string_view helpFile = file;
    const std::vector<std::filesystem::path> folders = FoldersFor(helpFile);
    const std::optional<std::filesystem::path> collection = FindHelpCollection(helpFile, folders);
    if (!collection) {
        WarnNotFound(helpFile, folders);
        return 0;
    }
    HelpViewer &viewer = Viewer();
    const std::filesystem::path program = viewer.Program();
    if (program.empty()) {
        Warn(u"ヘルプを表示するビューアー (Qt Assistant) がインストールされていません。\n"
             u"Debian パッケージ " VELKAR_VIEWER_PACKAGE u" をインストールしてください。");
        return 0;
    }
    const std::string contentsTopic = command == HELP_CONTENTS ? ContentsTopic(*collection) : std::string();
    if (*collection == g_shownCollection && viewer.Send(RemoteCommands(command, contentsTopic))) {
        // Minimised or behind the calculator, the switched page would go
        // unseen.
        viewer.Activate();
        return 1;
    }
    g_shownCollection.clear();
    if (!viewer.Start(program, StartArguments(*collection, command, contentsTopic))) {
        Warn(u"ヘルプ ビューアー " + PathText(program) + u" を起動できませんでした。");
        return 0;
    }
    g_shownCollection = *collection;
    if (command == HELP_PARTIALKEY) {
        // A starting viewer disables the search field while it builds its
        // index, and the focus that it was given is lost.
        viewer.SendAfterStart(kFocusIndex);
    }
    return 1;
}

HelpViewer *SetHelpViewer(HelpViewer *viewer)
{
    g_shownCollection.clear();
    return std::exchange(g_viewer, viewer);
}

} // namespace help
