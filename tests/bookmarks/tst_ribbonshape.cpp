#include "bookmarks/ribbonshape.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace tarvelo;

// The ribbon's artwork as the marker paints it, 80 × 120 as on the stage and
// twice that (a phone's stage scale is about 1.44): the band, the notch cut
// up into its foot, and the plus or the tick with its round ends.
class TestRibbonShape : public QObject
{
    Q_OBJECT

private slots:
    void paintsTheBandAndItsGlyph_data();
    void paintsTheBandAndItsGlyph();
};

void TestRibbonShape::paintsTheBandAndItsGlyph_data()
{
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<QPointF>("at"); // in the item's 80 × 120
    QTest::addColumn<QString>("shows"); // band, white or nothing
    const QPointF shortStroke(29, 57);
    for (const char *glyph : {"plus", "tick"}) {
        const QString g = QString::fromLatin1(glyph);
        QTest::addRow("%s: the band's top corner", glyph) << g << QPointF(3, 3) << "band";
        QTest::addRow("%s: the band's left foot", glyph) << g << QPointF(3, 116) << "band";
        QTest::addRow("%s: the notch", glyph) << g << QPointF(40, 118) << "nothing";
        QTest::addRow("%s: the left stroke's round end", glyph) << g << QPointF(20, 50.4) << "white";
        QTest::addRow("%s: beyond that end", glyph) << g << QPointF(16, 50.4) << "band";
    }
    QTest::newRow("plus: its middle") << "plus" << QPointF(40, 50.4) << "white";
    QTest::newRow("plus: its upright's top end") << "plus" << QPointF(40, 30) << "white";
    QTest::newRow("plus: between its arms") << "plus" << QPointF(52, 38) << "band";
    QTest::newRow("plus: where the tick's short stroke is") << "plus" << shortStroke << "band";
    QTest::newRow("tick: its short stroke") << "tick" << shortStroke << "white";
    QTest::newRow("tick: its foot") << "tick" << QPointF(35.6, 63.6) << "white";
    QTest::newRow("tick: its long stroke") << "tick" << QPointF(46.6, 50.8) << "white";
    QTest::newRow("tick: its right end") << "tick" << QPointF(60, 37) << "white";
    QTest::newRow("tick: where the plus's middle is") << "tick" << QPointF(40, 44) << "band";
}

void TestRibbonShape::paintsTheBandAndItsGlyph()
{
    QFETCH(QString, glyph);
    QFETCH(QPointF, at);
    QFETCH(QString, shows);
    RibbonShape ribbon;
    ribbon.setSize(QSizeF(80, 120));
    ribbon.setFill(QColor(0xc6, 0x28, 0x28));
    ribbon.setGlyph(glyph);
    for (const int scale : {1, 2}) {
        QImage image(80 * scale, 120 * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.scale(scale, scale);
        ribbon.paint(&painter);
        painter.end();
        const QColor seen = image.pixelColor((at * scale).toPoint());
        const QColor wanted = shows == QLatin1String("band") ? ribbon.fill()
                            : shows == QLatin1String("white") ? QColor(Qt::white) : QColor(Qt::transparent);
        QVERIFY2(seen == wanted, qPrintable(QStringLiteral("at %1x: %2, not %3").arg(scale).arg(seen.name(QColor::HexArgb), wanted.name(QColor::HexArgb))));
    }
}

QTEST_MAIN(TestRibbonShape)
#include "tst_ribbonshape.moc"
