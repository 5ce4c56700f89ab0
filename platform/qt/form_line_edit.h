#pragma once

#include <QLineEdit>
#include <QString>

#include <functional>
#include <optional>

namespace platform {

// A text box whose length limit refuses what the user types or pastes past
// it, while a text the program writes is always shown whole (QLineEdit's own
// maxLength would cut it). Counts characters, not UTF-16 units.
//
// The rule is the toolkit's: the selection goes first, then the inserted text
// is cut to the room that is left. A cut insertion is made as an ordinary
// edit, so that undo keeps working after it.
class FormLineEdit final : public QLineEdit {
    Q_OBJECT
public:
    FormLineEdit(int maxLength, QWidget *parent);

    // Replaces the whole text, bypassing the length limit.
    void SetProgramText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    friend class LengthLimit;

    // The text and the range an insertion replaces: the selection, or the
    // cursor as an empty range. Kept up to date between edits.
    struct Settled {
        QString text;
        int start = 0;
        int end = 0;
    };
    // An insertion that was refused because it went past the limit, and the
    // part of it that fits.
    struct Fitted {
        Settled before;
        QString inserted;
    };

    void Remember();
    // Runs an input path of the toolkit; an insertion it makes that needs
    // cutting is refused and made again with what fits.
    void UserEdit(const std::function<void()> &edit, bool freeze = false);

    int limit_;
    bool programWriting_ = false;
    bool userEditing_ = false;
    bool frozen_ = false;
    Settled settled_;
    std::optional<Fitted> fitted_;
};

} // namespace platform
