// velkar-window.mjs: the main window in the page, built from the same
// description as the desktop's and answered by the same eleven handlers,
// on the page's forms toolkit (platform/web/page_form.h). The page's script
// starts it once the page is up (page.js).

#include "help/show_version.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/web/page_boxes.h"
#include "platform/web/page_form.h"
#include "platform/web/returned_boxes.h"
#include "window/frm_main.h"
#include "window/frm_main_description.h"

#include <emscripten/emscripten.h>

#include <string>

namespace {

// A JSON string of any text.
std::string Json(const std::u16string &text)
{
    std::string json = "\"";
    for (const char c : platform::ToUtf8(text)) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (c == '\n') {
            json += "\\n";
        } else if (c == '\r') {
            json += "\\r";
        } else {
            json += c;
        }
    }
    return json + "\"";
}

} // namespace

extern "C" {

// Load first, whose version box this waits on, then the window; called
// once, through ccall's asynchronous form.
EMSCRIPTEN_KEEPALIVE void velkar_page_start()
{
    static platform::web::PageMessageBoxHost boxes;
    platform::SetMessageBoxHost(&boxes);
    static platform::web::PageForm form(window::FrmMainDescription());
    static window::FrmMain frmMain(form);
    frmMain.Start();
}

// The box that Load shows first, as the page's build writes it into the
// page (first_box.mjs): JSON, {"text", "style", "title"}.
EMSCRIPTEN_KEEPALIVE const char *velkar_page_first_box()
{
    platform::web::ReturnedBoxes boxes;
    help::ShowVersion();
    const platform::web::ReturnedBoxes::Box &box = boxes.Boxes().at(0);
    static std::string json;
    json = "{\"text\":" + Json(box.prompt) + ",\"style\":" + std::to_string(static_cast<int>(box.style)) +
           ",\"title\":" + Json(box.title) + "}";
    return json.c_str();
}

} // extern "C"
