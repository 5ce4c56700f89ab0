#pragma once

#include "platform/form.h"
#include "platform/form_description.h"

#include <emscripten/val.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform::web {

// A window of the forms toolkit in a browser's page, the page's adapter of
// the form (platform/form.h): the same description as the desktop's Qt form
// builds its elements, each with the control's name as its id, laid out in
// pixels from twips as on the desktop. The elements and the toolkit's own
// behaviour (focus, the tab order's cycle, Enter, access keys, menus, boxes)
// are the page's script (page_form.js); this side turns the description into
// what that script builds and raises Load and Click to the handlers.
class PageForm final : public Form {
public:
    explicit PageForm(const FormDescription &description);
    ~PageForm() override;
    PageForm(const PageForm &) = delete;
    PageForm &operator=(const PageForm &) = delete;

    TextBox &TextBoxNamed(std::string_view name) override;
    Label &LabelNamed(std::string_view name) override;

    void Start() override;
    void SetTop(int twips) override;
    void SetLeft(int twips) override;
    // Through the browser's print, with the page's print stylesheet: the
    // client area alone, at its size, at the top left of the paper's
    // printable area. `whenDone` once the browser's print is over.
    void Print(std::function<void()> whenDone) override;
    void SetEnabled(std::string_view name, bool enabled) override;
    // Closes the page where the browser lets a page close itself; otherwise
    // the page says that the program has ended and how to start it again.
    void Close() override;

    // The one form that the page shows, for the script's events; null
    // before one is made.
    static PageForm *Shown();

    // What the script raises: a button's or a menu command's Click, and the
    // toolkit's own help request.
    using Form::RaiseClick;
    using Form::RaiseHelpRequest;

private:
    emscripten::val script_;
    std::map<std::string, std::unique_ptr<TextBox>, std::less<>> textBoxes_;
    std::map<std::string, std::unique_ptr<Label>, std::less<>> labels_;
};

// The layout that the page's script builds for `description`, as one plain
// JavaScript object (page_form.js reads it): pixels, CSS colours and font
// families, captions with their access keys, limits, the tab order, the
// default button and the menus.
emscripten::val PageLayout(const FormDescription &description);

// Opens `address` (relative to the page) in the browser's tab named
// `target`, a new one the first time; false when the browser refused.
bool OpenInTab(const std::string &address, const std::string &target);

} // namespace platform::web
