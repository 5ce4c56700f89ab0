/*
 * Prepares the process for window tests and undoes what each test changes. The environment is set
 * before QApplication is constructed, because Qt picks its platform plugin there; the session then
 * swaps process-wide hooks. Session and fixture both save the earlier value and write it back in
 * their destructors, so they must be destroyed in reverse order of creation.
 */
#include "tests/support/gui_test.h"

#include "help/app_help.h"
#include "platform/message_box.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_message_box.h"
#include "resources/product.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace support {

void PrepareGuiEnvironment()
{
    // Named as the program names itself: its messages and print jobs carry it.
    QApplication::setApplicationName(QString::fromLatin1(resources::kProgram));
    // An empty value counts as unset here, so only a non-empty choice by the caller survives.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("LC_ALL", "C.UTF-8");
    // Qt wants a runtime folder that only its user can enter; one per run, so
    // that tests running side by side never share it.
    static QTemporaryDir runtime(QDir::tempPath() + "/velkar-gui-test-XXXXXX");
    // The static folder outlives the QApplication and is removed at process exit.
    if (runtime.isValid() && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
}

struct GuiSession::Hooks {
    platform::QtMessageBoxHost boxes;
    platform::MessageBoxHost *previousBoxes = nullptr;
    bool previousQuitOnLastWindowClosed = true;
};

GuiSession::GuiSession() : hooks_(std::make_unique<Hooks>())
{
    platform::LoadToolkitTranslations();
    // The installed host is owned by hooks_, so the destructor must reinstall the previous one
    // before hooks_ is freed.
    hooks_->previousBoxes = platform::SetMessageBoxHost(&hooks_->boxes);
    hooks_->previousQuitOnLastWindowClosed = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
}

GuiSession::~GuiSession()
{
    QApplication::setQuitOnLastWindowClosed(hooks_->previousQuitOnLastWindowClosed);
    platform::SetMessageBoxHost(hooks_->previousBoxes);
}

GuiFixture::GuiFixture() : appHelpFile_(help::AppHelpFile()) {}

GuiFixture::~GuiFixture()
{
    help::SetAppHelpFile(appHelpFile_);
    // Empty unless a routine was replaced; environment_ restores itself after this body, as a
    // member.
    if (winHelp_) {
        help::SetWinHelpRoutine(std::move(*winHelp_));
    }
}

void GuiFixture::SetEnvironment(const char *name, const QByteArray &value)
{
    environment_.Set(name, value.toStdString());
}

void GuiFixture::ReplaceWinHelp(help::WinHelpRoutine routine)
{
    help::WinHelpRoutine previous = help::SetWinHelpRoutine(std::move(routine));
    // Only the first replacement saves its predecessor: after installing A and then B, the
    // original is kept and A is dropped.
    if (!winHelp_) {
        winHelp_ = std::move(previous);
    }
}

void GuiFixture::SetAppHelpFile(const std::string &name)
{
    help::SetAppHelpFile(name);
}

RunningWindow::RunningWindow() : frm_(std::make_unique<window::QtFrmMain>())
{
    closer_ = std::make_unique<BoxCloser>([this] { return frm_ != nullptr && frm_->Form().isVisible(); });
}

// The box closer goes first: it must not look at a window that is gone.
RunningWindow::~RunningWindow()
{
    closer_.reset();
    frm_.reset();
}

bool RunningWindow::Start()
{
    frm_->Start();
    // False if the window is not active before Qt's default timeout.
    return QTest::qWaitForWindowActive(&frm_->Form());
}

void TypeText(QWidget *target, const QString &text)
{
    for (qsizetype i = 0; i < text.size();) {
        // Counts UTF-16 units: "a" plus one surrogate pair has size 3 and gives lengths 1 and 2. A
        // high surrogate at the very end goes alone, keeping mid() within the text.
        const qsizetype length = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString character = text.mid(i, length);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        // sendEvent delivers synchronously, so the event can live on the stack.
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(target, &release);
        i += length;
    }
}

} // namespace support
