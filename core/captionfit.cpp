#include "captionfit.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace tarvelo {

namespace {

// One laid-out line: its ink and each letter's, relative to its own top;
// its natural height.
struct Line
{
    QRectF ink;
    std::vector<QRectF> letters;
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
        Line measured{{}, {}, line.height()};
        for (const QGlyphRun &run : line.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size(); ++g) {
                const QRectF box = raw.boundingRect(glyphs[g]).translated(positions[g]);
                if (box.isEmpty())
                    continue;
                measured.ink = measured.ink.united(box);
                measured.letters.push_back(box);
            }
        }
        lines.push_back(measured);
    }
    return lines;
}

// The distance between line tops that keeps gap between every letter of a
// line and every letter of the next line that has any, where the two stand
// over one another. Nastaliq's tall strokes and deep tails rise and fall at
// a few places of a line only: lines spaced by their whole ink would stand
// twice as far apart as their letters need.
double pitchFor(const std::vector<Line> &lines, double gap)
{
    double pitch = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].ink.isEmpty())
            continue;
        for (size_t j = i + 1; j < lines.size(); ++j) {
            if (lines[j].ink.isEmpty())
                continue;
            for (const QRectF &above : lines[i].letters)
                for (const QRectF &below : lines[j].letters)
                    if (above.left() - gap < below.right() && below.left() < above.right() + gap)
                        pitch = std::max(pitch, (above.bottom() + gap - below.top()) / double(j - i));
            break;
        }
    }
    return pitch;
}

// Lines are set a little narrower than the room: a letter's ink may reach
// past its advance (an overhanging f, a swash at a line's end).
double overhangAt(int px)
{
    return 0.1 * px;
}

CaptionFit placed(const CaptionRequest &r, int px, const std::vector<Line> &lines)
{
    CaptionFit fit;
    fit.pixelSize = px;
    fit.lines = int(lines.size());
    if (lines.empty())
        return fit;
    // Lines as close as their letters allow with a clear gap, but no further
    // apart than the font's own line box: Latin letters fill theirs. A line
    // that borrows letters from a taller font (an Arabic letter quoted in
    // English) stands lower in its own line box, so the tallest line box is
    // the bound. Where letters of two lines would meet even a line box
    // apart (the top of a tall Nastaliq cascade under a tail of the line
    // above), the lines are given the height that keeps them clear.
    double natural = 0;
    for (const Line &line : lines)
        natural = std::max(natural, line.height);
    const double clear = pitchFor(lines, 0.35 * px);
    fit.lineHeight = lines.size() == 1 ? natural : pitchFor(lines, 0) > natural ? clear : std::min(natural, clear);
    for (size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].ink.isEmpty())
            fit.ink = fit.ink.united(lines[i].ink.translated(0, double(i) * fit.lineHeight));
    // The text item counts the last line at its natural height.
    const double content = double(lines.size() - 1) * fit.lineHeight + lines.back().height;
    const double m = r.margin;
    const double slack = overhangAt(px);
    const double width = r.box.width() - 2 * m - slack;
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
    fit.leftPadding = m + slack / 2 + dx;
    fit.rightPadding = m + slack / 2 - dx;

    // Down, the text set from the top of its box: the ink's top at the margin
    // or the ink centred; a box that grows with its caption ends at the
    // margin below the ink (and a unit more: the text item rounds its height).
    const bool grows = height < 0;
    const double inkTop = grows || (r.alignment & Qt::AlignTop) ? m : (height - fit.ink.height()) / 2;
    fit.topPadding = inkTop - fit.ink.top();
    if (grows)
        fit.bottomPadding = fit.ink.bottom() + m + 1 - content;
    fit.ink.translate(fit.leftPadding, fit.topPadding);
    const QRectF room(m, m, r.box.width() - 2 * m, grows ? fit.ink.height() : height - 2 * m);
    fit.fits = fit.ink.isEmpty() || room.adjusted(-0.01, -0.01, 0.01, 0.01).contains(fit.ink);
    return fit;
}

// The largest size from the wanted one down to the floor, or down to lowest
// where no smaller size would be chosen: each size tried is a font of its own.
CaptionFit largestFit(const CaptionRequest &request, int lowest = 0)
{
    const int wanted = wantedPixelSize(request);
    CaptionFit fit;
    const int floor = std::min(request.floor, wanted);
    // A box with no room holds no ink at any size: nothing to measure.
    if (!hasRoom(request) && !request.text.isEmpty()) {
        CaptionFit none;
        none.pixelSize = floor;
        return none;
    }
    for (int px = wanted; px >= std::max(floor, lowest); --px) {
        // The app's font with the caption's family and size, as a Text item
        // makes it: the same font engine serves the measure and the drawing.
        QFont font;
        font.setFamily(request.family);
        font.setPixelSize(px);
        font.setBold(request.bold);
        if (request.alone)
            font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
        const std::vector<Line> lines
            = layOut(request.text, font, request.box.width() - 2 * request.margin - overhangAt(px), request.wraps,
                     request.alignment);
        fit = placed(request, px, lines);
        fit.wrapped = request.wraps;
        if (fit.fits)
            return fit;
    }
    return fit;
}

} // namespace

int wantedPixelSize(const CaptionRequest &request)
{
    // At one pixel size Nastaliq's letters stand about three quarters as tall
    // as Latin ones: an Urdu caption asks for a third more to read as large.
    if (request.family == QLatin1String("Tarvelo Nastaliq"))
        return request.wanted * 4 / 3;
    return request.wanted;
}

bool hasRoom(const CaptionRequest &request)
{
    const double m = request.margin;
    const QSizeF box = request.box;
    return box.width() > 2 * m && (box.height() < 0 || box.height() > 2 * m);
}

CaptionFit fitCaption(const CaptionRequest &request)
{
    if (!request.wraps)
        return largestFit(request);
    // One line reads best in a box of its own: it is kept unless wrapping
    // sets the caption a tenth larger. A box that grows with its text wraps
    // whenever that sets it larger at all.
    const CaptionFit wrapped = largestFit(request);
    const int gain = request.box.height() < 0 ? 10 : 11;
    // One line set smaller than the wrapped size over the gain would give way
    // to it: such sizes are not tried (a long text never fits on one line,
    // and each size tried makes a font).
    const int lowest = wrapped.fits ? (wrapped.pixelSize * 10 + gain - 1) / gain : 0;
    CaptionRequest oneLine = request;
    oneLine.wraps = false;
    const CaptionFit single = largestFit(oneLine, lowest);
    const bool wrappedFitsBetter = wrapped.fits && (!single.fits || wrapped.pixelSize * 10 > single.pixelSize * gain);
    return wrappedFitsBetter ? wrapped : single;
}

int fitParagraphs(const CaptionRequest &request, const QStringList &paragraphs, double gap)
{
    for (int size = request.wanted; size >= request.floor; --size) {
        double height = gap * double(std::max<qsizetype>(0, paragraphs.size() - 1));
        bool fits = true;
        for (const QString &paragraph : paragraphs) {
            CaptionRequest one = request;
            one.text = paragraph;
            one.wanted = size;
            one.box.setHeight(-1);
            const CaptionFit fit = fitCaption(one);
            // A caption that grows with its text ends a unit below the
            // margin under its ink.
            height += fit.ink.bottom() + one.margin + 1;
            // Each at the size asked: a paragraph set smaller to fit its
            // width would stand out from the others.
            fits = fits && fit.fits && fit.pixelSize == wantedPixelSize(one);
        }
        if (fits && height <= request.box.height())
            return size;
    }
    return request.floor;
}

} // namespace tarvelo
