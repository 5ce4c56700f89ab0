#include "platform/qt/qt_message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

std::u16string DisplayText(const std::u16string &prompt)
{
    std::u16string text;
    text.reserve(prompt.size());
    for (std::size_t i = 0; i < prompt.size(); ++i) {
        const char16_t c = prompt[i];
        if (c == u'\n' || c == u'\r') {
            const char16_t pair = c == u'\n' ? u'\r' : u'\n';
            if (i + 1 < prompt.size() && prompt[i + 1] == pair) {
                ++i;
            }
            text += u'\n';
        } else {
            text += c;
        }
    }
    return text;
}

void QtMessageBoxHost::Show(const std::u16string &prompt, MsgBoxStyle style, const std::u16string &title)
{
    QWidget *parent = QApplication::activeWindow();
    QMessageBox box(style == MsgBoxStyle::Exclamation ? QMessageBox::Warning : QMessageBox::Information,
                    QString::fromStdU16String(title), QString::fromStdU16String(DisplayText(prompt)), QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("msgBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // Give the keyboard back to the window the box came from.
    if (parent != nullptr) {
        parent->activateWindow();
    }
}

} // namespace platform
