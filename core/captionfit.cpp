#include "captionfit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

namespace tarvelo {

namespace {

struct Measured
{
    QRectF ink; // relative to the line box's top left
    double width = 0;
    double height = 0;
};

Measured measure(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setPosition({0, 0});
    layout.endLayout();
    Measured m;
    if (!line.isValid())
        return m;
    m.width = line.naturalTextWidth();
    m.height = line.height();
    for (const QGlyphRun &run : line.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QRectF box = raw.boundingRect(glyphs[i]).translated(positions[i]);
            if (!box.isEmpty())
                m.ink = m.ink.united(box);
        }
    }
    return m;
}

} // namespace

CaptionFit fitCaption(const QString &text, const QString &family, bool bold, int wanted, int floor, QSizeF box,
                      double margin)
{
    // At one pixel size Nastaliq's letters stand about three quarters as tall
    // as Latin ones: an Urdu caption asks for a third more to read as large.
    if (family == QLatin1String("Noto Nastaliq Urdu"))
        wanted = wanted * 4 / 3;
    const QRectF room(margin, margin, box.width() - 2 * margin, box.height() - 2 * margin);
    // A box with no room inside its margins (a control before its layout)
    // holds no ink at any size: nothing to measure.
    if ((room.width() <= 0 || room.height() <= 0) && !text.isEmpty())
        return {floor, false, {}, 0, 0};
    CaptionFit fit;
    for (int px = wanted; px >= floor; --px) {
        // The app's font with the caption's family and size, as a Text item
        // makes it: the same font engine serves the measure and the drawing.
        QFont font;
        font.setFamily(family);
        font.setPixelSize(px);
        font.setBold(bold);
        const Measured m = measure(text, font);
        // Centred across, the line box centred down, as the caption draws it.
        const double left = (box.width() - m.width) / 2;
        const double top = (box.height() - m.height) / 2;
        const QRectF placed = m.ink.translated(left, top);
        const double shift = box.height() / 2 - placed.center().y();
        const double shiftX = box.width() / 2 - placed.center().x();
        fit = {px, false, placed.translated(shiftX, shift), shift, shiftX};
        if (room.contains(fit.ink) || text.isEmpty()) {
            fit.fits = true;
            return fit;
        }
    }
    return fit;
}

} // namespace tarvelo
