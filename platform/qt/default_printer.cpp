#include "platform/qt/default_printer.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <cstdio>
#include <memory>

namespace platform {
namespace {

constexpr double kScreenDpi = 96.0;
constexpr int kPdfDpi = 1200;
constexpr const char *kJobName = "velkar";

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
    // The warning box says that printing failed; the print system's own
    // reason goes to standard error, for whoever looks into it.
    const auto refused = [] {
        std::fprintf(stderr, "velkar: 印刷できませんでした: %s\n", cupsLastErrorString());
        return false;
    };
    // Qt names an instance of a destination "name/instance".
    const QByteArray name = printerName.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = printerName.section(QLatin1Char('/'), 1).toLocal8Bit();
    const std::unique_ptr<cups_dest_t, DestFree> dest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), instance.isEmpty() ? nullptr : instance.constData()));
    if (dest == nullptr) {
        return refused();
    }
    const std::unique_ptr<cups_dinfo_t, DestInfoFree> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (info == nullptr) {
        return refused();
    }
    // The destination's options carry the user's own defaults, as lp sends them.
    int job = 0;
    if (cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest.get(), info.get(), &job, kJobName, dest->num_options, dest->options) >
            IPP_STATUS_OK_CONFLICTING ||
        job <= 0) {
        return refused();
    }
    const bool sent = cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get(), job, kJobName, CUPS_FORMAT_PDF,
                                            0, nullptr, 1) == HTTP_STATUS_CONTINUE &&
                      cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), static_cast<std::size_t>(pdf.size())) ==
                          HTTP_STATUS_CONTINUE &&
                      cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get()) <= IPP_STATUS_OK_CONFLICTING;
    if (!sent) {
        const bool result = refused();
        cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest.get(), job);
        return result;
    }
    return true;
}

} // namespace

bool PrintOnDefaultPrinter(const QImage &image)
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
