/*
 * Drives WinHelpA from a help file name and command to what the user would get: a viewer started,
 * a running one sent a line, a warning box, or a silent refusal. The fixture installs two
 * temporary folders and a recording viewer in the help code's shared state. The tests then place
 * dummy collections, make requests, and compare the return value with what the viewer and the box
 * recorder kept. The two HelpLookup tests call the lookup functions directly and use neither.
 */
#include "help/help_file.h"
#include "help/help_files.h"
#include "help/help_viewer.h"
#include "help/win_help.h"
#include "platform/text.h"
#include "resources/product.h"
#include "tests/help/recording_viewer.h"
#include "tests/support/message_box_recorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

// Expected in both forms of a contents request: as the -showUrl argument when the viewer starts,
// and in the setSource line sent to one already running.
constexpr const char *kTopic = help::kHelpHomePage;

using support::RecordingViewer;

// Members are built before the constructor body runs and destroyed after the destructor body ends,
// so the viewer exists for as long as the help code points to it.
class WinHelpTest : public ::testing::Test {
protected:
    WinHelpTest()
    {
        fs::create_directories(first);
        fs::create_directories(second);
        help::SetHelpFolders({first, second});
        help::SetHelpViewer(&viewer);
    }
    ~WinHelpTest() override
    {
        // The help code was given a plain pointer to the member, so it is withdrawn before the
        // member goes.
        help::SetHelpViewer(nullptr);
        help::SetHelpFolders({});
        fs::remove_all(root);
    }

    // Only the file's existence matters, as the recording viewer never opens it. The temporary
    // stream closes at the end of the statement, so the file is on disk when this returns.
    static void Touch(const fs::path &file) { std::ofstream(file) << "collection"; }

    // Window 0 and data 0 are what the menu commands pass. For the search the zero matters: with
    // other data it is refused.
    std::uint32_t Contents() { return help::WinHelpA(0, "Velkar.hlp", help::HELP_CONTENTS, 0); }
    std::uint32_t Search() { return help::WinHelpA(0, "Velkar.hlp", help::HELP_PARTIALKEY, 0); }

    // The process id keeps test programs running at the same time apart. The two folders below are
    // built from this path, so it must be declared before them.
    const fs::path root = fs::path(::testing::TempDir()) / ("win_help_" + std::to_string(::getpid()));
    const fs::path first = root / "beside program";
    const fs::path second = root / "data";
    RecordingViewer viewer;
    support::MessageBoxRecorder boxes;
};

// The folder and the last extension are dropped, whatever the extension's case, and .qhc is added:
// "docs/Velkar.hlp" gives "Velkar.qhc".
TEST(HelpLookup, CollectionNameIsTheStemWithQhc)
{
    const struct {
        const char *helpFile;
        const char *collection;
    } rows[] = {
        {"Velkar.hlp", "Velkar.qhc"},
        {"velkar.HLP", "velkar.qhc"}, // case kept, so only a file of that case is found
        {"Velkar", "Velkar.qhc"},
        {"docs/Velkar.hlp", "Velkar.qhc"},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(row.collection, help::CollectionName(row.helpFile).string()) << row.helpFile;
    }
}

TEST(HelpLookup, BareNamesLookBesideTheProgramThenInTheDataFolder)
{
    const std::vector<fs::path> folders = help::HelpFolders();
    // Beside the program, the data folder beside its bin folder, then the
    // configured data folder.
    ASSERT_EQ(3u, folders.size());
    // The link leads to the running program itself, so the expected folder does not depend on the
    // working directory.
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(program, folders[0]);
    // Paths compare element by element, so the ".." has to be folded away: /x/bin becomes
    // /x/share/velkar/help.
    EXPECT_EQ((program / "../share/velkar/help").lexically_normal(), folders[1]);
    // This folder is set by configuration, so only its form and its ending are checked.
    EXPECT_TRUE(folders[2].is_absolute());
    EXPECT_TRUE(folders[2].string().ends_with("/share/velkar/help")) << folders[2];

    EXPECT_EQ(folders, help::FoldersFor("Velkar.hlp"));
    // A name that carries a folder is looked up there alone, without falling back to the usual
    // three.
    EXPECT_EQ(std::vector<fs::path>{"elsewhere"}, help::FoldersFor("elsewhere/Velkar.hlp"));
}

