#pragma once

#include "platform/qt/qt_form.h"
#include "window/frm_main.h"

namespace window {

// The desktop's main window: its description built into a Qt form, with the
// eleven handlers on it.
class QtFrmMain {
public:
    QtFrmMain();

    platform::QtForm &Form() { return form_; }

    // Raises Load, then shows the window.
    void Start() { frm_.Start(); }

private:
    platform::QtForm form_;
    FrmMain frm_;
};

} // namespace window
