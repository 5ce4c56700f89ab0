/*
 * Holds one help file name for the whole process and opens its contents on request.
 */
#include "help/app_help.h"

#include "help/win_help.h"

namespace help {
namespace {
std::string g_appHelpFile;
} // namespace

void SetAppHelpFile(std::string_view name)
{
    g_appHelpFile = name;
}

std::string AppHelpFile()
{
    return g_appHelpFile;
}

void RequestAppHelp()
{
    if (g_appHelpFile.empty()) {
        return;
    }
    // The copy outlives a change of name during the call.
    const std::string file = g_appHelpFile;
    WinHelpA(0, file.c_str(), HELP_CONTENTS, 0);
}

} // namespace help
