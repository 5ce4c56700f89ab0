#pragma once

#include "platform/message_box.h"

#include <string>
#include <vector>

namespace support {

struct RecordedBox {
    std::u16string prompt;
    platform::MessageBoxStyle style;
    std::u16string title;
};

// Records every message box instead of showing it, for as long as it lives,
// then puts back whoever showed them before.
class MessageBoxRecorder final : public platform::MessageBoxHost {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder() override;
    MessageBoxRecorder(const MessageBoxRecorder &) = delete;
    MessageBoxRecorder &operator=(const MessageBoxRecorder &) = delete;

    void Show(const std::u16string &prompt, platform::MessageBoxStyle style, const std::u16string &title) override;
    const std::vector<RecordedBox> &Boxes() const { return boxes_; }
    void Clear() { boxes_.clear(); }

private:
    std::vector<RecordedBox> boxes_;
    platform::MessageBoxHost *previous_;
};

} // namespace support
