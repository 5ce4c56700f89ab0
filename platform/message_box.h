#pragma once

#include <string>

namespace platform {

// The toolkit's message box styles that this program uses.
enum class MessageBoxStyle : int {
    Warning = 48,     // exclamation icon
    Information = 64, // information icon
};

// Whoever shows message boxes: the Qt adapter in the program, a recorder in
// tests. Show returns when the box has been closed.
class MessageBoxHost {
public:
    virtual ~MessageBoxHost() = default;
    virtual void Show(const std::u16string &prompt, MessageBoxStyle style, const std::u16string &title) = 0;
};

// Shows a modal box with one OK button and waits until it is closed. With no
// host installed the box is written to standard error instead, so that a
// message is never lost silently.
void ShowMessageBox(const std::u16string &prompt, MessageBoxStyle style, const std::u16string &title);

// Installs `host` (may be null) and returns the previous one.
MessageBoxHost *SetMessageBoxHost(MessageBoxHost *host);

} // namespace platform
