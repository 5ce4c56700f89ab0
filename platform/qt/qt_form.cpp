#include "platform/qt/qt_form.h"

#include "platform/message_box.h"
#include "platform/print_failure.h"
#include "platform/qt/form_line_edit.h"
#include "platform/qt/form_printer.h"
#include "platform/qt/form_style.h"
#include "platform/text.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

QString ToQt(const std::u16string &text)
{
    return QString::fromStdU16String(text);
}

QRect PixelRect(const ControlDescription &control)
{
    return {control.left / kTwipsPerPixel, control.top / kTwipsPerPixel, control.width / kTwipsPerPixel,
            control.height / kTwipsPerPixel};
}

Qt::Alignment ToQt(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case Alignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::Centre:
        break;
    }
    return Qt::AlignCenter;
}

} // namespace

class QtForm::QtTextBox final : public TextBox {
public:
    explicit QtTextBox(FormLineEdit &edit) : edit_(edit) {}

    std::u16string Text() const override { return edit_.text().toStdU16String(); }
    void SetText(const std::u16string &text) override { edit_.SetProgramText(ToQt(text)); }
    void SetFocus() override { edit_.setFocus(Qt::OtherFocusReason); }
    int SelStart() const override
    {
        const int units = edit_.hasSelectedText() ? edit_.selectionStart() : edit_.cursorPosition();
        return CharacterIndex(Text(), units);
    }
    void SetSelStart(int start) override { edit_.setCursorPosition(CodeUnitIndex(Text(), std::max(start, 0))); }
    int SelLength() const override { return CharacterCount(edit_.selectedText().toStdU16String()); }
    void SetSelLength(int length) override
    {
        const std::u16string text = Text();
        const int start = edit_.hasSelectedText() ? edit_.selectionStart() : edit_.cursorPosition();
        const int end = CodeUnitIndex(text, CharacterIndex(text, start) + std::max(length, 0));
        edit_.setSelection(start, end - start);
    }

private:
    FormLineEdit &edit_;
};

class QtForm::QtLabel final : public Label {
public:
    // `control` is the form's own description of it, which lives as long.
    QtLabel(QLabel &label, const ControlDescription &control) : label_(label), control_(control) {}

    std::u16string Caption() const override { return label_.text().toStdU16String(); }
    void SetCaption(const std::u16string &caption) override
    {
        label_.setText(ToQt(caption));
        // A label exposes no text to a screen reader, only its name; Qt tells
        // it of the new name.
        const QString name = ToQt(AccessibleName(control_, caption));
        if (name != label_.accessibleName()) {
            label_.setAccessibleName(name);
        }
    }

private:
    QLabel &label_;
    const ControlDescription &control_;
};

QtForm::QtForm(const FormDescription &description) : description_(description)
{
    setObjectName(QString::fromStdString(description.name));
    setWindowTitle(ToQt(description.caption));
    if (!description.icon.empty()) {
        QIcon icon;
        for (const std::string &file : description.icon) {
            icon.addFile(QString::fromStdString(file));
        }
        setWindowIcon(icon);
        // Also the program's icon, for the boxes shown before the window
        // exists on the screen (the version box during Load).
        QApplication::setWindowIcon(icon);
    }
}

// Made on first need: at start-up that is after Load's version box, which so
// comes up without paying for the window it precedes.
void QtForm::EnsureBuilt()
{
    if (client_ != nullptr) {
        return;
    }
    const FormDescription &description = description_;
    setFont(ToQtFont(description.font));

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(description.clientWidth / kTwipsPerPixel, description.clientHeight / kTwipsPerPixel);
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, ToQtColour(description.background));
    palette.setColor(QPalette::WindowText, ToQtColour(description.textColour));
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);

    for (const ControlDescription &control : description.controls) {
        BuildControl(control);
    }

    const std::vector<const ControlDescription *> stops = TabStops(description);
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        setTabOrder(static_cast<QWidget *>(controls_.at(stops[i]->name)),
                    static_cast<QWidget *>(controls_.at(stops[i + 1]->name)));
    }
    if (!stops.empty()) {
        static_cast<QWidget *>(controls_.at(stops.front()->name))->setFocus(Qt::OtherFocusReason);
    }

    BuildMenus(description);

    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        if (onHelp_) {
            onHelp_();
        }
    });

    // Fixed size: the controls never move, so the frame offers no resizing
    // and no maximising. Without the customise hint Qt asks the window
    // manager for a maximise button, which some offer even at a fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    adjustSize();
    setFixedSize(sizeHint());
    move(description.left / kTwipsPerPixel, description.top / kTwipsPerPixel);
}

