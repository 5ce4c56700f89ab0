/*
 * Stands in for a toolkit's window by keeping texts, selections and captions in maps keyed by
 * control name. MakeMemoryWindow fills the maps from a description, and lookups then hand out
 * references to the stored controls.
 */
#include "platform/memory_window.h"

#include "platform/text.h"

#include <algorithm>

namespace platform {
MemoryWindow::Box::Box(MemoryWindow &owner, std::string name) : owner_(owner), name_(std::move(name)) {}

void MemoryWindow::Box::SetText(const std::u16string &text)
{
    text_ = text;
    selStart_ = 0;
    selLength_ = 0;
}

void MemoryWindow::Box::SetFocus()
{
    owner_.focus_ = name_;
}

void MemoryWindow::Box::SetSelStart(int start)
{
    // Changing the start drops the old length, so callers set the start first and the length after
    // it.
    selStart_ = std::clamp(start, 0, CharacterCount(text_));
    selLength_ = 0;
}

void MemoryWindow::Box::SetSelLength(int length)
{
    // The selection cannot run past the text: with 5 characters and a start of 3, a length of 10
    // becomes 2.
    selLength_ = std::clamp(length, 0, CharacterCount(text_) - selStart_);
}

void MemoryWindow::AddTextBox(const std::string &name, const std::u16string &text)
{
    auto box = std::make_unique<Box>(*this, name);
    box->SetText(text);
    // Adding a name again destroys the earlier box, so references to it end here.
    boxes_[name] = std::move(box);
}

void MemoryWindow::AddLabel(const std::string &name, const std::u16string &caption)
{
    auto label = std::make_unique<MemoryLabel>();
    label->SetCaption(caption);
    labels_[name] = std::move(label);
}

TextBox &MemoryWindow::TextBoxNamed(std::string_view name)
{
    return ControlNamed(boxes_, "text box", name);
}

Label &MemoryWindow::LabelNamed(std::string_view name)
{
    return ControlNamed(labels_, "label", name);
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
