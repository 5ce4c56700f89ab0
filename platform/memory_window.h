#pragma once

#include "platform/form_description.h"
#include "platform/window.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A window held in memory: text boxes and labels by name, one focus. It lets
// the calculation run and be checked without any toolkit.
class MemoryWindow final : public Window {
public:
    class Box final : public TextBox {
    public:
        Box(MemoryWindow &owner, std::string name);
        std::u16string Text() const override { return text_; }
        void SetText(const std::u16string &text) override;
        void SetFocus() override;
        int SelStart() const override { return selStart_; }
        void SetSelStart(int start) override;
        int SelLength() const override { return selLength_; }
        void SetSelLength(int length) override;

    private:
        MemoryWindow &owner_;
        std::string name_;
        std::u16string text_;
        int selStart_ = 0;
        int selLength_ = 0;
    };

    class MemoryLabel final : public Label {
    public:
        std::u16string Caption() const override { return caption_; }
        void SetCaption(const std::u16string &caption) override { caption_ = caption; }

    private:
        std::u16string caption_;
    };

    MemoryWindow() = default;
    MemoryWindow(const MemoryWindow &) = delete;
    MemoryWindow &operator=(const MemoryWindow &) = delete;

    void AddTextBox(const std::string &name, const std::u16string &text = {});
    void AddLabel(const std::string &name, const std::u16string &caption = {});

    TextBox &TextBoxNamed(std::string_view name) override;
    Label &LabelNamed(std::string_view name) override;

    // Name of the text box that last took the focus; empty before any did.
    const std::string &Focus() const { return focus_; }

private:
    // Looked up by a name's view, without making a string.
    std::map<std::string, std::unique_ptr<Box>, std::less<>> boxes_;
    std::map<std::string, std::unique_ptr<MemoryLabel>, std::less<>> labels_;
    std::string focus_;
};

// A window's text boxes and labels as its description creates them, with
// their creation texts; buttons and menus are left out.
std::unique_ptr<MemoryWindow> MakeMemoryWindow(const FormDescription &form);

} // namespace platform
