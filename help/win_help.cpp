#include "help/win_help.h"

#include "help/help_back_end.h"

#include <utility>

namespace help {
namespace {
WinHelpRoutine g_routine;
} // namespace

std::uint32_t WinHelpA(std::uint32_t owner, const char *file, std::uint32_t command, std::uint32_t data)
{
    if (g_routine) {
        return g_routine(owner, file, command, data);
    }
    // Without a file, and for any command but the contents and the keyword
    // search without a word, nothing can be shown.
    if (file == nullptr || *file == '\0') {
        return 0;
    }
    if (command != HELP_CONTENTS && !(command == HELP_PARTIALKEY && data == 0)) {
        return 0;
    }
    return ShowHelpFile(file, command);
}

WinHelpRoutine SetWinHelpRoutine(WinHelpRoutine routine)
{
    return std::exchange(g_routine, std::move(routine));
}

} // namespace help
