#pragma once

#include <QLineEdit>
#include <QString>

namespace platform {

// A text box whose length limit refuses what the user types or pastes past
// it, while a text the program writes is always shown whole (QLineEdit's own
// maxLength would cut it). Counts characters, not UTF-16 units.
class FormLineEdit final : public QLineEdit {
    Q_OBJECT
public:
    FormLineEdit(int maxLength, QWidget *parent);

    // Replaces the whole text, bypassing the length limit.
    void SetProgramText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class LengthLimit;
    int limit_;
    bool programWriting_ = false;
    QString lastText_;
};

} // namespace platform
