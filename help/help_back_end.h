#pragma once

#include <cstdint>

namespace help {

// What WinHelpA does when no routine replaces it: the help back end of the
// program that links it, exactly one. The desktop's shows the help file in
// Qt Assistant (assistant_help.cpp); the page's opens the help pages in a tab
// of the browser (page_help.cpp). WinHelpA hands it only what can be shown:
// a file name that is not empty and HELP_CONTENTS or HELP_PARTIALKEY without
// a word. Result as WinHelpA's.
std::uint32_t ShowHelpFile(const char *file, std::uint32_t command);

} // namespace help
