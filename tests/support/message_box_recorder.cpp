/*
 * Installs itself as the message box host when built and reinstates the earlier host when
 * destroyed, so nested recorders must end in reverse order.
 */
#include "tests/support/message_box_recorder.h"

namespace support {

MessageBoxRecorder::MessageBoxRecorder() : previous_(platform::SetMessageBoxHost(this)) {}

MessageBoxRecorder::~MessageBoxRecorder()
{
    platform::SetMessageBoxHost(previous_);
}

void MessageBoxRecorder::Show(const std::u16string &prompt, platform::MessageBoxStyle style,
                              const std::u16string &title)
{
    boxes_.push_back({prompt, style, title});
}

} // namespace support
