#include "platform/qt/form_style.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace platform {
namespace {

QStringList Faces(const std::u16string &face)
{
    if (face == u"ＭＳ ゴシック") {
        // IPAGothic is drawn to the same metrics; then any Japanese sans.
        return {QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP"),
                QStringLiteral("VL Gothic"), QStringLiteral("TakaoGothic"), QStringLiteral("Droid Sans Fallback"),
                QStringLiteral("sans-serif")};
    }
    if (face == u"Times New Roman") {
        return {QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif"),
                QStringLiteral("serif")};
    }
    return {QString::fromStdU16String(face)};
}

} // namespace

QColor ToQtColour(Colour colour)
{
    if ((colour & 0x80000000u) != 0) {
        const QPalette palette = QApplication::palette();
        switch (colour & 0xFFu) {
        case 5: // window background
            return palette.color(QPalette::Base);
        case 8: // window text
            return palette.color(QPalette::Text);
        case 18: // button text
            return palette.color(QPalette::ButtonText);
        default:
            return palette.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

QFont ToQtFont(const FontDescription &font)
{
    QFont result;
    result.setFamilies(Faces(font.face));
    result.setPixelSize(static_cast<int>(std::lround(font.points * 96.0 / 72.0)));
    result.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
    result.setStyleHint(font.charset == 128 ? QFont::SansSerif : QFont::Serif);
    return result;
}

void ApplyColours(QWidget &widget, const ControlDescription &control)
{
    if (control.kind == ControlKind::CommandButton) {
        return; // the desktop's button face and text
    }
    QPalette palette = widget.palette();
    if (control.foreColor) {
        const QColor fore = ToQtColour(*control.foreColor);
        palette.setColor(control.kind == ControlKind::TextBox ? QPalette::Text : QPalette::WindowText, fore);
    }
    if (control.kind == ControlKind::TextBox) {
        palette.setColor(QPalette::WindowText, ToQtColour(kSystemWindowText)); // the border
        if (control.backColor) {
            palette.setColor(QPalette::Base, ToQtColour(*control.backColor));
        }
    } else if (control.backColor) {
        palette.setColor(QPalette::Window, ToQtColour(*control.backColor));
        widget.setAutoFillBackground(true);
    }
    widget.setPalette(palette);
}

} // namespace platform
