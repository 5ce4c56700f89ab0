#include "platform/qt/form_page.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>

#include <vector>

namespace platform {
namespace {

constexpr double kScreenDpi = 96.0;
// Fine enough for any printer; the text is drawn as text anyway.
constexpr int kPdfDpi = 1200;
constexpr double kHundredthsPerMillimetre = 100.0;

// Takes the focus and the text selections off `content` for as long as it
// lives, and puts them back as they were: the input state belongs on the
// screen, not on paper.
class InputStateSetAside {
public:
    explicit InputStateSetAside(QWidget &content)
    {
        QWidget *focus = QApplication::focusWidget();
        if (focus != nullptr && (focus == &content || content.isAncestorOf(focus))) {
            focus_ = focus;
        }
        for (QLineEdit *edit : content.findChildren<QLineEdit *>()) {
            boxes_.push_back({edit, edit->cursorPosition(), edit->selectionStart(), edit->selectionLength()});
        }
        if (focus_ != nullptr) {
            focus_->clearFocus();
        }
        for (const Box &box : boxes_) {
            if (box.edit != nullptr) {
                box.edit->deselect();
            }
        }
    }

    ~InputStateSetAside()
    {
        // A reason that neither selects the whole text nor moves the cursor.
        if (focus_ != nullptr) {
            focus_->setFocus(Qt::OtherFocusReason);
        }
        for (const Box &box : boxes_) {
            if (box.edit == nullptr) {
                continue;
            }
            if (box.selectionLength > 0) {
                // The cursor stays at the end the selection was made towards.
                const int end = box.selectionStart + box.selectionLength;
                if (box.cursor == box.selectionStart) {
                    box.edit->setSelection(end, -box.selectionLength);
                } else {
                    box.edit->setSelection(box.selectionStart, box.selectionLength);
                }
            } else if (box.edit->cursorPosition() != box.cursor) {
                box.edit->setCursorPosition(box.cursor);
            }
        }
    }

    InputStateSetAside(const InputStateSetAside &) = delete;
    InputStateSetAside &operator=(const InputStateSetAside &) = delete;

private:
    struct Box {
        QPointer<QLineEdit> edit;
        int cursor;
        int selectionStart;
        int selectionLength;
    };

    QPointer<QWidget> focus_;
    std::vector<Box> boxes_;
};

} // namespace

QPicture RecordContent(QWidget &content)
{
    const InputStateSetAside setAside(content);
    QPicture picture;
    QPainter painter(&picture);
    content.render(&painter);
    painter.end();
    return picture;
}

QByteArray DrawPage(const QPicture &content, const PrintPaper &paper)
{
    constexpr double mm = kHundredthsPerMillimetre;
    const QPageLayout layout(
        QPageSize(QSizeF(paper.width / mm, paper.length / mm), QPageSize::Millimeter), QPageLayout::Portrait,
        QMarginsF(paper.left / mm, paper.top / mm, paper.right / mm, paper.bottom / mm), QPageLayout::Millimeter);
    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly)) {
        return {};
    }
    QPdfWriter writer(&buffer);
    writer.setTitle(QCoreApplication::applicationName());
    writer.setCreator(QCoreApplication::applicationName());
    writer.setResolution(kPdfDpi);
    if (!writer.setPageLayout(layout)) {
        return {};
    }
    QPainter painter;
    if (!painter.begin(&writer)) {
        return {};
    }
    // A record plays back scaled from its own resolution to the device's; a
    // screen pixel is to be 1/96 inch on paper.
    painter.scale(content.logicalDpiX() / kScreenDpi, content.logicalDpiY() / kScreenDpi);
    painter.drawPicture(0, 0, content);
    if (!painter.end()) {
        return {};
    }
    return pdf;
}

} // namespace platform