TEST_F(WinHelpTest, FindsTheFirstFolderThatHoldsTheCollection)
{
    const struct {
        const char *name;
        bool inFirst;
        bool inSecond;
        int found; // index into the folders, -1 for none
    } rows[] = {
        {"nowhere", false, false, -1},
        {"only in the data folder", false, true, 1},
        {"only beside the program", true, false, 0},
        {"in both: beside the program wins", true, true, 0},
    };
    const std::vector<fs::path> folders = {first, second};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts with neither file. Removing one that is not there is no error, which the
        // first row relies on.
        fs::remove(first / "Velkar.qhc");
        fs::remove(second / "Velkar.qhc");
        if (row.inFirst) {
            Touch(first / "Velkar.qhc");
        }
        if (row.inSecond) {
            Touch(second / "Velkar.qhc");
        }
        const auto found = help::FindHelpCollection("Velkar.hlp", folders);
        if (row.found < 0) {
            EXPECT_FALSE(found.has_value());
        } else {
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(folders[row.found] / "Velkar.qhc", *found);
        }
    }
    Touch(first / "Velkar.hlp"); // the name itself is never opened
    fs::remove(first / "Velkar.qhc");
    fs::remove(second / "Velkar.qhc");
    EXPECT_FALSE(help::FindHelpCollection("Velkar.hlp", folders).has_value());
}

