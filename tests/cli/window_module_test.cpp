// How the program finds and loads the window's module: beside itself in the
// build tree, or by its path relative to the program once installed; a module
// that is missing or broken gives a message and exit code 2, never a crash.
#include "resources/product.h"
#include "tests/cli/program_run.h"
#include "window/window_module.h"

#include <gtest/gtest.h>

#include <unistd.h>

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
