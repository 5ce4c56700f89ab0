#pragma once

#include "platform/form_description.h"

#include <string>
#include <vector>

namespace platform {

// Where a described face is missing, the faces that stand in for it on each
// desktop system, best first, and the generic family last: a Japanese
// Gothic for the Gothic, a serif of the same metrics for Times New Roman.
struct FaceChoices {
    std::vector<std::u16string> onWindows;
    std::vector<std::u16string> onMac;
    std::vector<std::u16string> onLinux;
    std::u16string generic;
};

FaceChoices FaceChoicesFor(const FontDescription &font);

} // namespace platform
