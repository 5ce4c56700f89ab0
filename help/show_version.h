#pragma once

#include <string>

namespace help {

// The version box's text: seven lines joined by LF CR (in that order), with
// nothing before the first line or after the last.
std::u16string VersionText();

// Shows the version information box (information icon, title
// "バージョン情報") and returns when it has been closed.
void ShowVersion();

} // namespace help
