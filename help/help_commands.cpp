#include "help/help_commands.h"

#include "help/help_file.h"
#include "help/win_help.h"

#include <cstdint>
#include <string>

namespace help {
namespace {

// Window 0 and data 0 for both commands; the result is never tested, as the
// viewer speaks for itself when something is missing.
void CallHelp(std::uint32_t command)
{
    const std::string name = kHelpFileName; // zero-terminated copy, released on return
    [[maybe_unused]] const std::uint32_t result = help::WinHelpA(0, name.c_str(), command, 0);
}

} // namespace

void HelpContents()
{
    CallHelp(help::HELP_CONTENTS);
}

void HelpSearch()
{
    CallHelp(help::HELP_PARTIALKEY);
}

} // namespace help
