/*
 * Finds the window's module on disk, loads it into this process and calls its entry point, whose
 * result becomes the exit code. RunWindow works out the path from the program's own location;
 * CannotLoad and Refused turn a failure into a message on standard error and the code 2.
 */
#include "cli/window_loader.h"

#include "cli/usage.h"
#include "platform/module.h"
#include "resources/product.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace cli {
namespace {

// `detail` is the system's or the loader's own reason, on a line of its own under the same prefix.
int CannotLoad(const std::string &detail)
{
    const std::string prefix = MessagePrefix();
    // The package is named as the program.
    const std::string message =
        prefix + "ウィンドウを表示する部品 " + VELKAR_WINDOW_MODULE + " を読み込めません。\n" + prefix + detail + "\n" +
        "  パッケージを入れ直してください (apt-get install --reinstall " + std::string(resources::kProgram) + ")。\n";
    std::fputs(message.c_str(), stderr);
    return 2;
}

// A module that is there, but that someone else could have changed.
int Refused(const std::filesystem::path &module, const platform::ModuleRefusal &refusal)
{
    const std::string prefix = MessagePrefix();
    const std::string message =
        prefix + "ウィンドウを表示する部品 " + module.string() + " を読み込みません: " + refusal.InJapanese() + "。\n" +
        prefix + "not loading " + module.string() + ": " + refusal.InEnglish() +
        ".\n"
        "  Only a module that belongs to root or to you, in folders that no one else can change, is loaded.\n";
    std::fputs(message.c_str(), stderr);
    return 2;
}

} // namespace

int RunWindow(int argc, char *argv[], const velkar_window_start &start)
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
    // With an error code, exists does not throw: a folder that cannot be examined counts as one
    // without the module, and the installed place is tried.
    if (!fs::exists(module, error)) {
        // Folds ".." by text alone, so that "/a/bin/../lib" reads "/a/lib" in the messages.
        module = (folder / VELKAR_MODULEDIR_FROM_BINDIR / VELKAR_WINDOW_MODULE).lexically_normal();
    }

    const platform::ModuleLoad load = platform::LoadModuleEntry(module, window::kWindowEntry);
    if (load.refused) {
        return Refused(module, *load.refused);
    }
    if (load.entry == nullptr) {
        return CannotLoad(load.error);
    }
    // The cast checks nothing: the function named by kWindowEntry must have exactly the signature
    // of WindowEntry.
    return reinterpret_cast<window::WindowEntry>(load.entry)(argc, argv, &start);
}

} // namespace cli
