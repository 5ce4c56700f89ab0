#include "platform/qt/form_printer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

bool PrintImage(const QImage &image)
{
    // Asked only now: looking for printers costs time nobody should pay at
    // start-up.
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull()) {
        return false; // Qt would fall back to a PDF with no file name
    }
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("velkar"));
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const double scale = printer.resolution() / 96.0;
    const QRectF target(0, 0, image.width() * scale, image.height() * scale);
    painter.drawImage(target, image);
    return painter.end() && printer.printerState() != QPrinter::Error;
}

} // namespace platform
