/*
 * Collects boxes in call order and restores the replaced host at the end, so nested instances must
 * end in reverse order.
 */
#include "platform/web/returned_boxes.h"

namespace platform::web {

ReturnedBoxes::ReturnedBoxes() : previous_(SetMessageBoxHost(this)) {}

ReturnedBoxes::~ReturnedBoxes()
{
    SetMessageBoxHost(previous_);
}

void ReturnedBoxes::Show(const std::u16string &prompt, MessageBoxStyle style, const std::u16string &title)
{
    boxes_.push_back({prompt, style, title});
}

} // namespace platform::web
