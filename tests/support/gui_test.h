#pragma once

// The fixture of every test of the real window. A test program's main() is
// VELKAR_GUI_TEST_MAIN(TestClass); each test function that changes the
// process (the environment, the help routine, the application's help file,
// who shows message boxes) does it through a GuiFixture, which puts it all
// back when it goes, however the function ends.

#include "help/win_help.h"
#include "platform/qt/form_printer.h"
#include "tests/support/box_closer.h"
#include "tests/support/scoped_env.h"
#include "window/qt_frm_main.h"

#include <QByteArray>
#include <QtTest>

#include <memory>
#include <optional>
#include <string>

namespace support {

// Before the application exists: the program's name as the application's,
// Qt's offscreen platform unless the caller chose one (the X session scripts
// choose xcb), the C.UTF-8 locale and a private runtime folder.
void PrepareGuiEnvironment();

// While it lives, the application behaves as the program's does: Qt's own
// texts in Japanese, message boxes shown by the Qt adapter, and (unlike the
// program) no quitting when the last window closes, so that one test's
// closed window does not end the run.
class GuiSession {
public:
    GuiSession();
    ~GuiSession();
    GuiSession(const GuiSession &) = delete;
    GuiSession &operator=(const GuiSession &) = delete;

private:
    struct Hooks;
    std::unique_ptr<Hooks> hooks_;
};

template <typename Test> int RunGuiTest(int argc, char **argv)
{
    const int code = [&argc, argv] {
        PrepareGuiEnvironment();
        QApplication app(argc, argv);
        const GuiSession session;
        Test test;
        return QTest::qExec(&test, argc, argv);
    }();
    // As the program does at its end.
    platform::FinishPrintJobs(code);
    return code;
}

// What one test function changes, put back when it goes.
class GuiFixture {
public:
    GuiFixture();
    ~GuiFixture();
    GuiFixture(const GuiFixture &) = delete;
    GuiFixture &operator=(const GuiFixture &) = delete;

    void SetEnvironment(const char *name, const QByteArray &value);
    // Sees each WinHelpA call instead of the viewer.
    void ReplaceWinHelp(help::WinHelpRoutine routine);
    void SetAppHelpFile(const std::string &name);

private:
    ScopedEnv environment_;
    std::optional<help::WinHelpRoutine> winHelp_;
    std::string appHelpFile_;
};

// The real window, started as the program starts it: Load shows the version
// box (closed at once by the box closer, which remembers it), then the window
// appears.
class RunningWindow {
public:
    RunningWindow();
    ~RunningWindow();
    RunningWindow(const RunningWindow &) = delete;
    RunningWindow &operator=(const RunningWindow &) = delete;

    // Starts the window; true once it is the active window.
    bool Start();

    window::QtFrmMain &Frm() { return *frm_; }
    platform::QtForm &Form() { return frm_->Form(); }
    BoxCloser &Boxes() { return *closer_; }

private:
    std::unique_ptr<window::QtFrmMain> frm_;
    std::unique_ptr<BoxCloser> closer_;
};

// Key presses that carry any text, as an input method would deliver them; a
// surrogate pair comes in one press.
void TypeText(QWidget *target, const QString &text);

} // namespace support

#define VELKAR_GUI_TEST_MAIN(TestClass)                                                                                \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        return support::RunGuiTest<TestClass>(argc, argv);                                                             \
    }
