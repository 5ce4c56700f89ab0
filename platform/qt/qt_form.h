#pragma once

#include "platform/form.h"
#include "platform/form_description.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class QAbstractButton;

namespace platform {

class FormPrinter;
class QtLabel;
class QtTextBox;

// A window of the forms toolkit on Qt, the desktop's adapter of the form
// (platform/form.h): the generic window object for the procedures it is
// handed to, it raises Load and Click to the handlers it is given and knows
// nothing of what they do.
// Its widgets are built from its description (form_widgets.h): its title and
// icon at once, its controls on first need, which at start-up is after Load's
// first box.
class QtForm final : public QMainWindow, public Form {
    Q_OBJECT
public:
    explicit QtForm(const FormDescription &description);
    ~QtForm() override;

    TextBox &TextBoxNamed(std::string_view name) override;
    Label &LabelNamed(std::string_view name) override;

    void Start() override;
    void SetTop(int twips) override;
    void SetLeft(int twips) override;

    // On the default printer: the job goes on in a thread of its own while a
    // further request does nothing.
    void Print(std::function<void()> whenDone) override;

    void SetEnabled(std::string_view name, bool enabled) override;
    void Close() override;

    // The widget or menu action of that name, for tests; null when none.
    QObject *Control(std::string_view name);
    QWidget *ClientArea()
    {
        EnsureBuilt();
        return client_;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Makes the controls, menus and size on first need.
    void EnsureBuilt();
    QWidget *client_ = nullptr;
    QAbstractButton *defaultButton_ = nullptr;
    std::map<std::string, QObject *, std::less<>> controls_;
    std::map<std::string, std::unique_ptr<QtTextBox>, std::less<>> textBoxes_;
    std::map<std::string, std::unique_ptr<QtLabel>, std::less<>> labels_;
    std::unique_ptr<FormPrinter> printer_;
};

} // namespace platform
