#pragma once

#include "platform/message_box.h"

namespace platform {

// Shows message boxes with QMessageBox: a warning or information icon, one
// OK button, the given title, modal over the active window.
class QtMessageBoxHost final : public MessageBoxHost {
public:
    void Show(const std::u16string &prompt, MessageBoxStyle style, const std::u16string &title) override;
};

// The box's text as shown: each LF CR, CR LF, lone LF or lone CR is one line
// break.
std::u16string DisplayText(const std::u16string &prompt);

} // namespace platform
