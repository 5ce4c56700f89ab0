#pragma once

#include "platform/qt/qt_form.h"

namespace window {

// The main window: its description built into a Qt form, and its eleven
// handlers, each of which only forwards.
class FrmMain {
public:
    FrmMain();

    platform::QtForm &Form() { return form_; }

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

    platform::QtForm form_;
};

} // namespace window
