/*
 * Builds the inside of a main window from a form description: the client area, the controls on it,
 * the tab order and the menus. A Builder made for one call collects the widgets by name in a
 * FormWidgets and hands it over at the end. The order of its steps matters: the tab order looks
 * controls up by name, so they must exist first, and the menus must be in place before the
 * window's size is measured and fixed. Clicks leave through a single callback, which is told the
 * name of the control or command.
 */
#include "platform/qt/form_widgets.h"

#include "platform/qt/form_line_edit.h"
#include "platform/qt/form_style.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <vector>

namespace platform {
namespace {

QString ToQt(const std::u16string &text)
{
    return QString::fromStdU16String(text);
}

// Each value is divided on its own, and a fraction of a pixel is dropped.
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

// Good for one Build, which moves the result out at its end. The callback is held by reference, so
// a Builder must not outlive the call that made it.
class Builder {
public:
    Builder(QMainWindow &window, const std::function<void(const std::string &)> &click, QObject &keys)
        : window_(window), click_(click), keys_(keys)
    {
    }

    void Control(const ControlDescription &control)
    {
        QWidget *widget = nullptr;
        // A control without a font of its own takes the client's, which comes down from the font
        // Build gave the window.
        const QFont font = control.font ? ToQtFont(*control.font) : built_.client->font();
        switch (control.kind) {
        case ControlKind::TextBox: {
            auto *edit = new FormLineEdit(control.maxLength, built_.client);
            edit->setFrame(false);
            edit->setTextMargins(2, 0, 1, 0);
            edit->setAlignment(ToQt(control.alignment));
            // They take numbers: no input method composing Japanese text.
            edit->setAttribute(Qt::WA_InputMethodEnabled, false);
            // Goes round maxLength, so a longer text in the description is still shown whole.
            edit->SetProgramText(ToQt(control.text));
            edit->installEventFilter(&keys_);
            built_.textBoxes[control.name] = edit;
            widget = edit;
            break;
        }
        case ControlKind::Label: {
            auto *label = new QLabel(ToQt(control.text), built_.client);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(ToQt(control.alignment));
            label->setFocusPolicy(Qt::NoFocus);
            if (control.border == Border::Single) {
                label->setFrameShape(QFrame::Box);
                label->setLineWidth(1);
            }
            // Stores the address of the description's own entry; Build therefore walks the list by
            // reference, and the description has to stay alive.
            built_.labels[control.name] = {label, &control};
            widget = label;
            break;
        }
        case ControlKind::PushButton: {
            auto *button = new QPushButton(ToQt(control.text), built_.client);
            button->setAutoDefault(false);
            button->setDefault(control.isDefault);
            button->installEventFilter(&keys_);
            if (control.isDefault) {
                // If several controls are marked as default, the last one built is kept.
                built_.defaultButton = button;
            }
            // Callback and name are copied into the connection, because it outlives the Builder
            // and the reference held there. With the window as its context, the connection ends
            // when the window does.
            QObject::connect(button, &QPushButton::clicked, &window_,
                             [click = click_, name = control.name] { click(name); });
            widget = button;
            break;
        }
        }
        widget->setObjectName(QString::fromStdString(control.name));
        widget->setAccessibleName(ToQt(AccessibleName(control, control.text)));
        widget->setGeometry(PixelRect(control));
        widget->setFont(font);
        ApplyColours(*widget, control);
        // A repeated name replaces the earlier entry, though the earlier widget stays on the
        // client.
        built_.controls[control.name] = widget;
    }

