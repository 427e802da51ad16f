#include "bookmarks/ribbonshape.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <cmath>

namespace tarvelo {

namespace {

constexpr double kStrokeWidth = 8;
// A quarter circle as one cubic curve.
constexpr double kKappa = 0.5522847498;

// The outline of a stroke from p to q with round ends, as a pen with round
// caps draws it; strokes that meet with round ends meet as a round join does.
void addRoundStroke(QPainterPath &path, QPointF p, QPointF q)
{
    const QPointF d = q - p;
    const double length = std::sqrt(d.x() * d.x() + d.y() * d.y());
    if (length <= 0)
        return;
    const double r = kStrokeWidth / 2;
    const QPointF u = d / length * r;
    const QPointF n(-u.y(), u.x());
    const double k = kKappa;
    path.moveTo(p + n);
    path.lineTo(q + n);
    path.cubicTo(q + n + u * k, q + u + n * k, q + u);
    path.cubicTo(q + u - n * k, q - n + u * k, q - n);
    path.lineTo(p - n);
    path.cubicTo(p - n - u * k, p - u - n * k, p - u);
    path.cubicTo(p - u + n * k, p + n - u * k, p + n);
    path.closeSubpath();
}

} // namespace

RibbonShape::RibbonShape(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RibbonShape::updatePolish()
{
    const QQuickWindow *win = window();
    const QSizeF shown = mapRectToScene(boundingRect()).size() * (win ? win->effectiveDevicePixelRatio() : 1.0);
    const QSize size = shown.toSize().expandedTo(QSize(1, 1));
    if (size != textureSize()) {
        setTextureSize(size);
        update();
    }
}

void RibbonShape::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemSceneChange && value.window) {
        // The stage scales with the window.
        connect(value.window, &QWindow::widthChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
        connect(value.window, &QWindow::heightChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
        polish();
    }
}

void RibbonShape::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    polish();
}

void RibbonShape::setFill(const QColor &fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    emit fillChanged();
    update();
}

void RibbonShape::setGlyph(const QString &glyph)
{
    if (glyph == m_glyph)
        return;
    m_glyph = glyph;
    emit glyphChanged();
    update();
}

void RibbonShape::paint(QPainter *painter)
{
    const double w = width();
    const double h = height();
    const double notch = h * 0.2;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_fill);
    const QPointF band[] = {{0, 0}, {w, 0}, {w, h}, {w / 2, h - notch}, {0, h}};
    painter->drawPolygon(band, 5);

    const double cx = w / 2;
    const double cy = h * 0.42;
    const double r = w * 0.22;
    QPainterPath strokes;
    strokes.setFillRule(Qt::WindingFill);
    if (m_glyph == QLatin1String("plus")) {
        addRoundStroke(strokes, {cx - r, cy}, {cx + r, cy});
        addRoundStroke(strokes, {cx, cy - r}, {cx, cy + r});
    } else {
        const QPointF foot(cx - r * 0.25, cy + r * 0.75);
        addRoundStroke(strokes, {cx - r, cy}, foot);
        addRoundStroke(strokes, foot, {cx + r, cy - r * 0.7});
    }
    painter->setBrush(Qt::white);
    painter->drawPath(strokes);
}

} // namespace tarvelo
