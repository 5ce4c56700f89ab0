#include "platform/qt/form_line_edit.h"

#include "platform/text.h"

#include <QPainter>
#include <QValidator>
#include <qdrawutil.h>

#include <algorithm>
#include <string_view>

namespace platform {
namespace {

std::u16string_view View(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), static_cast<std::size_t>(text.size())};
}

int Characters(const QString &text)
{
    return CharacterCount(View(text));
}

} // namespace

// Every edit by the user passes here before it lands. Whatever was inserted is
// cut to the room that is left; an edit that inserts nothing new is refused.
class LengthLimit final : public QValidator {
public:
    explicit LengthLimit(FormLineEdit &box) : QValidator(&box), box_(box) {}

    State validate(QString &input, int &pos) const override
    {
        const QString &before = box_.lastText_;
        if (box_.programWriting_ || box_.limit_ <= 0 || Characters(input) <= box_.limit_ ||
            Characters(input) <= Characters(before)) {
            return Acceptable;
        }
        // The edit replaced before[prefix, before.size() - suffix) by
        // input[prefix, pos): the caret stands right after what was inserted,
        // which tells a replaced selection from text typed in front of it.
        const int suffix = std::clamp(static_cast<int>(input.size()) - pos, 0, static_cast<int>(before.size()));
        if (input.right(suffix) != before.right(suffix)) {
            return Invalid;
        }
        const int end = static_cast<int>(before.size()) - suffix;
        int prefix = 0;
        while (prefix < end && prefix < pos && before.at(prefix) == input.at(prefix)) {
            ++prefix;
        }
        // Never split a surrogate pair at the edge.
        if (prefix > 0 && input.at(prefix - 1).isHighSurrogate()) {
            --prefix;
        }
        const QString inserted = input.mid(prefix, pos - prefix);
        const QString kept = before.left(prefix) + before.right(suffix);
        const int room = std::max(0, box_.limit_ - Characters(kept));
        const QString fitted = inserted.left(CodeUnitIndex(View(inserted), room));
        if (fitted.isEmpty() && kept.size() == before.size()) {
            return Invalid;
        }
        input = before.left(prefix) + fitted + before.right(suffix);
        pos = prefix + static_cast<int>(fitted.size());
        return Acceptable;
    }

private:
    FormLineEdit &box_;
};

FormLineEdit::FormLineEdit(int maxLength, QWidget *parent) : QLineEdit(parent), limit_(maxLength)
{
    setValidator(new LengthLimit(*this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { lastText_ = text; });
}

void FormLineEdit::SetProgramText(const QString &text)
{
    programWriting_ = true;
    setText(text);
    lastText_ = text;
    programWriting_ = false;
}

void FormLineEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    // A flat one-pixel border, filled like a label's frame so that the two
    // coincide in device pixels at every scale; a pen would straddle them.
    QPainter painter(this);
    qDrawPlainRect(&painter, rect(), palette().color(QPalette::WindowText), 1);
}

} // namespace platform
