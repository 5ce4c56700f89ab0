/*
 * Passes each message box to the page's script as UTF-8 and suspends the calling C++ until the
 * script's promise resolves.
 */
#include "platform/web/page_boxes.h"

#include "platform/text.h"

#include <emscripten/emscripten.h>

#include <string>

// Resolves when the box has been closed.
EM_ASYNC_JS(void, velkar_show_box, (const char *prompt, int style, const char *title),
            { await Module.pageForm.showBox(UTF8ToString(prompt), style, UTF8ToString(title)); });

namespace platform::web {

void PageMessageBoxHost::Show(const std::u16string &prompt, MessageBoxStyle style, const std::u16string &title)
{
    // Named locals keep the c_str pointers valid during the call.
    const std::string text = ToUtf8(prompt);
    const std::string caption = ToUtf8(title);
    velkar_show_box(text.c_str(), static_cast<int>(style), caption.c_str());
}

} // namespace platform::web
