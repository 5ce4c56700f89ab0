// velkar-window.mjs: the main window in the page, built from the same
// description as the desktop's and answered by the same eleven handlers,
// on the page's forms toolkit (platform/web/page_form.h). The page's script
// starts it once the page is up (page.js).

#include "platform/message_box.h"
#include "platform/web/page_boxes.h"
#include "platform/web/page_form.h"
#include "window/frm_main.h"
#include "window/frm_main_description.h"

#include <emscripten/emscripten.h>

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

} // extern "C"
