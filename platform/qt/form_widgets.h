#pragma once

#include "platform/form_description.h"

#include <functional>
#include <map>
#include <string>

class QAbstractButton;
class QLabel;
class QMainWindow;
class QObject;
class QWidget;

namespace platform {

class FormLineEdit;

// The widgets of a window as built from its description. The window owns
// them; the description outlives them.
struct FormWidgets {
    QWidget *client = nullptr;
    QAbstractButton *defaultButton = nullptr;
    // Every control, menu and menu command, by name.
    std::map<std::string, QObject *, std::less<>> controls;
    std::map<std::string, FormLineEdit *, std::less<>> textBoxes;
    struct Label {
        QLabel *widget;
        const ControlDescription *description;
    };
    std::map<std::string, Label, std::less<>> labels;
};

// The title and the icon, which the window has from the start; the icon is
// also the application's, for boxes shown before the window.
void BuildFrame(QMainWindow &window, const FormDescription &description);

// Builds into `window` its client area, the controls in creation order with
// the tab order and the focus on the first stop, and the menus; then fixes its
// size and puts it in place. A click on a button or menu command calls `click`
// with its name; the key presses of text boxes and buttons pass `keys` (an
// event filter) first.
FormWidgets BuildWidgets(QMainWindow &window, const FormDescription &description,
                         const std::function<void(const std::string &)> &click, QObject &keys);

} // namespace platform
