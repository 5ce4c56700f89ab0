#pragma once

#include <QImage>

class QWidget;

namespace platform {

// An image of `content` as it looks on screen, at the screen's pixel ratio,
// but without input state: no caret, selection highlight or focus frame. The
// focus, the selections, the cursor positions and the undo history of the
// boxes are as they were when it returns.
QImage GrabContent(QWidget &content);

// Prints `image` on the system's default printer, without a dialog, at the
// size it has on a 96 dpi screen whatever its device pixel ratio (see
// default_printer.h), through velkar-print.so, which the first print loads
// from beside the code that calls it. False when there is no printer, the
// print system did not take the job or the module cannot be loaded.
bool PrintImage(const QImage &image);

} // namespace platform
