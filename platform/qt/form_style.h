#pragma once

#include "platform/form_description.h"

#include <QColor>
#include <QFont>

class QPainter;
class QPalette;
class QRect;
class QWidget;

namespace platform {

// A plain colour as given, a system colour from the desktop's palette.
QColor ToQtColour(const Colour &colour);

// The face named in the description where it exists, otherwise the nearest
// installed one (a Japanese Gothic for the Gothic, a metric-compatible serif
// for Times New Roman). Sizes are in pixels at 96 dots per inch, like the
// layout, so the text fits its boxes whatever the screen's DPI.
QFont ToQtFont(const FontDescription &font);

// Text and background colours of one control; a missing background is
// transparent.
void ApplyColours(QWidget &widget, const ControlDescription &control);

// A text box's flat one-pixel border around `rect`, in the palette's text
// colour, so that it coincides with a label's frame in device pixels at
// every scale.
void DrawBorder(QPainter &painter, const QRect &rect, const QPalette &palette);

} // namespace platform
