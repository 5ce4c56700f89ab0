#include "platform/qt/form_page.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPointer>
#include <QPolygonF>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

constexpr double kScreenDpi = 96.0;
// Fine enough for any printer; the text is drawn as text anyway.
constexpr int kPdfDpi = 1200;
constexpr double kHundredthsPerMillimetre = 100.0;
// The resolution of what cannot go on the page as it is drawn (OpaquePage):
// four dots to a screen pixel.
constexpr double kBitmapDpi = 4 * kScreenDpi;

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

// Paints on `page` (a PDF page) what is painted on it, but what is not
// opaque, which would need transparency in the PDF: that goes to the page as
// an opaque image of the area it covers, with everything painted there
// before. A page with transparency is one that some print filters (the
// Ghostscript renderer of cups-filters) turn into one bitmap, text and all;
// this way only the area under each such drawing is a bitmap (the button
// faces, which the style draws as images with soft edges), and the text
// stays text.
//
// To have what lies under such a drawing, everything is painted twice: on
// the page and on a bitmap of `area` (in the page's device coordinates),
// white as paper, at kBitmapDpi.
class OpaquePage final : public QPaintDevice {
public:
    OpaquePage(QPainter &page, const QRectF &area) : engine_(page, area) {}
    OpaquePage(const OpaquePage &) = delete;
    OpaquePage &operator=(const OpaquePage &) = delete;

