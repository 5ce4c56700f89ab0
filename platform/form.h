#pragma once

#include "platform/form_description.h"
#include "platform/window.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// A window of a forms toolkit, built from its description, as its handlers
// see it: the generic window object for the procedures they hand it to, the
// events it raises to them and the few requests they make of it. The
// toolkit's adapter implements it: platform::QtForm on the desktop,
// platform::web::PageForm in a browser. The handlers are kept here, the same
// for every toolkit; the adapter raises them when its toolkit's events come.
// It knows nothing of what the handlers do.
class Form : public Window {
public:
    // Raised once, before the window is first shown.
    void OnLoad(std::function<void()> handler) { onLoad_ = std::move(handler); }
    // `name` is a button's or a menu command's name in the description; any
    // other name is a programming error (NoSuchControl).
    void OnClick(std::string_view name, std::function<void()> handler);
    // The toolkit's own help request (F1).
    void OnHelpRequest(std::function<void()> handler) { onHelp_ = std::move(handler); }

    // Raises Load (once), then shows the window with the focus on the first
    // tab stop; a text box there has its whole text selected, as Tab leaves it.
    virtual void Start() = 0;

    // The outer top-left corner, in twips from the screen's.
    virtual void SetTop(int twips) = 0;
    virtual void SetLeft(int twips) = 0;

    // Prints the client area as it looks now. The job may go on after the
    // call, with the window in use; `whenDone` is called once it is over, and
    // a failure is then reported in a warning box. It changes nothing else.
    virtual void Print(std::function<void()> whenDone) = 0;

    // Makes a button or a menu command available, or not.
    virtual void SetEnabled(std::string_view name, bool enabled) = 0;

    // Closes the window; with no window left the program ends.
    virtual void Close() = 0;

protected:
    explicit Form(FormDescription description) : description_(std::move(description)) {}

    const FormDescription &Description() const { return description_; }

    // What the adapter calls when the toolkit's event comes: each runs the
    // handler given for it, if any. RaiseLoad raises Load the first time it
    // is called only, and says whether this was that time.
    bool RaiseLoad();
    void RaiseClick(std::string_view name);
    void RaiseHelpRequest();

private:
    const FormDescription description_;
    std::map<std::string, std::function<void()>, std::less<>> onClick_;
    std::function<void()> onLoad_;
    std::function<void()> onHelp_;
    bool loaded_ = false;
};

} // namespace platform
