#include "platform/qt/form_printer.h"

#include <QApplication>
#include <QBuffer>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <memory>
#include <vector>

namespace platform {
namespace {

constexpr double kScreenDpi = 96.0;
constexpr int kPdfDpi = 1200;
constexpr const char *kJobName = "velkar";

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

// One page of PDF, laid out as the printer's own page, with the image at the
// top-left corner of its printable area.
QByteArray RenderPdf(const QImage &image, const QPageLayout &layout)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly)) {
        return {};
    }
    QPdfWriter writer(&buffer);
    writer.setTitle(QString::fromLatin1(kJobName));
    writer.setCreator(QString::fromLatin1(kJobName));
    writer.setResolution(kPdfDpi);
    if (!writer.setPageLayout(layout)) {
        return {};
    }
    QPainter painter;
    if (!painter.begin(&writer)) {
        return {};
    }
    // The pixel ratio says how many image pixels make one screen pixel.
    const QSizeF size = image.deviceIndependentSize() * (kPdfDpi / kScreenDpi);
    painter.drawImage(QRectF(QPointF(0, 0), size), image);
    if (!painter.end()) {
        return {};
    }
    return pdf;
}

struct DestFree {
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};
struct DestInfoFree {
    void operator()(cups_dinfo_t *info) const { cupsFreeDestInfo(info); }
};

// Hands the PDF to the print system as one job. Qt's own submission does not
// look at the answer, so a printer that refuses jobs would print nothing
// without a word; here every step's answer is checked.
bool SubmitPdf(const QString &printerName, const QByteArray &pdf)
{
    // Qt names an instance of a destination "name/instance".
    const QByteArray name = printerName.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = printerName.section(QLatin1Char('/'), 1).toLocal8Bit();
    const std::unique_ptr<cups_dest_t, DestFree> dest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), instance.isEmpty() ? nullptr : instance.constData()));
    if (dest == nullptr) {
        return false;
    }
    const std::unique_ptr<cups_dinfo_t, DestInfoFree> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (info == nullptr) {
        return false;
    }
    // The destination's options carry the user's own defaults, as lp sends them.
    int job = 0;
    if (cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest.get(), info.get(), &job, kJobName, dest->num_options, dest->options) >
            IPP_STATUS_OK_CONFLICTING ||
        job <= 0) {
        return false;
    }
    const bool sent = cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get(), job, kJobName, CUPS_FORMAT_PDF,
                                            0, nullptr, 1) == HTTP_STATUS_CONTINUE &&
                      cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), static_cast<std::size_t>(pdf.size())) ==
                          HTTP_STATUS_CONTINUE &&
                      cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get()) <= IPP_STATUS_OK_CONFLICTING;
    if (!sent) {
        cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest.get(), job);
        return false;
    }
    return true;
}

} // namespace

QImage GrabContent(QWidget &content)
{
    const InputStateSetAside setAside(content);
    return content.grab().toImage();
}

bool PrintImage(const QImage &image)
{
    // Asked only now: looking for printers costs time nobody should pay at
    // start-up.
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull()) {
        return false;
    }
    const QPageLayout layout = QPrinter(printerInfo, QPrinter::HighResolution).pageLayout();
    const QByteArray pdf = RenderPdf(image, layout);
    return !pdf.isEmpty() && SubmitPdf(printerInfo.printerName(), pdf);
}

} // namespace platform