    QPaintEngine *paintEngine() const override { return &engine_; }

protected:
    // The page's own: what is painted here is laid out as for the page.
    int metric(PaintDeviceMetric metric) const override
    {
        const QPaintDevice &page = *engine_.Page().device();
        switch (metric) {
        case PdmWidth:
            return page.width();
        case PdmHeight:
            return page.height();
        case PdmWidthMM:
            return page.widthMM();
        case PdmHeightMM:
            return page.heightMM();
        case PdmNumColors:
            return page.colorCount();
        case PdmDepth:
            return page.depth();
        case PdmDpiX:
            return page.logicalDpiX();
        case PdmDpiY:
            return page.logicalDpiY();
        case PdmPhysicalDpiX:
            return page.physicalDpiX();
        case PdmPhysicalDpiY:
            return page.physicalDpiY();
        case PdmDevicePixelRatio:
            return static_cast<int>(page.devicePixelRatio());
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(page.devicePixelRatio() * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine final : public QPaintEngine {
    public:
        Engine(QPainter &page, const QRectF &area)
            : QPaintEngine(AllFeatures), page_(page),
              toBitmap_(QTransform::fromTranslate(-area.left(), -area.top()) *
                        QTransform::fromScale(kBitmapDpi / page.device()->logicalDpiX(),
                                              kBitmapDpi / page.device()->logicalDpiY())),
              bitmap_(toBitmap_.mapRect(area).toAlignedRect().size(), QImage::Format_RGB32)
        {
            bitmap_.fill(Qt::white);
            under_.begin(&bitmap_);
            under_.setTransform(toBitmap_);
        }
        Engine(const Engine &) = delete;
        Engine &operator=(const Engine &) = delete;

        QPainter &Page() const { return page_; }

        bool begin(QPaintDevice * /*device*/) override { return under_.isActive(); }
        bool end() override { return true; }
        Type type() const override { return User; }

        void updateState(const QPaintEngineState &state) override
        {
            const DirtyFlags dirty = state.state();
            if (dirty & DirtyPen) {
                pen_ = state.pen();
            }
            if (dirty & DirtyBrush) {
                brush_ = state.brush();
            }
            if (dirty & DirtyTransform) {
                transform_ = state.transform();
            }
            if (dirty & DirtyOpacity) {
                opacity_ = state.opacity();
            }
            if (dirty & DirtyCompositionMode) {
                mode_ = state.compositionMode();
            }
            for (QPainter *painter : {&page_, &under_}) {
                // In the order of QPainter's own record (QPicture): the
                // transform before the clip, which it places.
                if (dirty & DirtyPen) {
                    painter->setPen(state.pen());
                }
                if (dirty & DirtyBrush) {
                    painter->setBrush(state.brush());
                }
                if (dirty & DirtyBrushOrigin) {
                    painter->setBrushOrigin(state.brushOrigin());
                }
                if (dirty & DirtyBackground) {
                    painter->setBackground(state.backgroundBrush());
                }
                if (dirty & DirtyBackgroundMode) {
                    painter->setBackgroundMode(state.backgroundMode());
                }
                if (dirty & DirtyFont) {
                    painter->setFont(state.font());
                }
                if (dirty & DirtyTransform) {
                    painter->setTransform(painter == &under_ ? state.transform() * toBitmap_ : state.transform());
                }
                if (dirty & DirtyClipEnabled) {
                    painter->setClipping(state.isClipEnabled());
                }
                if (dirty & DirtyClipRegion) {
                    painter->setClipRegion(state.clipRegion(), state.clipOperation());
                }
                if (dirty & DirtyClipPath) {
                    painter->setClipPath(state.clipPath(), state.clipOperation());
                }
                if (dirty & DirtyHints) {
                    painter->setRenderHints(QPainter::RenderHints::fromInt(~0), false);
                    painter->setRenderHints(state.renderHints());
                }
                if (dirty & DirtyCompositionMode) {
                    painter->setCompositionMode(state.compositionMode());
                }
                if (dirty & DirtyOpacity) {
                    painter->setOpacity(state.opacity());
                }
            }
        }

        void drawPath(const QPainterPath &path) override
        {
            Paint(Stroked(path.controlPointRect()), Opaque(), [&path](QPainter &p) { p.drawPath(path); });
        }
        void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
        {
            const QRectF bounds = QPolygonF(QList<QPointF>(points, points + count)).boundingRect();
            Paint(Stroked(bounds), Opaque(), [points, count, mode](QPainter &p) {
                switch (mode) {
                case OddEvenMode:
                    p.drawPolygon(points, count, Qt::OddEvenFill);
                    break;
                case WindingMode:
                    p.drawPolygon(points, count, Qt::WindingFill);
                    break;
                case ConvexMode:
                    p.drawConvexPolygon(points, count);
                    break;
                case PolylineMode:
                    p.drawPolyline(points, count);
                    break;
                }
            });
        }
        void drawRects(const QRectF *rects, int count) override
        {
            QRectF bounds;
            for (int i = 0; i < count; ++i) {
                bounds |= rects[i];
            }
            Paint(Stroked(bounds), Opaque(), [rects, count](QPainter &p) { p.drawRects(rects, count); });
        }
        void drawLines(const QLineF *lines, int count) override
        {
            QRectF bounds;
            for (int i = 0; i < count; ++i) {
                bounds |= QRectF(lines[i].p1(), lines[i].p2()).normalized();
            }
            Paint(Stroked(bounds), OpaquePen(), [lines, count](QPainter &p) { p.drawLines(lines, count); });
        }
        void drawEllipse(const QRectF &rect) override
        {
            Paint(Stroked(rect), Opaque(), [&rect](QPainter &p) { p.drawEllipse(rect); });
        }
        void drawPoints(const QPointF *points, int count) override
        {
            const QRectF bounds = QPolygonF(QList<QPointF>(points, points + count)).boundingRect();
            Paint(Stroked(bounds), OpaquePen(), [points, count](QPainter &p) { p.drawPoints(points, count); });
        }
        void drawTextItem(const QPointF &at, const QTextItem &text) override
        {
            const QRectF bounds(at.x(), at.y() - text.ascent(), text.width(), text.ascent() + text.descent());
            Paint(Stroked(bounds), OpaquePen(), [&at, &text](QPainter &p) { p.drawTextItem(at, text); });
        }
        void drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source) override
        {
            Paint(rect, OpaqueState() && !pixmap.hasAlphaChannel(),
                  [&](QPainter &p) { p.drawPixmap(rect, pixmap, source); });
        }
        void drawTiledPixmap(const QRectF &rect, const QPixmap &pixmap, const QPointF &offset) override
        {
            Paint(rect, OpaqueState() && !pixmap.hasAlphaChannel(),
                  [&](QPainter &p) { p.drawTiledPixmap(rect, pixmap, offset); });
        }
        void drawImage(const QRectF &rect, const QImage &image, const QRectF &source,
                       Qt::ImageConversionFlags flags) override
        {
            Paint(rect, OpaqueState() && !image.hasAlphaChannel(),
                  [&](QPainter &p) { p.drawImage(rect, image, source, flags); });
        }

    private:
        static bool OpaqueBrush(const QBrush &brush)
        {
            switch (brush.style()) {
            case Qt::NoBrush:
                return true;
            case Qt::TexturePattern:
                return !brush.textureImage().hasAlphaChannel();
            case Qt::LinearGradientPattern:
            case Qt::RadialGradientPattern:
            case Qt::ConicalGradientPattern:
                return std::all_of(brush.gradient()->stops().begin(), brush.gradient()->stops().end(),
                                   [](const QGradientStop &stop) { return stop.second.alpha() == 255; });
            default:
                return brush.color().alpha() == 255;
            }
        }
        bool OpaqueState() const { return opacity_ >= 1.0 && mode_ == QPainter::CompositionMode_SourceOver; }
        bool OpaquePen() const { return OpaqueState() && (pen_.style() == Qt::NoPen || OpaqueBrush(pen_.brush())); }
        bool Opaque() const { return OpaquePen() && OpaqueBrush(brush_); }

        // `bounds` with room for the pen's width and joins.
        QRectF Stroked(const QRectF &bounds) const
        {
            const qreal margin = (pen_.style() == Qt::NoPen ? 0.0 : std::max<qreal>(pen_.widthF(), 1.0) * 2) + 1;
            return bounds.adjusted(-margin, -margin, margin, margin);
        }

        // Paints with `paint` what covers `bounds` (in the painter's
        // coordinates) on the bitmap, and on the page: itself when it is
        // `opaque`, otherwise the bitmap of the area it covers.
        template <typename Painting> void Paint(const QRectF &bounds, bool opaque, const Painting &paint)
        {
            paint(under_);
            if (opaque) {
                paint(page_);
                return;
            }
            const QRect pixels = toBitmap_.mapRect(transform_.mapRect(bounds)).toAlignedRect() & bitmap_.rect();
            if (pixels.isEmpty()) {
                return;
            }
            page_.save();
            page_.resetTransform();
            page_.drawImage(toBitmap_.inverted().mapRect(QRectF(pixels)), bitmap_.copy(pixels));
            page_.restore();
        }

        QPainter &page_;
        // From the page's device coordinates to the bitmap's pixels.
        const QTransform toBitmap_;
        QImage bitmap_;
        QPainter under_;
        QPen pen_;
        QBrush brush_;
        QTransform transform_;
        qreal opacity_ = 1.0;
        QPainter::CompositionMode mode_ = QPainter::CompositionMode_SourceOver;
    };

    mutable Engine engine_;
};

} // namespace

QPicture RecordContent(QWidget &content)
{
    const InputStateSetAside setAside(content);
    QPicture picture;
    QPainter painter(&picture);
    content.render(&painter);
    painter.end();
    return picture;
}

QByteArray DrawPage(const QPicture &content, const PrintPaper &paper)
{
    constexpr double mm = kHundredthsPerMillimetre;
    const QPageLayout layout(
        QPageSize(QSizeF(paper.width / mm, paper.length / mm), QPageSize::Millimeter), QPageLayout::Portrait,
        QMarginsF(paper.left / mm, paper.top / mm, paper.right / mm, paper.bottom / mm), QPageLayout::Millimeter);
    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly)) {
        return {};
    }
    QPdfWriter writer(&buffer);
    writer.setTitle(QCoreApplication::applicationName());
    writer.setCreator(QCoreApplication::applicationName());
    writer.setResolution(kPdfDpi);
    if (!writer.setPageLayout(layout)) {
        return {};
    }
    QPainter page;
    if (!page.begin(&writer)) {
        return {};
    }
    {
        // Where the record lands: a screen pixel is 1/96 inch on paper.
        const qreal toPage = writer.logicalDpiX() / kScreenDpi;
        OpaquePage opaque(page, QTransform::fromScale(toPage, toPage).mapRect(QRectF(content.boundingRect())));
        QPainter painter;
        if (!painter.begin(&opaque)) {
            return {};
        }
        // A record plays back scaled from its own resolution to the device's.
        painter.scale(content.logicalDpiX() / kScreenDpi, content.logicalDpiY() / kScreenDpi);
        painter.drawPicture(0, 0, content);
        painter.end();
    }
    if (!page.end()) {
        return {};
    }
    return pdf;
}

} // namespace platform
