#include "help/assistant_viewer.h"
#include "help/help_file.h"
#include "help/help_files.h"
#include "help/help_viewer.h"
#include "help/win_help.h"
#include "resources/product.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/scoped_env.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QLibraryInfo>
#include <QtCore/QScopeGuard>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <csignal>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Long enough for a started process under a loaded machine.
constexpr int kWaitMs = 10000;

bool WaitFor(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, kWaitMs);
}

// A file that does not exist reads as an empty string, so a test can poll for output before the
// script has created it.
std::string Read(const fs::path &file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gone, or a zombie that nobody has reaped yet: either way it runs no more.
bool Ended(std::int64_t pid)
{
    // The line reads "4211 (sh) Z 1 ...". The name in parentheses may itself hold spaces or
    // parentheses, so the state is found from the last ")": here at index 8, with the letter two
    // places on.
    const std::string stat = Read("/proc/" + std::to_string(pid) + "/stat");
    const auto state = stat.rfind(')');
    return stat.empty() || (state != std::string::npos && stat.substr(state + 2, 1) == "Z");
}

// A shell script stands in for the viewer: it shows what reaches its input.
class AssistantViewerTest : public ::testing::Test {
protected:
    AssistantViewerTest() { fs::create_directories(pipes); }
    ~AssistantViewerTest() override { fs::remove_all(root); }

    bool StartScript(help::AssistantViewer &viewer, const std::string &script)
    {
        // With -c, sh takes the word after the script as its $0, not as a first argument.
        return viewer.Start("/bin/sh", {"-c", script, "fake-viewer"});
    }

    // The process id keeps test programs running side by side out of each other's files. The paths
    // below are built from this one, so it must stay declared first.
    const fs::path root = fs::path(::testing::TempDir()) / ("assistant_viewer_" + std::to_string(::getpid()));
    const fs::path pipes = root / "tmp";
    const fs::path received = root / "received";
    const support::ScopedEnv tmp{"TMPDIR", pipes.string()};
};

TEST(AssistantViewer, IsAssistantFromTheQtInstallationNotFromPath)
{
    help::AssistantViewer viewer;
    const fs::path program = viewer.Program();
    ASSERT_FALSE(program.empty()) << "Qt Assistant is missing: install " VELKAR_VIEWER_PACKAGE;
    EXPECT_EQ("assistant", program.filename());
    EXPECT_EQ(0, access(program.c_str(), X_OK));
    const fs::path bin = QDir(QLibraryInfo::path(QLibraryInfo::BinariesPath)).absolutePath().toStdString();
    const fs::path libexec =
        QDir(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath)).absolutePath().toStdString();
    EXPECT_TRUE(program.parent_path() == bin || program.parent_path() == libexec) << program;
}

TEST_F(AssistantViewerTest, SendsEachRequestAsOneLineAndEndingSendsNothingMore)
{
    const std::string expected = "setSource qthelp://example/help/index.html;show contents\nshow index\n";
    std::int64_t pid = 0;
    {
        // The inner block destroys the viewer while the test goes on. That closes the script's
        // input, which is what lets cat finish.
        help::AssistantViewer viewer;
        ASSERT_TRUE(StartScript(viewer, "cat > '" + received.string() + "'"));
        pid = viewer.ViewerPid();
        ASSERT_GT(pid, 0);
        // Detached: not a child of ours, so it cannot be tied to our life.
        errno = 0;
        EXPECT_EQ(-1, waitpid(static_cast<pid_t>(pid), nullptr, WNOHANG));
        EXPECT_EQ(ECHILD, errno);
        // The pipe's name is gone as soon as the viewer holds its end.
        EXPECT_TRUE(fs::is_empty(pipes));

        EXPECT_TRUE(viewer.Send("setSource qthelp://example/help/index.html;show contents"));
        EXPECT_TRUE(viewer.Send("show index"));
        // Both lines must have arrived before the block ends, so that whatever ending adds would
        // show up in the second comparison below.
        EXPECT_TRUE(WaitFor([&] { return Read(received) == expected; })) << Read(received);
    }
    ASSERT_TRUE(WaitFor([&] { return Ended(pid); })) << "the stand-in never saw the end of its input";
    EXPECT_EQ(expected, Read(received));
}

TEST_F(AssistantViewerTest, AViewerThatHasClosedTakesNoMoreRequests)
{
    help::AssistantViewer viewer;
    EXPECT_FALSE(viewer.Send("show index")); // none started yet
    ASSERT_TRUE(StartScript(viewer, "head -n 1 > '" + received.string() + "'"));
    const std::int64_t pid = viewer.ViewerPid();
    EXPECT_TRUE(viewer.Send("show index"));
    // Without this wait the next line could still go into the pipe of a process about to exit, and
    // Send could succeed.
    ASSERT_TRUE(WaitFor([&] { return Ended(pid); }));
    EXPECT_FALSE(viewer.Send("show contents"));
    EXPECT_EQ("show index\n", Read(received));

    // Starting again gives a new channel to the new one.
    ASSERT_TRUE(StartScript(viewer, "head -n 1 > '" + received.string() + "'"));
    EXPECT_NE(pid, viewer.ViewerPid());
    EXPECT_TRUE(viewer.Send("show contents"));
    // The second script's ">" empties the file first, so the line from the first viewer is not
    // expected here.
    EXPECT_TRUE(WaitFor([&] { return Read(received) == "show contents\n"; }));
}

