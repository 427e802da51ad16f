#pragma once

// Lines of text set as a text item sets them, from the layout's own glyphs:
// each line's box (the font's line box where the line is set) and the ink of
// each of its letters. A letter the shaper lifts off its word (a join set at
// the wrong point of a Nastaliq letter) shows here as ink far above its
// line's box; lines set too close, as letters meeting those of the line
// above. Both at any size, without drawing a pixel.
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>

namespace tarvelo::test {

struct SetLine
{
    QString text;
    QRectF box;
    QList<QRectF> letters;
};

// text (breaking at '\n' as a text item's plain text does) in width, its
// lines lineHeight apart, or at their own heights where lineHeight is 0.
inline QList<SetLine> setLines(const QString &text, const QFont &font, double width, bool wraps,
                               Qt::Alignment alignment, double lineHeight = 0)
{
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(wraps ? QTextOption::WordWrap : QTextOption::NoWrap);
    option.setAlignment(alignment & Qt::AlignHorizontal_Mask);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition({0, y});
        y += lineHeight > 0 ? lineHeight : line.height();
    }
    layout.endLayout();

    QList<SetLine> lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        SetLine set{shown.mid(line.textStart(), line.textLength()).trimmed(),
                    QRectF(0, line.y(), width, line.height()), {}};
        for (const QGlyphRun &run : line.glyphRuns()) {
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size(); ++g)
                if (const QRectF ink = run.rawFont().boundingRect(glyphs[g]).translated(positions[g]); !ink.isEmpty())
                    set.letters.append(ink);
        }
        lines.append(set);
    }
    return lines;
}

// Where a line's ink rises far above its box, or its letters meet those of
// the line above; none when every line holds its letters.
inline QStringList lineBoxFaults(const QList<SetLine> &lines)
{
    QStringList faults;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const SetLine &line = lines[i];
        double top = line.box.top();
        for (const QRectF &letter : line.letters)
            top = std::min(top, letter.top());
        // Letters may reach a little over the font's line box (a candrabindu
        // over a Devanagari headline; the kaf's stroke at the top of a long
        // Nastaliq cascade, up to a fifth of the box), never by a quarter of
        // it, which only a letter lifted off its word does.
        if (line.box.top() - top > line.box.height() / 4)
            faults << QStringLiteral("line %1 \"%2\" rises %3 px above its line box")
                          .arg(QString::number(i + 1), line.text.left(30),
                               QString::number(line.box.top() - top, 'f', 1));
        if (i == 0)
            continue;
        bool meets = false;
        for (const QRectF &letter : line.letters)
            for (const QRectF &above : lines[i - 1].letters)
                meets = meets || letter.intersects(above);
        if (meets)
            faults << QStringLiteral("line %1 \"%2\" meets the line above").arg(QString::number(i + 1), line.text.left(30));
    }
    return faults;
}

} // namespace tarvelo::test
