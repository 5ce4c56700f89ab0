#pragma once

#include <string>
#include <string_view>

namespace platform {

// A single-line text box as the window's procedures see it. Texts are
// UTF-16; positions and lengths count characters (a surrogate pair is one).
class TextBox {
public:
    virtual ~TextBox() = default;

    virtual std::u16string Text() const = 0;
    // Replaces the whole text; the program's own texts are never cut.
    virtual void SetText(const std::u16string &text) = 0;
    virtual void SetFocus() = 0;
    virtual int SelStart() const = 0;
    // Moves the caret to `start` (clamped to the text) and empties the selection.
    virtual void SetSelStart(int start) = 0;
    virtual int SelLength() const = 0;
    // Selects `length` characters from SelStart (clamped to the text).
    virtual void SetSelLength(int length) = 0;
};

class Label {
public:
    virtual ~Label() = default;

    virtual std::u16string Caption() const = 0;
    virtual void SetCaption(const std::u16string &caption) = 0;
};

// The generic window object: controls are looked up by name at the moment of
// use, so callers never depend on the window's concrete type. The names are
// fixed by the window's description; asking for one that does not exist is a
// programming error and ends the program with a message.
class Window {
public:
    virtual ~Window() = default;

    virtual TextBox &TextBoxNamed(std::string_view name) = 0;
    virtual Label &LabelNamed(std::string_view name) = 0;
};

// Ends the program with a message: a control name that the window's
// description does not hold is a programming error, not a user's.
[[noreturn]] void NoSuchControl(std::string_view kind, std::string_view name);

// The control of that name in a map of a window's controls, or the end.
template <typename Map> auto &ControlNamed(Map &controls, std::string_view kind, std::string_view name)
{
    const auto found = controls.find(name);
    if (found == controls.end()) {
        NoSuchControl(kind, name);
    }
    return *found->second;
}

} // namespace platform