TEST_F(WinHelpTest, StartsTheViewerWithTheArgumentsOfEachCommand)
{
    const fs::path ours = second / help::CollectionName(help::kHelpFileName);
    const fs::path other = second / "Other.qhc";
    Touch(ours);
    Touch(other);
    // The rows refer to these two lists instead of copying them, so they are declared first and
    // outlive the table.
    const std::vector<std::string> none;
    const std::vector<std::string> focusIndex = {"show contents;show index"};
    const struct {
        const char *name;
        const char *file;
        std::uint32_t command;
        Arguments arguments;
        const std::vector<std::string> &afterStart;
    } rows[] = {
        {"contents",
         help::kHelpFileName,
         help::HELP_CONTENTS,
         {"-collectionFile", ours.string(), "-enableRemoteControl", "-showUrl", kTopic, "-show", "contents",
          "-activate", "contents"},
         none},
        {"contents of a help whose contents topic is not known",
         "Other.hlp",
         help::HELP_CONTENTS,
         {"-collectionFile", other.string(), "-enableRemoteControl", "-show", "contents", "-activate", "contents"},
         none},
        {"keyword search",
         help::kHelpFileName,
         help::HELP_PARTIALKEY,
         {"-collectionFile", ours.string(), "-enableRemoteControl", "-show", "index", "-activate", "index"},
         focusIndex},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A new recorder has nothing running and empty lists, so each row is a first request and
        // started[0] belongs to that row.
        RecordingViewer fresh;
        help::SetHelpViewer(&fresh);
        EXPECT_NE(0u, help::WinHelpA(0, row.file, row.command, 0));
        ASSERT_EQ(1u, fresh.started.size());
        EXPECT_EQ(fs::path("/opt/qt/bin/assistant"), fresh.started[0].first);
        EXPECT_EQ(row.arguments, fresh.started[0].second);
        EXPECT_TRUE(fresh.asked.empty()); // a new window comes up in front by itself
        EXPECT_EQ(row.afterStart, fresh.sentAfterStart);
        // The local recorder ends with this pass of the loop, so the help code is pointed back at
        // the fixture's.
        help::SetHelpViewer(&viewer);
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Each request also brings the viewer forward, after its page is switched:
// minimised or behind the calculator, the page would go unseen.
TEST_F(WinHelpTest, LaterRequestsSwitchTheOpenViewerAndBringItForward)
{
    Touch(first / "Velkar.qhc");
    EXPECT_NE(0u, Contents());
    EXPECT_NE(0u, Search());
    EXPECT_NE(0u, Contents());
    EXPECT_EQ(1u, viewer.started.size());
    // The first Contents call only starts the viewer and leaves nothing here. The four entries
    // come from the Search and the second Contents, each a line followed by an activation.
    const std::vector<std::string> expected = {"show contents;show index", RecordingViewer::kActivated,
                                               std::string("setSource ") + kTopic + ";show contents",
                                               RecordingViewer::kActivated};
    EXPECT_EQ(expected, viewer.asked);

    // Send now returns false, so the next request has to start a viewer again.
    viewer.running = false; // the user closed it
    viewer.asked.clear();
    EXPECT_NE(0u, Search());
    ASSERT_EQ(2u, viewer.started.size());
    EXPECT_EQ("index", viewer.started[1].second.back());
    EXPECT_TRUE(viewer.asked.empty()); // nothing for the closed one
}

TEST_F(WinHelpTest, AnotherCollectionGetsAViewerOfItsOwn)
{
    Touch(first / "Velkar.qhc");
    Touch(first / "Other.qhc");
    EXPECT_NE(0u, Contents());
    EXPECT_NE(0u, help::WinHelpA(0, "Other.hlp", help::HELP_CONTENTS, 0));
    ASSERT_EQ(2u, viewer.started.size());
    // Argument 0 is -collectionFile and argument 1 its value. The first viewer still counts as
    // running, so it is the other collection that causes the second start.
    EXPECT_EQ((first / "Other.qhc").string(), viewer.started[1].second[1]);
    EXPECT_TRUE(viewer.asked.empty());
}

TEST_F(WinHelpTest, AMissingHelpFileIsToldOncePerRequestWithTheFoldersSearched)
{
    // No collection is created here, so both requests fail in the lookup and each shows the same
    // text.
    EXPECT_EQ(0u, Contents());
    EXPECT_EQ(0u, Search());
    ASSERT_EQ(2u, boxes.Boxes().size());
    const std::u16string expected = u"ヘルプ ファイル「Velkar.hlp」が見つかりません。\n"
                                    u"次のフォルダーで Velkar.qhc を探しました:\n" +
                                    platform::FromUtf8(first.string()) + u"\n" + platform::FromUtf8(second.string());
    // The texts are compared as UTF-8 so that a mismatch prints readably.
    for (const auto &box : boxes.Boxes()) {
        EXPECT_EQ(platform::ToUtf8(expected), platform::ToUtf8(box.prompt));
        EXPECT_EQ(platform::MessageBoxStyle::Warning, box.style);
        EXPECT_EQ(platform::ToUtf8(resources::kProductTitle), platform::ToUtf8(box.title));
    }
    EXPECT_TRUE(viewer.started.empty());
}

TEST_F(WinHelpTest, AMissingViewerIsToldOncePerRequestNamingItsPackage)
{
    Touch(first / "Velkar.qhc");
    // An empty path means that no viewer is installed. The collection is present, so the box can
    // only be about the viewer.
    viewer.program.clear();
    EXPECT_EQ(0u, Search());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("ヘルプを表示するビューアー (Qt Assistant) がインストールされていません。\n"
              "Debian パッケージ " VELKAR_VIEWER_PACKAGE " をインストールしてください。",
              platform::ToUtf8(boxes.Boxes()[0].prompt));
    EXPECT_EQ(platform::MessageBoxStyle::Warning, boxes.Boxes()[0].style);
    EXPECT_EQ(platform::ToUtf8(resources::kProductTitle), platform::ToUtf8(boxes.Boxes()[0].title));
    EXPECT_TRUE(viewer.started.empty());
}

TEST_F(WinHelpTest, AViewerThatWillNotStartIsToldAndTriedAgainNextTime)
{
    Touch(first / "Velkar.qhc");
    viewer.startWorks = false;
    EXPECT_EQ(0u, Contents());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("ヘルプ ビューアー /opt/qt/bin/assistant を起動できませんでした。",
              platform::ToUtf8(boxes.Boxes()[0].prompt));
    viewer.startWorks = true;
    EXPECT_NE(0u, Contents());
    // The recorder notes an attempt even when it fails, so the failed start and the retry make
    // two.
    EXPECT_EQ(2u, viewer.started.size());
    // The retry must not send a line to the viewer that never ran.
    EXPECT_TRUE(viewer.asked.empty());
}

TEST_F(WinHelpTest, RefusesWhatItCannotShowWithoutAWord)
{
    // With the collection in place, a refusal cannot come from a missing file.
    Touch(first / "Velkar.qhc");
    const struct {
        const char *name;
        const char *file;
        std::uint32_t command;
        std::uint32_t data;
    } rows[] = {
        {"a keyword's address with the keyword search", "Velkar.hlp", help::HELP_PARTIALKEY, 0x1234},
        {"a command it does not offer", "Velkar.hlp", 2, 0},
        {"no file name", nullptr, help::HELP_CONTENTS, 0},
        {"an empty file name", "", help::HELP_CONTENTS, 0},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(0u, help::WinHelpA(0, row.file, row.command, row.data)) << row.name;
    }
    // Checked once after the loop, since a start or a box from any row would still be recorded.
    EXPECT_TRUE(viewer.started.empty());
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
