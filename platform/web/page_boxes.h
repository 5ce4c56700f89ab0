#pragma once

#include "platform/message_box.h"

namespace platform::web {

// Message boxes in the page: a modal <dialog> with the box's title, icon,
// text and one OK button, drawn by the page's own script (page_boxes.mjs,
// which the page hands to the module). Show returns once the user has
// closed it, as on the desktop: the calling code waits on the box (the
// module is built with Asyncify), and the window takes no other event
// meanwhile.
class PageMessageBoxHost final : public MessageBoxHost {
public:
    void Show(const std::u16string &prompt, MessageBoxStyle style, const std::u16string &title) override;
};

} // namespace platform::web
