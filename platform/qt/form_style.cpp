#include "platform/qt/form_style.h"

#include "platform/font_faces.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <qdrawutil.h>

#include <cmath>

namespace platform {
namespace {

// The Linux desktop's choices (font_faces.h); a face of no choices is
// taken as named.
QStringList Faces(const FontDescription &font)
{
    const FaceChoices choices = FaceChoicesFor(font);
    if (choices.onLinux.empty()) {
        return {QString::fromStdU16String(font.face)};
    }
    QStringList faces;
    for (const std::u16string &face : choices.onLinux) {
        faces << QString::fromStdU16String(face);
    }
    return faces << QString::fromStdU16String(choices.generic);
}

} // namespace

QColor ToQtColour(const Colour &colour)
{
    if (const auto *rgb = std::get_if<Rgb>(&colour)) {
        return {rgb->red, rgb->green, rgb->blue};
    }
    const QPalette palette = QApplication::palette();
    switch (std::get<SystemColour>(colour)) {
    case SystemColour::WindowBackground:
        return palette.color(QPalette::Base);
    case SystemColour::WindowText:
        break;
    }
    return palette.color(QPalette::Text);
}

QFont ToQtFont(const FontDescription &font)
{
    QFont result;
    result.setFamilies(Faces(font));
    result.setPixelSize(static_cast<int>(std::lround(font.points * 96.0 / 72.0)));
    result.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
    result.setStyleHint(font.characterSet == CharacterSet::Japanese ? QFont::SansSerif : QFont::Serif);
    return result;
}

void ApplyColours(QWidget &widget, const ControlDescription &control)
{
    if (control.kind == ControlKind::PushButton) {
        return; // the desktop's button face and text
    }
    QPalette palette = widget.palette();
    if (control.textColour) {
        const QColor fore = ToQtColour(*control.textColour);
        // QLineEdit draws its text in the Text role, a label in WindowText.
        palette.setColor(control.kind == ControlKind::TextBox ? QPalette::Text : QPalette::WindowText, fore);
    }
    if (control.kind == ControlKind::TextBox) {
        // WindowText would otherwise come down from the parent, and the border would take on the
        // form's text colour.
        palette.setColor(QPalette::WindowText, ToQtColour(SystemColour::WindowText)); // the border
        if (control.background) {
            palette.setColor(QPalette::Base, ToQtColour(*control.background));
        }
    } else if (control.background) {
        palette.setColor(QPalette::Window, ToQtColour(*control.background));
        // A child widget does not fill its background by default; without this the colour would
        // not show.
        widget.setAutoFillBackground(true);
    }
    widget.setPalette(palette);
}

void DrawBorder(QPainter &painter, const QRect &rect, const QPalette &palette)
{
    // Filled, not stroked: a pen would straddle the edge and blur it at
    // fractional scales.
    qDrawPlainRect(&painter, rect, palette.color(QPalette::WindowText), 1);
}

} // namespace platform
