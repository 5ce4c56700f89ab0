// How the program finds and loads the window's module: beside itself in the
// build tree, or by its path relative to the program once installed; a module
// that is missing or broken gives a message and exit code 2, never a crash.
#include "resources/product.h"
#include "tests/cli/program_run.h"
#include "window/window_module.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using tests::ProgramRun;
using tests::RunProgram;

// Every message starts with the program's name.
const std::string kPrefix = std::string(resources::kProgram) + ": ";
const std::string kModule = fs::path(VELKAR_WINDOW_MODULE).filename();
const std::string kNoDisplay = kPrefix + "画面（グラフィカルなディスプレイ）が見つかりません。";
const std::string kCannotLoad = kPrefix + "ウィンドウを表示する部品 " + kModule + " を読み込めません。";

// The program alone in a scratch tree: <root>/bin/<program>.
class ProgramCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string path = fs::temp_directory_path() / "velkar-module-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(path.data()));
        root = path;
        fs::create_directories(root / "bin");
        fs::copy_file(VELKAR_PROGRAM, program());
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path program() const { return root / "bin" / fs::path(VELKAR_PROGRAM).filename(); }
    ProgramRun Run(const std::vector<std::string> &args = {}) const { return RunProgram(program(), args); }

    fs::path root;
};

TEST_F(ProgramCopy, FindsTheModuleBesideItOrInstalled)
{
    for (const fs::path &folder : {root / "bin", root / "bin" / VELKAR_MODULEDIR_FROM_BINDIR}) {
        SCOPED_TRACE(folder);
        fs::create_directories(folder);
        const fs::path module = folder / kModule;
        fs::copy_file(VELKAR_WINDOW_MODULE, module);
        // The module ran: it looked for a display and found none.
        const ProgramRun run = Run();
        EXPECT_EQ(2, run.code);
        EXPECT_NE(std::string::npos, run.err.find(kNoDisplay)) << run.err;
        fs::remove(module);
    }
}

TEST_F(ProgramCopy, ModuleThatCannotBeLoaded)
{
    struct Broken {
        const char *name;
        std::string detail; // from the loader, after the module's path
        void (*make)(const fs::path &module);
    };
    const Broken cases[] = {
        {"missing", "No such file", [](const fs::path &) {}},
        {"not_a_library", kModule, [](const fs::path &module) { std::ofstream(module) << "not a library\n"; }},
        {"no_entry_point", window::kWindowEntry,
         [](const fs::path &module) { fs::copy_file(VELKAR_NO_ENTRY_MODULE, module); }},
    };
    for (const Broken &broken : cases) {
        SCOPED_TRACE(broken.name);
        const fs::path module = root / "bin" / kModule;
        fs::remove(module);
        broken.make(module);
        const ProgramRun run = Run();
        EXPECT_EQ(2, run.code);
        EXPECT_NE(std::string::npos, run.err.find(kCannotLoad)) << run.err;
        EXPECT_NE(std::string::npos, run.err.find(broken.detail)) << run.err;
        // The command line still works without the window's half.
        EXPECT_EQ("6,675\n", Run({"--calculate", "500", "15", "40", "2.375", "35"}).out);
    }
}

