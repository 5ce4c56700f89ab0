#include "platform/qt/form_line_edit.h"

#include "platform/qt/form_style.h"
#include "platform/text.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QValidator>

#include <algorithm>
#include <string_view>
#include <utility>

namespace platform {
namespace {

std::u16string_view View(QStringView text)
{
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

int Characters(QStringView text)
{
    return CharacterCount(View(text));
}

// The paste entry of the toolkit's context menu: newer Qt names it; Qt 6.4
// only writes its shortcut after a tab in its text.
QAction *ToolkitPaste(const QMenu &menu)
{
    const QString shortcut = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction *action : menu.actions()) {
        if (action->objectName() == QLatin1String("edit-paste") || action->text().endsWith(shortcut)) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

// Every edit passes here before it lands. Only an insertion over the range
// that was selected (or at the cursor) is limited: undo, redo and deleting may
// bring back a text longer than the limit, as a written-back one can be.
class LengthLimit final : public QValidator {
public:
    explicit LengthLimit(FormLineEdit &box) : QValidator(&box), box_(box) {}

    State validate(QString &input, int &pos) const override
    {
        const FormLineEdit::Settled &before = box_.settled_;
        if (box_.programWriting_ || box_.limit_ <= 0 || input == before.text) {
            return Acceptable;
        }
        const QStringView head = QStringView(before.text).left(before.start);
        const QStringView tail = QStringView(before.text).mid(before.end);
        const qsizetype length = input.size() - head.size() - tail.size();
        if (length <= 0 || pos != head.size() + length || !QStringView(input).startsWith(head) ||
            !QStringView(input).endsWith(tail)) {
            return Acceptable;
        }
        const QStringView inserted = QStringView(input).mid(head.size(), length);
        const int room = std::max(0, box_.limit_ - Characters(head) - Characters(tail));
        const int fits = CodeUnitIndex(View(inserted), room);
        if (fits == inserted.size()) {
            return Acceptable;
        }
        if (box_.userEditing_) {
            // Refusing undoes the edit with the history kept; the part that
            // fits is inserted afterwards as an edit of its own.
            box_.fitted_ = FormLineEdit::Fitted{before, inserted.left(fits).toString()};
            return Invalid;
        }
        // An insertion no input path announced: cut it here, although the
        // rewrite empties the undo history.
        input = head.toString().append(inserted.left(fits)).append(tail);
        pos = static_cast<int>(head.size()) + fits;
        return Acceptable;
    }

private:
    FormLineEdit &box_;
};

FormLineEdit::FormLineEdit(int maxLength, QWidget *parent) : QLineEdit(parent), limit_(maxLength)
{
    setValidator(new LengthLimit(*this));
    connect(this, &QLineEdit::textChanged, this, &FormLineEdit::Remember);
    connect(this, &QLineEdit::selectionChanged, this, &FormLineEdit::Remember);
    connect(this, &QLineEdit::cursorPositionChanged, this, &FormLineEdit::Remember);
}

void FormLineEdit::SetProgramText(const QString &text)
{
    {
        const QScopedValueRollback writing(programWriting_, true);
        setText(text);
    }
    Remember();
}

void FormLineEdit::Remember()
{
    if (frozen_) {
        return;
    }
    settled_.text = text();
    settled_.start = hasSelectedText() ? selectionStart() : cursorPosition();
    settled_.end = hasSelectedText() ? selectionEnd() : settled_.start;
}

void FormLineEdit::UserEdit(const std::function<void()> &edit, bool freeze)
{
    {
        const QScopedValueRollback editing(userEditing_, true);
        const QScopedValueRollback frozen(frozen_, freeze);
        edit();
    }
    Remember();
    if (!fitted_) {
        return;
    }
    const Fitted fitted = *std::exchange(fitted_, std::nullopt);
    const Settled &before = fitted.before;
    if (text() != before.text || (fitted.inserted.isEmpty() && before.start == before.end)) {
        return;
    }
    if (settled_.start != before.start || settled_.end != before.end) {
        setSelection(before.start, before.end - before.start);
    }
    insert(fitted.inserted);
}

void FormLineEdit::keyPressEvent(QKeyEvent *event)
{
    UserEdit([&] { QLineEdit::keyPressEvent(event); });
}

void FormLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // The control reports the new cursor before the text is checked; keep the
    // range as it was when the input method spoke.
    UserEdit([&] { QLineEdit::inputMethodEvent(event); }, true);
}

void FormLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the X selection on release.
    UserEdit([&] { QLineEdit::mouseReleaseEvent(event); });
}

void FormLineEdit::dropEvent(QDropEvent *event)
{
    UserEdit([&] { QLineEdit::dropEvent(event); });
}

void FormLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // The toolkit's paste entry calls the slot directly, past the limit; ours,
    // in its place and looking the same, pastes through an input path.
    if (QAction *toolkitPaste = ToolkitPaste(*menu)) {
        auto *paste = new QAction(toolkitPaste->icon(), toolkitPaste->text(), menu);
        paste->setObjectName(toolkitPaste->objectName());
        paste->setShortcut(toolkitPaste->shortcut());
        paste->setEnabled(toolkitPaste->isEnabled());
        connect(paste, &QAction::triggered, this, [this] { UserEdit([this] { QLineEdit::paste(); }); });
        menu->insertAction(toolkitPaste, paste);
        menu->removeAction(toolkitPaste);
        delete toolkitPaste;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void FormLineEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    DrawBorder(painter, rect(), palette());
}

} // namespace platform
