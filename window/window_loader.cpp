/*
 * Locates the window module, loads it and passes control to its entry point, whose result becomes
 * the exit code. A failure before that call ends in one shared message.
 */
#include "window/window_loader.h"

#include "platform/module.h"
#include "window/window_module.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace window {
namespace {

int CannotLoad(const std::string &detail)
{
    std::fprintf(stderr,
                 "velkar: ウィンドウを表示する部品 %s を読み込めません。\n"
                 "velkar: %s\n"
                 "  パッケージを入れ直してください (apt-get install --reinstall velkar)。\n",
                 VELKAR_WINDOW_MODULE, detail.c_str());
    return 2;
}

} // namespace

int RunWindow(int argc, char *argv[])
{
    namespace fs = std::filesystem;
    // Beside the program's own file, whatever PATH or a link led to it.
    std::error_code error;
    const fs::path program = platform::ProgramFile(error);
    if (error) {
        return CannotLoad("/proc/self/exe: " + error.message());
    }
    const fs::path folder = program.parent_path();
    fs::path module = folder / VELKAR_WINDOW_MODULE;
    // With an error code, exists reports a failed lookup as false instead of throwing, so the
    // installed path is tried next. That path is not checked here: if it is missing too, loading
    // fails and reason goes into the message.
    if (!fs::exists(module, error)) {
        module = (folder / VELKAR_MODULEDIR_FROM_BINDIR / VELKAR_WINDOW_MODULE).lexically_normal();
    }

    std::string reason;
    auto entry = reinterpret_cast<WindowEntry>(platform::LoadModuleEntry(module, kWindowEntry, &reason));
    if (entry == nullptr) {
        return CannotLoad(reason);
    }
    return entry(argc, argv);
}

} // namespace window
