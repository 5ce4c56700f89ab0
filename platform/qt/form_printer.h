#pragma once

#include <QImage>

namespace platform {

// Prints `image` on the system's default printer, without a dialog, at the
// size it has on a 96 dpi screen. False when there is no printer or printing
// failed.
bool PrintImage(const QImage &image);

} // namespace platform
