#pragma once

#include <string>
#include <string_view>

namespace help {

// The toolkit's application-wide help file: the file that its own help
// request (F1) opens. Empty until start-up names it.
void SetAppHelpFile(std::string_view name);
std::string AppHelpFile();

// The toolkit's help request, for the window to call on F1: the contents of
// the application-wide help file through WinHelpA (window 0, HELP_CONTENTS,
// data 0). Does nothing while no file is named, as during the start-up
// version box.
void RequestAppHelp();

} // namespace help
