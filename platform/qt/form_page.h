#pragma once

// The page a print puts on paper: the window's content recorded as it looks,
// without input state, and drawn on the printer's paper as PDF. Everything
// here runs on the user interface's thread.

#include "platform/qt/print_module.h"

#include <QByteArray>
#include <QPicture>

class QWidget;

namespace platform {

// A record of `content` as it looks on screen, in its own pixels, but
// without input state: no caret, selection highlight or focus frame. The
// focus, the selections, the cursor positions and the undo history of the
// boxes are as they were when it returns.
QPicture RecordContent(QWidget &content);

// One page of PDF on `paper`, with `content` at the top-left corner of the
// printable area at the size it has on a 96 dpi screen, whatever the
// screen's scale; its text stays text; its title is the application's name.
// Empty when it cannot be made.
QByteArray DrawPage(const QPicture &content, const PrintPaper &paper);

} // namespace platform