// A module that someone other than root and the user could have changed is
// not loaded, wherever it is found: the message names the module and what
// is wrong on its way. As on a machine where another user planted
// /tmp/lib/<multiarch>/velkar/velkar-window.so for a program copied to
// /tmp/x/: the scratch tree stands for /tmp (root's, sticky, anyone may
// write), and the other user is a user id that no one has. A sticky folder
// is passed, with the user's own folders in it.
TEST_F(ProgramCopy, RefusesAModuleThatOthersCouldChange)
{
    constexpr unsigned kOther = 4242;
    const fs::path beside = root / "bin" / kModule;
    const fs::path installedFolder = (root / "bin" / VELKAR_MODULEDIR_FROM_BINDIR).lexically_normal();
    const fs::path installed = installedFolder / kModule;
    const fs::path lib = root / "lib";
    struct Planted {
        const char *name;
        fs::path module;      // where the program looks, and finds it
        fs::path at;          // what is wrong, "" when it loads
        std::string japanese; // the reason
        std::string english;
        void (*plant)(const fs::path &root, const fs::path &module);
    };
    const auto own = [](const fs::path &path, unsigned user, unsigned group) {
        ASSERT_EQ(0, lchown(path.c_str(), user, group)) << path << ": " << std::strerror(errno);
    };
    const Planted cases[] = {
        {"a folder of another user's on the way", installed, lib,
         "フォルダー " + lib.string() + " の持ち主が root でもあなたでもありません (uid 4242)",
         "the folder " + lib.string() + " belongs to neither root nor you (uid 4242)",
         [](const fs::path &tree, const fs::path &) { lchown((tree / "lib").c_str(), kOther, -1); }},
        {"the module another user's", beside, beside,
         "ファイル " + beside.string() + " の持ち主が root でもあなたでもありません (uid 4242)",
         "the file " + beside.string() + " belongs to neither root nor you (uid 4242)",
         [](const fs::path &, const fs::path &module) { lchown(module.c_str(), kOther, -1); }},
        {"a folder that anyone may write", installed, installedFolder.parent_path(),
         "フォルダー " + installedFolder.parent_path().string() + " はほかのユーザーも書き換えられます (mode 0777)",
         "the folder " + installedFolder.parent_path().string() + " can be changed by other users (mode 0777)",
         [](const fs::path &, const fs::path &module) {
             fs::permissions(module.parent_path().parent_path(), fs::perms::all);
         }},
        {"a folder that another group may write", installed, installedFolder,
         "フォルダー " + installedFolder.string() + " はほかのユーザーも書き換えられます (mode 0775)",
         "the folder " + installedFolder.string() + " can be changed by other users (mode 0775)",
         [](const fs::path &, const fs::path &module) {
             lchown(module.parent_path().c_str(), -1, kOther);
             fs::permissions(module.parent_path(), fs::perms::owner_all | fs::perms::group_all |
                                                       fs::perms::others_read | fs::perms::others_exec);
         }},
        {"a link to a module in another user's folder", beside, root / "elsewhere",
         "フォルダー " + (root / "elsewhere").string() + " の持ち主が root でもあなたでもありません (uid 4242)",
         "the folder " + (root / "elsewhere").string() + " belongs to neither root nor you (uid 4242)",
         [](const fs::path &tree, const fs::path &module) {
             fs::create_directory(tree / "elsewhere");
             fs::rename(module, tree / "elsewhere" / module.filename());
             fs::create_symlink(tree / "elsewhere" / module.filename(), module);
             lchown((tree / "elsewhere").c_str(), kOther, -1);
         }},
        {"the user's own folders in a sticky folder", installed, {}, {}, {}, [](const fs::path &, const fs::path &) {}},
    };
    for (const Planted &planted : cases) {
        SCOPED_TRACE(planted.name);
        // The tree afresh, as /tmp is: root's, sticky, anyone may write.
        fs::remove_all(root / "lib");
        fs::remove_all(root / "elsewhere");
        fs::remove(beside);
        fs::permissions(root, fs::perms::all | fs::perms::sticky_bit);
        own(root, 0, 0);
        fs::create_directories(planted.module.parent_path());
        fs::copy_file(VELKAR_WINDOW_MODULE, planted.module);
        planted.plant(root, planted.module);
        const ProgramRun run = Run();
        EXPECT_EQ(2, run.code);
        if (planted.at.empty()) {
            EXPECT_NE(std::string::npos, run.err.find(kNoDisplay)) << run.err; // it ran
            continue;
        }
        const std::string module = planted.module.string();
        std::string expected = kPrefix;
        expected += "ウィンドウを表示する部品 " + module + " を読み込みません: " + planted.japanese + "。\n";
        expected += kPrefix;
        expected += "not loading " + module + ": " + planted.english + ".\n";
        expected +=
            "  Only a module that belongs to root or to you, in folders that no one else can change, is loaded.\n";
        EXPECT_EQ(expected, run.err);
        // Not loaded: it would have looked for a display.
        EXPECT_EQ(std::string::npos, run.err.find(kNoDisplay));
    }
}

// Qt's options reach Qt: a display named on the command line is tried even
// though DISPLAY is not set.
TEST(WindowModule, DisplayOptionReachesQt)
{
    const ProgramRun run = RunProgram(VELKAR_PROGRAM, {"-display", ":987"});
    EXPECT_EQ(2, run.code);
    EXPECT_NE(std::string::npos, run.err.find(":987")) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("the display could not be opened")) << run.err;
    EXPECT_NE(std::string::npos, run.err.find(kPrefix + "a graphical display is needed")) << run.err;
}

} // namespace
