#pragma once

#include <QImage>

namespace platform {

// Prints `image` on the system's default printer, without a dialog, at the
// size it has on a 96 dpi screen whatever its device pixel ratio. False when
// there is no printer or the print system did not take the job.
bool PrintOnDefaultPrinter(const QImage &image);

} // namespace platform
