/*
 * Keeps a form's text boxes and labels as plain objects that calculation code reads and writes
 * through the Window interface. MakeMemoryWindow fills the window from a description, and later
 * lookups by name go through Find. Each box holds a reference to its window, where it records the
 * focus, so it must not outlive it.
 */
#include "platform/memory_window.h"

#include "platform/text.h"

#include <algorithm>

namespace platform {
MemoryWindow::Box::Box(MemoryWindow &owner, std::string name) : owner_(owner), name_(std::move(name)) {}

void MemoryWindow::Box::SetText(const std::u16string &text)
{
    text_ = text;
    // Resetting both keeps the selection inside the new text, which may be shorter.
    selStart_ = 0;
    selLength_ = 0;
}

void MemoryWindow::Box::SetFocus()
{
    owner_.focus_ = name_;
}

void MemoryWindow::Box::SetSelStart(int start)
{
    selStart_ = std::clamp(start, 0, CharacterCount(text_));
    // Moving the start drops the selection, so callers set the start first, then the length.
    selLength_ = 0;
}

void MemoryWindow::Box::SetSelLength(int length)
{
    // Limited to what follows the start: with 5 characters and start 3, a length of 10 becomes 2.
    selLength_ = std::clamp(length, 0, CharacterCount(text_) - selStart_);
}

template <typename Control>
Control &MemoryWindow::Find(std::vector<Named<Control>> &controls, std::string_view kind, std::string_view name)
{
    // Lengths first: most names differ in length.
    const auto found = std::find_if(controls.begin(), controls.end(), [name](const Named<Control> &named) {
        return named.name.size() == name.size() && std::string_view(named.name) == name;
    });
    if (found == controls.end()) {
        // This call must not return, since the line below would dereference end().
        NoSuchControl(kind, name);
    }
    return *found->control;
}

void MemoryWindow::AddTextBox(const std::string &name, const std::u16string &text)
{
    auto box = std::make_unique<Box>(*this, name);
    box->SetText(text);
    boxes_.push_back({name, std::move(box)});
}

void MemoryWindow::AddLabel(const std::string &name, const std::u16string &caption)
{
    auto label = std::make_unique<MemoryLabel>();
    label->SetCaption(caption);
    labels_.push_back({name, std::move(label)});
}

TextBox &MemoryWindow::TextBoxNamed(std::string_view name)
{
    return Find(boxes_, "text box", name);
}

Label &MemoryWindow::LabelNamed(std::string_view name)
{
    return Find(labels_, "label", name);
}

std::unique_ptr<MemoryWindow> MakeMemoryWindow(const FormDescription &form)
{
    auto window = std::make_unique<MemoryWindow>();
    for (const ControlDescription &control : form.controls) {
        if (control.kind == ControlKind::TextBox) {
            window->AddTextBox(control.name, control.text);
        } else if (control.kind == ControlKind::Label) {
            window->AddLabel(control.name, control.text);
        }
    }
    return window;
}

} // namespace platform