QtForm::~QtForm() = default;

void QtForm::BuildControl(const ControlDescription &control)
{
    QWidget *widget = nullptr;
    const QFont font = control.font ? ToQtFont(*control.font) : client_->font();
    switch (control.kind) {
    case ControlKind::TextBox: {
        auto *edit = new FormLineEdit(control.maxLength, client_);
        edit->setFrame(false);
        edit->setTextMargins(2, 0, 1, 0);
        edit->setAlignment(ToQt(control.alignment));
        // They take numbers: no input method composing Japanese text.
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        edit->SetProgramText(ToQt(control.text));
        edit->installEventFilter(this);
        textBoxes_[control.name] = std::make_unique<QtTextBox>(*edit);
        widget = edit;
        break;
    }
    case ControlKind::Label: {
        auto *label = new QLabel(ToQt(control.text), client_);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(ToQt(control.alignment));
        label->setFocusPolicy(Qt::NoFocus);
        if (control.border == Border::Single) {
            label->setFrameShape(QFrame::Box);
            label->setLineWidth(1);
        }
        labels_[control.name] = std::make_unique<QtLabel>(*label, control);
        widget = label;
        break;
    }
    case ControlKind::PushButton: {
        auto *button = new QPushButton(ToQt(control.text), client_);
        button->setAutoDefault(false);
        button->setDefault(control.isDefault);
        button->installEventFilter(this);
        if (control.isDefault) {
            defaultButton_ = button;
        }
        connect(button, &QPushButton::clicked, this, [this, name = control.name] { RaiseClick(name); });
        widget = button;
        break;
    }
    }
    widget->setObjectName(QString::fromStdString(control.name));
    widget->setAccessibleName(ToQt(AccessibleName(control, control.text)));
    widget->setGeometry(PixelRect(control));
    widget->setFont(font);
    ApplyColours(*widget, control);
    controls_[control.name] = widget;
}

void QtForm::BuildMenus(const FormDescription &description)
{
    std::map<std::string, QMenu *, std::less<>> menus;
    for (const MenuDescription &entry : description.menus) {
        if (entry.parent.empty()) {
            QMenu *menu = menuBar()->addMenu(ToQt(entry.caption));
            menu->setObjectName(QString::fromStdString(entry.name));
            menu->menuAction()->setObjectName(QString::fromStdString(entry.name));
            menus[entry.name] = menu;
            controls_[entry.name] = menu;
            continue;
        }
        QMenu *menu = menus.at(entry.parent);
        QAction *action = entry.caption.empty() ? menu->addSeparator() : menu->addAction(ToQt(entry.caption));
        action->setObjectName(QString::fromStdString(entry.name));
        action->setMenuRole(QAction::NoRole);
        if (!entry.caption.empty()) {
            connect(action, &QAction::triggered, this, [this, name = entry.name] { RaiseClick(name); });
        }
        controls_[entry.name] = action;
    }
}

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

void QtForm::OnClick(std::string_view name, std::function<void()> handler)
{
    const auto named = [name](const auto &entry) { return entry.name == name; };
    if (std::none_of(description_.controls.begin(), description_.controls.end(), named) &&
        std::none_of(description_.menus.begin(), description_.menus.end(), named)) {
        NoSuchControl("control", name);
    }
    onClick_[std::string(name)] = std::move(handler);
}

void QtForm::RaiseClick(const std::string &name)
{
    if (const auto found = onClick_.find(name); found != onClick_.end() && found->second) {
        found->second();
    }
}

QObject *QtForm::Control(std::string_view name)
{
    EnsureBuilt();
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

void QtForm::Start()
{
    const bool first = !loaded_;
    if (first) {
        loaded_ = true;
        if (onLoad_) {
            onLoad_();
        }
    }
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
    if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Enter clicks the focused button, and the default button from
        // anywhere else: Qt does this only in dialogs.
        if (auto *button = qobject_cast<QAbstractButton *>(watched)) {
            button->click();
            return true;
        }
        if (defaultButton_ != nullptr) {
            defaultButton_->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace platform
