#include "captionfit.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace tarvelo {

namespace {

// One laid-out line: its ink relative to its own top, its natural height.
struct Line
{
    QRectF ink;
    double height = 0;
};

std::vector<Line> layOut(const QString &text, const QFont &font, double width, bool wraps, Qt::Alignment alignment)
{
    // A text item breaks its plain text at '\n' the same way.
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(wraps ? QTextOption::WordWrap : QTextOption::NoWrap);
    option.setAlignment(alignment & Qt::AlignHorizontal_Mask);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition({0, 0});
    }
    layout.endLayout();
    std::vector<Line> lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        Line measured{{}, line.height()};
        for (const QGlyphRun &run : line.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size(); ++g) {
                const QRectF box = raw.boundingRect(glyphs[g]).translated(positions[g]);
                if (!box.isEmpty())
                    measured.ink = measured.ink.united(box);
            }
        }
        lines.push_back(measured);
    }
    return lines;
}

// The distance between line tops that keeps gap between the lowest ink of a
// line and the highest ink of the next line that has any.
double pitchFor(const std::vector<Line> &lines, double gap)
{
    double pitch = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].ink.isEmpty())
            continue;
        for (size_t j = i + 1; j < lines.size(); ++j) {
            if (lines[j].ink.isEmpty())
                continue;
            pitch = std::max(pitch, (lines[i].ink.bottom() + gap - lines[j].ink.top()) / double(j - i));
            break;
        }
    }
    return pitch;
}

CaptionFit placed(const CaptionRequest &r, int px, const std::vector<Line> &lines)
{
    CaptionFit fit;
    fit.pixelSize = px;
    fit.lines = int(lines.size());
    if (lines.empty())
        return fit;
    // Lines as close as their ink allows with a clear gap, but no further
    // apart than the font's own line box, which suits Latin letters.
    const double natural = lines.front().height;
    fit.lineHeight = lines.size() == 1
                         ? natural
                         : std::max(pitchFor(lines, 0.15 * px), std::min(natural, pitchFor(lines, 0.35 * px)));
    for (size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].ink.isEmpty())
            fit.ink = fit.ink.united(lines[i].ink.translated(0, double(i) * fit.lineHeight));
    // The text item counts the last line at its natural height.
    const double content = double(lines.size() - 1) * fit.lineHeight + lines.back().height;
    const double m = r.margin;
    const double width = r.box.width() - 2 * m;
    const double height = r.box.height();

    // Across: a single centred line centred on its ink; otherwise ink that
    // reaches past the line's ends is brought back inside.
    double dx = 0;
    if ((r.alignment & Qt::AlignHCenter) && lines.size() == 1)
        dx = width / 2 - fit.ink.center().x();
    else if (fit.ink.left() < 0)
        dx = -fit.ink.left();
    else if (fit.ink.right() > width)
        dx = width - fit.ink.right();
    fit.leftPadding = m + dx;
    fit.rightPadding = m - dx;

    // Down: the ink's top at the margin, or the ink centred.
    if (r.alignment & Qt::AlignTop) {
        fit.topPadding = m - fit.ink.top();
    } else {
        const double blockTop = (height - fit.ink.height()) / 2 - fit.ink.top();
        const double shift = blockTop - (height - content) / 2;
        fit.topPadding = std::max(0.0, 2 * shift);
        fit.bottomPadding = std::max(0.0, -2 * shift);
    }
    const double top = (r.alignment & Qt::AlignTop) ? fit.topPadding
                                                    : fit.topPadding
                                                          + (height - fit.topPadding - fit.bottomPadding - content) / 2;
    fit.ink.translate(fit.leftPadding, top);
    const QRectF room(m, m, r.box.width() - 2 * m, height - 2 * m);
    fit.fits = fit.ink.isEmpty() || room.adjusted(-0.01, -0.01, 0.01, 0.01).contains(fit.ink);
    return fit;
}

CaptionFit largestFit(const CaptionRequest &request)
{
    // At one pixel size Nastaliq's letters stand about three quarters as tall
    // as Latin ones: an Urdu caption asks for a third more to read as large.
    int wanted = request.wanted;
    if (request.family == QLatin1String("Noto Nastaliq Urdu"))
        wanted = wanted * 4 / 3;
    CaptionFit fit;
    for (int px = wanted; px >= std::min(request.floor, wanted); --px) {
        QFont font(request.family);
        font.setPixelSize(px);
        font.setBold(request.bold);
        const std::vector<Line> lines
            = layOut(request.text, font, request.box.width() - 2 * request.margin, request.wraps, request.alignment);
        fit = placed(request, px, lines);
        if (fit.fits)
            return fit;
    }
    return fit;
}

} // namespace

CaptionFit fitCaption(const CaptionRequest &request)
{
    if (!request.wraps)
        return largestFit(request);
    // One line reads best: it is kept unless wrapping sets the caption a
    // tenth larger.
    CaptionRequest oneLine = request;
    oneLine.wraps = false;
    const CaptionFit single = largestFit(oneLine);
    const CaptionFit wrapped = largestFit(request);
    const bool wrappedFitsBetter = wrapped.fits && (!single.fits || wrapped.pixelSize * 10 > single.pixelSize * 11);
    return wrappedFitsBetter ? wrapped : single;
}

} // namespace tarvelo
