#pragma once

#include "platform/form_description.h"
#include "platform/window.h"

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

// A window of the forms toolkit on Qt, the adapter of the generic window: the
// generic window object for the procedures it is handed to, it raises Load
// and Click to the handlers it is given and knows nothing of what they do.
// Its widgets are built from its description (form_widgets.h): its title and
// icon at once, its controls on first need, which at start-up is after Load's
// first box.
class QtForm final : public QMainWindow, public Window {
    Q_OBJECT
public:
    explicit QtForm(const FormDescription &description);
    ~QtForm() override;

    TextBox &TextBoxNamed(std::string_view name) override;
    Label &LabelNamed(std::string_view name) override;

    void OnLoad(std::function<void()> handler) { onLoad_ = std::move(handler); }
    // `name` is a button's or a menu command's name.
    void OnClick(std::string_view name, std::function<void()> handler);
    // The toolkit's own help request (F1).
    void OnHelpRequest(std::function<void()> handler) { onHelp_ = std::move(handler); }

    // Raises Load (once), then shows the window with the focus on the first
    // tab stop; a text box there has its whole text selected, as Tab leaves it.
    void Start();

    // The outer top-left corner, in twips from the screen's.
    void SetTop(int twips);
    void SetLeft(int twips);

    // Prints the client area, as it looks now, on the default printer. The
    // job goes on after the call, with the window in use; `whenDone` is
    // called once it is over, and a failure is then reported in a warning
    // box. It changes nothing else. While a job is out a further request
    // does nothing.
    void Print(std::function<void()> whenDone = {});

    // Makes a button or a menu command available, or not.
    void SetEnabled(std::string_view name, bool enabled);

    // Closes the window; with no window left the program ends.
    void Close();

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
    // Runs the Click handler given for that button or menu command, if any.
    void RaiseClick(const std::string &name);

    QWidget *client_ = nullptr;
    QAbstractButton *defaultButton_ = nullptr;
    std::map<std::string, QObject *, std::less<>> controls_;
    std::map<std::string, std::unique_ptr<QtTextBox>, std::less<>> textBoxes_;
    std::map<std::string, std::unique_ptr<QtLabel>, std::less<>> labels_;
    std::map<std::string, std::function<void()>, std::less<>> onClick_;
    std::function<void()> onLoad_;
    std::function<void()> onHelp_;
    bool loaded_ = false;
    const FormDescription description_;
    std::unique_ptr<FormPrinter> printer_;
};

} // namespace platform
