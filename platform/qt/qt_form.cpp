#include "platform/qt/qt_form.h"

#include "platform/message_box.h"
#include "platform/print_failure.h"
#include "platform/qt/close_after_frame.h"
#include "platform/qt/form_printer.h"
#include "platform/qt/form_widgets.h"
#include "platform/qt/qt_controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>

#include <utility>

namespace platform {

QtForm::QtForm(const FormDescription &description) : Form(description)
{
    BuildFrame(*this, Description());
    CloseAfterLastFrame(this);
}

// Made on first need: at start-up that is after Load's version box, which so
// comes up without paying for the window it precedes.
void QtForm::EnsureBuilt()
{
    if (client_ != nullptr) {
        return;
    }
    FormWidgets built = BuildWidgets(
        *this, Description(), [this](const std::string &name) { RaiseClick(name); }, *this);
    client_ = built.client;
    defaultButton_ = built.defaultButton;
    controls_ = std::move(built.controls);
    for (const auto &[name, edit] : built.textBoxes) {
        textBoxes_[name] = std::make_unique<QtTextBox>(*edit);
    }
    for (const auto &[name, label] : built.labels) {
        labels_[name] = std::make_unique<QtLabel>(*label.widget, *label.description);
    }

    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { RaiseHelpRequest(); });
}

QtForm::~QtForm() = default;

TextBox &QtForm::TextBoxNamed(std::string_view name)
{
    EnsureBuilt();
    return ControlNamed(textBoxes_, "text box", name);
}

Label &QtForm::LabelNamed(std::string_view name)
{
    EnsureBuilt();
    return ControlNamed(labels_, "label", name);
}

QObject *QtForm::Control(std::string_view name)
{
    EnsureBuilt();
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

void QtForm::Start()
{
    const bool first = RaiseLoad();
    EnsureBuilt();
    show();
    if (QWidget *focus = focusWidget()) {
        focus->setFocus(Qt::ActiveWindowFocusReason);
        // The first box takes the focus as Tab gives it, its whole text
        // selected, so that typing replaces the figure shown at creation.
        if (auto *edit = qobject_cast<QLineEdit *>(focus); first && edit != nullptr) {
            edit->selectAll();
        }
    }
}

void QtForm::SetTop(int twips)
{
    EnsureBuilt();
    // move() places the outer frame, and x() keeps the other coordinate. The division drops any
    // part of a pixel.
    move(x(), twips / kTwipsPerPixel);
}

void QtForm::SetLeft(int twips)
{
    EnsureBuilt();
    move(twips / kTwipsPerPixel, y());
}

void QtForm::Print(std::function<void()> whenDone)
{
    EnsureBuilt();
    if (printer_ == nullptr) {
        printer_ = std::make_unique<FormPrinter>(*client_);
    }
    printer_->Print([this, whenDone = std::move(whenDone)](const PrintResult &result) {
        // Runs before any warning box, which would otherwise hold it back until the user closes
        // the box.
        if (whenDone) {
            whenDone();
        }
        switch (result.outcome) {
        case PrintResult::Outcome::Printed:
            break;
        case PrintResult::Outcome::NotPrinted:
            ShowMessageBox(kPrintFailure, MessageBoxStyle::Warning, windowTitle().toStdU16String());
            break;
        case PrintResult::Outcome::NoModule:
            ShowMessageBox(PrintModuleMissing(result.module), MessageBoxStyle::Warning, windowTitle().toStdU16String());
            break;
        }
    });
}

void QtForm::SetEnabled(std::string_view name, bool enabled)
{
    // A menu command is a QAction, not a widget, hence the two casts. Both give null for an
    // unknown name, which so ends the program just as a control of the wrong kind does.
    QObject *control = Control(name);
    if (auto *action = qobject_cast<QAction *>(control)) {
        action->setEnabled(enabled);
    } else if (auto *widget = qobject_cast<QAbstractButton *>(control)) {
        widget->setEnabled(enabled);
    } else {
        NoSuchControl("button or menu command", name);
    }
}

void QtForm::Close()
{
    close();
}

bool QtForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) {
        return QMainWindow::eventFilter(watched, event);
    }
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter on the keypad carries KeypadModifier, so that bit is masked out; with Shift, Ctrl or
    // Alt held the key goes on to the widget.
    if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Enter clicks the focused button, and the default button from
        // anywhere else: Qt does this only in dialogs.
        if (auto *button = qobject_cast<QAbstractButton *>(watched)) {
            button->click();
            return true;
        }
        if (defaultButton_ != nullptr) {
            // click() does nothing on a disabled button, but the key is consumed all the same.
            defaultButton_->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace platform
