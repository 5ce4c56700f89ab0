#include "window/window_module.h"

#include "platform/qt/application.h"
#include "platform/qt/form_printer.h"
#include "platform/qt/held_keys.h"
#include "platform/qt/qt_message_box.h"
#include "resources/product.h"
#include "window/qt_frm_main.h"

#include <QApplication>

#include <optional>

namespace {

int RunWindow(int argc, char *argv[], const velkar_window_start *start)
{
    // First: the program's messages start with its name. It is also the
    // class of the X windows (WM_CLASS "velkar") and the name a print job
    // carries; on Wayland the windows' app id is the name of the desktop
    // entry that launches them.
    QApplication::setApplicationName(QString::fromLatin1(resources::kProgram));
    QApplication::setDesktopFileName(QString::fromLatin1(resources::kAppId));
    // A display named on the command line needs none from the environment.
    if (!start->displayChosen && !platform::CheckDisplay()) {
        return 2;
    }
    platform::PreferXServer(start->platformChosen);
    std::optional<platform::DisplayGuard> guard(std::in_place);
    QApplication app(argc, argv);
    guard.reset();
    platform::QtMessageBoxHost boxes;
    platform::SetMessageBoxHost(&boxes);

    // The version box is alone on the screen during Load; closing it must not
    // count as closing the program's last window.
    QApplication::setQuitOnLastWindowClosed(false);
    window::QtFrmMain frmMain;
    frmMain.Start();
    // Qt's own Japanese texts (the boxes' context menus) are first needed
    // after Load's version box, whose texts are all ours.
    platform::LoadToolkitTranslations();
    QApplication::setQuitOnLastWindowClosed(true);
    const int code = QApplication::exec();
    // The key that ended it may still be held for a screen reader.
    platform::ReturnHeldKeys();
    return code;
}

} // namespace

int velkar_window_main(int argc, char *argv[], const velkar_window_start *start)
{
    const int code = RunWindow(argc, argv, start);
    // With the window gone: a print job that could not be ended may still
    // hold a thread in the print system's library.
    platform::FinishPrintJobs(code);
    return code;
}
