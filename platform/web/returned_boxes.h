#pragma once

#include "platform/message_box.h"

#include <string>
#include <vector>

namespace platform::web {

// The message boxes of one call, handed back to its caller instead of shown:
// the page shows them itself, and no call ever waits on a box. Installed as
// the host for as long as it lives, then the previous host is put back.
class ReturnedBoxes final : public MessageBoxHost {
public:
    struct Box {
        std::u16string prompt;
        MessageBoxStyle style;
        std::u16string title;
    };

    ReturnedBoxes();
    ~ReturnedBoxes() override;
    ReturnedBoxes(const ReturnedBoxes &) = delete;
    ReturnedBoxes &operator=(const ReturnedBoxes &) = delete;

    void Show(const std::u16string &prompt, MessageBoxStyle style, const std::u16string &title) override;
    const std::vector<Box> &Boxes() const { return boxes_; }

private:
    std::vector<Box> boxes_;
    MessageBoxHost *previous_;
};

} // namespace platform::web