    void Menus(const FormDescription &description)
    {
        std::map<std::string, QMenu *, std::less<>> menus;
        for (const MenuDescription &entry : description.menus) {
            if (entry.parent.empty()) {
                QMenu *menu = window_.menuBar()->addMenu(ToQt(entry.caption));
                menu->setObjectName(QString::fromStdString(entry.name));
                menu->menuAction()->setObjectName(QString::fromStdString(entry.name));
                menus[entry.name] = menu;
                built_.controls[entry.name] = menu;
                continue;
            }
            // Throws std::out_of_range unless the parent menu came earlier in the list. Only
            // top-level entries are registered in `menus`, so a command cannot be the parent of
            // another.
            QMenu *menu = menus.at(entry.parent);
            QAction *action = entry.caption.empty() ? menu->addSeparator() : menu->addAction(ToQt(entry.caption));
            action->setObjectName(QString::fromStdString(entry.name));
            // Keeps macOS from moving a command to the application menu because of its wording.
            action->setMenuRole(QAction::NoRole);
            if (!entry.caption.empty()) {
                QObject::connect(action, &QAction::triggered, &window_,
                                 [click = click_, name = entry.name] { click(name); });
            }
            // Separators are entered by name too, although no click is connected to them.
            built_.controls[entry.name] = action;
        }
    }

    FormWidgets Build(const FormDescription &description)
    {
        window_.setFont(ToQtFont(description.font));

        built_.client = new QWidget(&window_);
        built_.client->setObjectName(QStringLiteral("client"));
        built_.client->setFixedSize(description.clientWidth / kTwipsPerPixel,
                                    description.clientHeight / kTwipsPerPixel);
        QPalette palette = built_.client->palette();
        palette.setColor(QPalette::Window, ToQtColour(description.background));
        palette.setColor(QPalette::WindowText, ToQtColour(description.textColour));
        built_.client->setPalette(palette);
        built_.client->setAutoFillBackground(true);
        window_.setCentralWidget(built_.client);

        for (const ControlDescription &control : description.controls) {
            Control(control);
        }

        const std::vector<const ControlDescription *> stops = TabStops(description);
        // Links neighbours: stops A, B, C give the pairs A-B and B-C. Comparing i + 1 with the
        // size, not i with size - 1, keeps an empty list from wrapping round to a huge count. The
        // casts to QWidget rely on Menus not having run yet, since it adds actions, which are not
        // widgets, to the same map.
        for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
            QWidget::setTabOrder(static_cast<QWidget *>(built_.controls.at(stops[i]->name)),
                                 static_cast<QWidget *>(built_.controls.at(stops[i + 1]->name)));
        }
        if (!stops.empty()) {
            static_cast<QWidget *>(built_.controls.at(stops.front()->name))->setFocus(Qt::OtherFocusReason);
        }

        Menus(description);

        // Fixed size: the controls never move, so the frame offers no
        // resizing and no maximising. Without the customise hint Qt asks the
        // window manager for a maximise button, which some offer even at a
        // fixed size.
        window_.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        // The size hint takes in the client's fixed size and the menu bar, so both have to be
        // there by now.
        window_.adjustSize();
        window_.setFixedSize(window_.sizeHint());
        window_.move(description.left / kTwipsPerPixel, description.top / kTwipsPerPixel);
        return std::move(built_);
    }

private:
    QMainWindow &window_;
    const std::function<void(const std::string &)> &click_;
    QObject &keys_;
    FormWidgets built_;
};

} // namespace

void BuildFrame(QMainWindow &window, const FormDescription &description)
{
    window.setObjectName(QString::fromStdString(description.name));
    window.setWindowTitle(ToQt(description.caption));
    if (!description.icon.empty()) {
        QIcon icon;
        for (const std::string &file : description.icon) {
            // Each file adds another image to the one icon, and Qt picks among them by the size it
            // needs.
            icon.addFile(QString::fromStdString(file));
        }
        window.setWindowIcon(icon);
        // Also the program's icon, for the boxes shown before the window
        // exists on the screen (the version box during Load).
        QApplication::setWindowIcon(icon);
    }
}

FormWidgets BuildWidgets(QMainWindow &window, const FormDescription &description,
                         const std::function<void(const std::string &)> &click, QObject &keys)
{
    return Builder(window, click, keys).Build(description);
}

} // namespace platform