TEST_F(AssistantViewerTest, ALineForAfterTheStartComesLaterAndOnlyToThatViewer)
{
    help::AssistantViewer viewer;
    const fs::path replaced = root / "replaced";
    ASSERT_TRUE(StartScript(viewer, "cat > '" + replaced.string() + "'"));
    const std::int64_t first = viewer.ViewerPid();
    viewer.SendAfterStart("meant for the first");
    // The second start follows with no WaitFor in between, so the line is still pending when its
    // viewer is replaced.
    ASSERT_TRUE(StartScript(viewer, "cat > '" + received.string() + "'"));
    ASSERT_TRUE(WaitFor([&] { return Ended(first); })); // its input ended with no line
    EXPECT_EQ("", Read(replaced));

    viewer.SendAfterStart("show contents;show index");
    // Sent second but expected first: the line handed to SendAfterStart must not overtake a plain
    // Send.
    EXPECT_TRUE(viewer.Send("now"));
    EXPECT_TRUE(WaitFor([&] { return Read(received) == "now\nshow contents;show index\n"; })) << Read(received);
}

TEST_F(AssistantViewerTest, AViewerThatEndedIsReplacedThoughAProcessItLeftStillHoldsItsInput)
{
    // What a viewer does that opened a browser for an outside link and was
    // then closed: the browser, started by the viewer, keeps the viewer's
    // input open after the viewer has gone.
    const fs::path program = root / "viewer";
    const fs::path holders = root / "holders";
    std::ofstream(program) << "#!/bin/sh\n"
                              "exec 3<&0\n"
                              "sleep 60 <&3 3<&- &\n"
                              "echo $! >> '"
                           << holders.string() << "'\n";
    fs::permissions(program, fs::perms::owner_all);
    const fs::path helpFolder = root / "help";
    fs::create_directories(helpFolder);
    std::ofstream(helpFolder / help::CollectionName(help::kHelpFileName)) << "collection";
    help::SetHelpFolders({helpFolder});
    // WinHelpA over the real viewer object, with a stand-in program in
    // place of Qt Assistant.
    help::AssistantViewer viewer(program);
    help::SetHelpViewer(&viewer);
    support::MessageBoxRecorder boxes;
    std::vector<pid_t> held;
    const auto restore = qScopeGuard([&] {
        help::SetHelpViewer(nullptr);
        help::SetHelpFolders({});
        for (const pid_t pid : held) {
            kill(pid, SIGTERM);
        }
    });

    const auto holdersStarted = [&](std::size_t count) {
        std::ifstream in(holders);
        held.clear();
        for (pid_t pid = 0; in >> pid;) {
            held.push_back(pid);
        }
        return held.size() == count;
    };
    EXPECT_NE(0u, help::WinHelpA(0, help::kHelpFileName, help::HELP_CONTENTS, 0));
    const std::int64_t first = viewer.ViewerPid();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitFor([&] { return holdersStarted(1); }));
    ASSERT_TRUE(WaitFor([&] { return Ended(first); }));
    const std::string input = "/proc/" + std::to_string(held[0]) + "/fd/0";
    ASSERT_EQ(0, kill(held[0], 0)) << "the process that holds the input is gone";
    // Its pipe, made in the temporary folder in one of the program's own.
    const fs::path pipe = fs::read_symlink(input);
    EXPECT_TRUE(pipe.filename().string().starts_with("commands")) << pipe;
    EXPECT_EQ(pipes, pipe.parent_path().parent_path()) << pipe;
    EXPECT_TRUE(pipe.parent_path().filename().string().starts_with(std::string(resources::kProgram) + "-help-"))
        << pipe;

    // The next request starts a viewer, instead of writing to the held pipe.
    EXPECT_NE(0u, help::WinHelpA(0, help::kHelpFileName, help::HELP_CONTENTS, 0));
    const std::int64_t second = viewer.ViewerPid();
    EXPECT_NE(first, second);
    EXPECT_TRUE(WaitFor([&] { return holdersStarted(2); }));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(AssistantViewerTest, AProgramThatCannotRunIsNotStarted)
{
    help::AssistantViewer viewer;
    EXPECT_FALSE(viewer.Start(root / "no-such-viewer", {}));
    EXPECT_FALSE(viewer.Send("show index"));
    // A failed start must leave neither a channel that accepts lines nor a pipe behind.
    EXPECT_TRUE(fs::is_empty(pipes));
}

} // namespace

TEST_F(AssistantViewerTest, TheViewerSpeaksJapaneseWhateverTheDesktopsLocale)
{
    // A desktop in English must not turn the help viewer English.
    support::ScopedEnv english;
    // LC_ALL outranks LANG, so changing LANG alone would leave the viewer English. Both are set
    // before the start because a process gets its environment when it is started.
    english.Set("LC_ALL", "en_US.UTF-8");
    english.Set("LANG", "en_US.UTF-8");
    help::AssistantViewer viewer;
    // "${LC_ALL-unset}" prints "unset" only when the variable is absent; one that is merely empty
    // would print nothing and fail the comparison.
    ASSERT_TRUE(StartScript(viewer, "echo \"${LC_ALL-unset} $LANG $LANGUAGE\" > '" + received.string() + "'"));
    EXPECT_TRUE(WaitFor([&] { return Read(received) == "unset ja_JP.UTF-8 ja\n"; })) << Read(received);
}
