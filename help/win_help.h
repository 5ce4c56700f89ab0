#pragma once

#include <cstdint>
#include <functional>

namespace help {

// The help viewer's command numbers that this program uses.
inline constexpr std::uint32_t HELP_CONTENTS = 3;
inline constexpr std::uint32_t HELP_PARTIALKEY = 0x0105;

// Shows a help file in the help viewer, in the shape that the program calls
// it. This platform has no such routine: this one hands the request to the
// program's help back end (help_back_end.h): on the desktop Qt Assistant
// (help_files.h tells how the file is found, assistant_viewer.h how the
// viewer is), in the page a tab of the browser.
// - owner: owner window. Unused: the viewer is a process of its own.
// - file: zero-terminated 8-bit file name, usually bare ("Velkar.hlp").
// - command: HELP_CONTENTS opens the help at its contents topic;
//   HELP_PARTIALKEY opens its keyword index, search field focused, for the
//   user to type the start of a keyword. Any other command returns 0.
// - data: 0. HELP_CONTENTS ignores it; for HELP_PARTIALKEY anything else
//   would be a keyword's address, which cannot travel in 32 bits here, so it
//   is refused with 0.
// A viewer that an earlier call started and the user has not closed is
// brought forward and switched instead of opening a second one. Returns
// nonzero when the viewer was asked, 0 otherwise; a missing help file or
// viewer is also told to the user in one warning box per call.
std::uint32_t WinHelpA(std::uint32_t owner, const char *file, std::uint32_t command, std::uint32_t data);

// Replaces what WinHelpA does, so tests can see each call's four arguments
// exactly as passed. An empty routine restores our own. Returns the previous.
using WinHelpRoutine = std::function<std::uint32_t(std::uint32_t, const char *, std::uint32_t, std::uint32_t)>;
WinHelpRoutine SetWinHelpRoutine(WinHelpRoutine routine);

} // namespace help
