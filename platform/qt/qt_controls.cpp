/*
 * Adapts Qt's line edit and label to the generic text box and label. Qt counts UTF-16 code units
 * where callers count characters, so positions and lengths are converted on the way in and out.
 */
#include "platform/qt/qt_controls.h"

#include "platform/qt/form_line_edit.h"
#include "platform/text.h"

#include <QLabel>

#include <algorithm>

namespace platform {

std::u16string QtTextBox::Text() const
{
    return edit_.text().toStdU16String();
}

void QtTextBox::SetText(const std::u16string &text)
{
    edit_.SetProgramText(QString::fromStdU16String(text));
}

void QtTextBox::SetFocus()
{
    edit_.setFocus(Qt::OtherFocusReason);
}

int QtTextBox::SelStart() const
{
    const int units = edit_.hasSelectedText() ? edit_.selectionStart() : edit_.cursorPosition();
    return CharacterIndex(Text(), units);
}

void QtTextBox::SetSelStart(int start)
{
    edit_.setCursorPosition(CodeUnitIndex(Text(), std::max(start, 0)));
}

int QtTextBox::SelLength() const
{
    return CharacterCount(edit_.selectedText().toStdU16String());
}

void QtTextBox::SetSelLength(int length)
{
    const std::u16string text = Text();
    // With a selection the cursor may sit at its far end, so the selection's own start is the
    // anchor.
    const int start = edit_.hasSelectedText() ? edit_.selectionStart() : edit_.cursorPosition();
    // For an "a", a surrogate pair and a "b", start 1 and length 1 give end 3: both halves of the
    // pair are selected.
    const int end = CodeUnitIndex(text, CharacterIndex(text, start) + std::max(length, 0));
    edit_.setSelection(start, end - start);
}

std::u16string QtLabel::Caption() const
{
    return label_.text().toStdU16String();
}

void QtLabel::SetCaption(const std::u16string &caption)
{
    label_.setText(QString::fromStdU16String(caption));
    // A label exposes no text to a screen reader, only its name; Qt tells it
    // of the new name.
    const QString name = QString::fromStdU16String(AccessibleName(control_, caption));
    if (name != label_.accessibleName()) {
        label_.setAccessibleName(name);
    }
}

} // namespace platform
