#include "platform/qt/qt_message_box.h"

#include "platform/qt/close_after_frame.h"
#include "platform/qt/held_keys.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace platform {

std::u16string DisplayText(const std::u16string &prompt)
{
    std::u16string text;
    text.reserve(prompt.size());
    for (std::size_t i = 0; i < prompt.size(); ++i) {
        const char16_t c = prompt[i];
        if (c == u'\n' || c == u'\r') {
            const char16_t pair = c == u'\n' ? u'\r' : u'\n';
            if (i + 1 < prompt.size() && prompt[i + 1] == pair) {
                ++i;
            }
            text += u'\n';
        } else {
            text += c;
        }
    }
    return text;
}

namespace {

// The window a box belongs to: the active one, but never a menu popup, which
// some platforms report as active while it closes.
QWidget *OwnerWindow()
{
    QWidget *window = QApplication::activeWindow();
    while (window != nullptr && (window->windowType() == Qt::Popup || !window->isVisible()) &&
           window->parentWidget() != nullptr) {
        window = window->parentWidget()->window();
    }
    if (window != nullptr && window->isVisible() && window->windowType() != Qt::Popup) {
        return window;
    }
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->windowType() == Qt::Window) {
            return top;
        }
    }
    return nullptr;
}

// Whether `focus` is a window that the open `box` blocks.
bool Blocked(const QMessageBox *box, const QWindow *focus)
{
    return focus != nullptr && box->isVisible() && focus != box->windowHandle() &&
           focus->transientParent() != box->windowHandle();
}

// A compositor busy with a switch of its own (Alt+F6, until Alt is let go)
// passes over a request to activate; the box asks again a little later.
constexpr int kHandBackRetryMs = 150;
constexpr int kHandBackAttempts = 10;

// A desktop that keeps no modal box in front of the window it blocks
// (natively on Wayland: Qt 6.4 has no protocol to tell the compositor) lets
// that window take the keyboard, where no key does anything: the box asks
// for it back, and comes in front of it.
void KeepTheKeyboard(QMessageBox *box)
{
    auto *retry = new QTimer(box);
    retry->setSingleShot(true);
    retry->setInterval(kHandBackRetryMs);
    auto attempts = std::make_shared<int>(0);
    const auto handBack = [box, retry, attempts] {
        if (!Blocked(box, QGuiApplication::focusWindow()) || (*attempts)++ >= kHandBackAttempts) {
            return;
        }
        box->raise();
        box->activateWindow();
        retry->start();
    };
    QObject::connect(retry, &QTimer::timeout, box, handBack);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, box, [handBack, attempts](QWindow *) {
        *attempts = 0;
        handBack();
    });
}

} // namespace

void QtMessageBoxHost::Show(const std::u16string &prompt, MessageBoxStyle style, const std::u16string &title)
{
    QWidget *parent = OwnerWindow();
    auto *box = new QMessageBox(style == MessageBoxStyle::Warning ? QMessageBox::Warning : QMessageBox::Information,
                                QString::fromStdU16String(title), QString::fromStdU16String(DisplayText(prompt)),
                                QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("msgBox"));
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    CloseAfterLastFrame(box);
    KeepTheKeyboard(box);
    box->exec();
    // The key that closed it may still be held for a screen reader.
    DeleteAfterHeldKeys(box);
    // Give the keyboard back to the window the box came from, also when the
    // box's own deactivation arrives after this request.
    if (parent != nullptr) {
        parent->activateWindow();
        QTimer::singleShot(50, parent, [parent] {
            if (QApplication::activeWindow() == nullptr && parent->isVisible()) {
                parent->activateWindow();
            }
        });
    }
}

} // namespace platform
