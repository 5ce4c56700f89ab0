#pragma once

#include "platform/form_description.h"
#include "platform/window.h"

class QLabel;

namespace platform {

class FormLineEdit;

// A text box of the generic window, over its Qt widget. Positions and
// lengths are in characters, as the generic window counts them.
class QtTextBox final : public TextBox {
public:
    explicit QtTextBox(FormLineEdit &edit) : edit_(edit) {}

    std::u16string Text() const override;
    void SetText(const std::u16string &text) override;
    void SetFocus() override;
    int SelStart() const override;
    void SetSelStart(int start) override;
    int SelLength() const override;
    void SetSelLength(int length) override;

private:
    FormLineEdit &edit_;
};

// A label of the generic window, over its Qt widget; a screen reader hears it
// with what it shows.
class QtLabel final : public Label {
public:
    // `control` is the form's own description of it, which lives as long.
    QtLabel(QLabel &label, const ControlDescription &control) : label_(label), control_(control) {}

    std::u16string Caption() const override;
    void SetCaption(const std::u16string &caption) override;

private:
    QLabel &label_;
    const ControlDescription &control_;
};

} // namespace platform
