#pragma once

#include "platform/form.h"

namespace window {

// The main window's eleven handlers, each of which only forwards, on the form
// of any toolkit built from FrmMainDescription(): the desktop's Qt form
// (qt_frm_main.h) or the page's.
class FrmMain {
public:
    // `form` outlives the handlers.
    explicit FrmMain(platform::Form &form);

    platform::Form &Form() { return form_; }

    // Raises Load, then shows the window.
    void Start() { form_.Start(); }

private:
    void Form_Load();
    void cmdSimulation_Click();
    void mnuFileSimulation_Click();
    void cmdClear_Click();
    void mnuFileClear_Click();
    void mnuFilePrint_Click();
    void cmdExit_Click();
    void mnuFileExit_Click();
    void mnuHelpContents_Click();
    void mnuHelpSearch_Click();
    void mnuHelpAbout_Click();

    platform::Form &form_;
};

} // namespace window
