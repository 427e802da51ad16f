#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tarvelo {

// The bookmark ribbon's artwork: a band with a notch cut up into its foot,
// and a white plus or tick on it in strokes with round ends. Filled as
// outlines rather than stroked, so that drawing it takes no trigonometry
// (the painter's round joins would), and without a canvas's script context.
class RibbonShape : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY fillChanged)
    Q_PROPERTY(QString glyph READ glyph WRITE setGlyph NOTIFY glyphChanged)
public:
    explicit RibbonShape(QQuickItem *parent = nullptr);

    QColor fill() const { return m_fill; }
    void setFill(const QColor &fill);
    // "plus" or "tick"
    QString glyph() const { return m_glyph; }
    void setGlyph(const QString &glyph);

    void paint(QPainter *painter) override;

protected:
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

signals:
    void fillChanged();
    void glyphChanged();

private:
    QColor m_fill;
    QString m_glyph;
};

} // namespace tarvelo
