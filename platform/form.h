#pragma once

#include "platform/window.h"

#include <functional>
#include <string_view>

namespace platform {

// A window of a forms toolkit, built from its description, as its handlers
// see it: the generic window object for the procedures they hand it to, the
// events it raises to them and the few requests they make of it. The
// toolkit's adapter implements it: platform::QtForm on the desktop,
// platform::web::PageForm in a browser. It knows nothing of what the
// handlers do.
class Form : public Window {
public:
    // Raised once, before the window is first shown.
    virtual void OnLoad(std::function<void()> handler) = 0;
    // `name` is a button's or a menu command's name.
    virtual void OnClick(std::string_view name, std::function<void()> handler) = 0;
    // The toolkit's own help request (F1).
    virtual void OnHelpRequest(std::function<void()> handler) = 0;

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
};

} // namespace platform
