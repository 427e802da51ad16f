#include "pagelayout.h"

#include "content/contentpack.h"
#include "reader/chapters.h"
#include "reader/glyphsprites.h"
#include "reader/readerlog.h"
#include "reader/textsize.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvelo {

namespace {

const QString kFamily = QStringLiteral("Amiri Quran");
const QString kBismillah = QStringLiteral("بِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ");
constexpr char16_t kEndOfAyah = 0x06DD;
constexpr char16_t kNoBreakSpace = 0x00A0;
constexpr char16_t kOpenDammatanAsWritten = 0x065E;
constexpr char16_t kOpenDammatan = 0x08F1;

// Proportions of the page, in ems of the text size. The font's own line
// height (2.45 em) leaves room for marks stacked three high, which this text
// never has; 1.8 em keeps the marks of neighbouring lines apart.
constexpr double kLinePitchEm = 1.8;
constexpr double kBaselineInRowEm = 1.18;
constexpr double kHeadingFrameEm = 1.9;
// The heading's baseline below the middle of its frame, so that the name
// (which rises above its baseline more than it falls below) sits centred.
constexpr double kHeadingBaselineEm = 0.42;
constexpr double kHeadingGapEm = 0.3;
constexpr double kBismillahRowEm = 1.8;
// Room at either end of a line for letters whose strokes reach past their
// advance (final noon, the verse-end numbers).
constexpr double kLineInsetEm = 0.2;

const QColor kInk(0x1d, 0x2a, 0x24);
const QColor kHeadingInk(0x1f, 0x5c, 0x45);
const QColor kFrameGreen(0x1f, 0x5c, 0x45);
const QColor kFrameGold(0xb8, 0x93, 0x3a);
const QColor kFrameFill(0xe8, 0xf1, 0xe9);

// A length of the page in ems of the text size, on a 1/64 unit grid so that
// rows add up exactly.
double ems(double em, int px)
{
    return std::round(em * px * 64) / 64;
}

QFont quranFont(int pixelSize)
{
    QFont font(kFamily);
    font.setPixelSize(pixelSize);
    // Design metrics: the layout is the same at every screen scale, and the
    // painter only scales it.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QTextOption rightToLeft(Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setTextDirection(Qt::RightToLeft);
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::WordWrap);
    return option;
}

// The page's segments as one paragraph, with where each segment lies and
// which tajweed rule colours each UTF-16 unit.
struct Body
{
    QString text;
    QList<int> ks;
    QList<int> starts; // UTF-16 index of each segment's first unit
    QList<int> ends;   // one past its last unit
    QList<quint8> rule; // per UTF-16 unit, 0 for plain ink
};

Body bodyOf(const PageContent &page)
{
    Body body;
    for (const Segment &segment : page.segments) {
        if (!body.text.isEmpty())
            body.text += QLatin1Char(' ');
        const int start = int(body.text.size());
        body.text += segment.text;
        body.ks.append(segment.k);
        body.starts.append(start);
        body.ends.append(int(body.text.size()));

        // Tajweed spans count code points; the layout counts UTF-16 units.
        QList<int> unitOfCodePoint;
        for (int i = 0; i < segment.text.size(); ++i) {
            unitOfCodePoint.append(i);
            if (segment.text.at(i).isHighSurrogate() && i + 1 < segment.text.size())
                ++i;
        }
        unitOfCodePoint.append(int(segment.text.size()));
        body.rule.resize(body.text.size(), 0);
        for (const TajweedSpan &span : segment.tajweed) {
            // Compared without adding to last, which may be the largest int.
            if (span.first < 0 || span.last < span.first || span.last >= unitOfCodePoint.size() - 1)
                continue;
            for (int u = unitOfCodePoint[span.first]; u < unitOfCodePoint[span.last + 1]; ++u)
                body.rule[start + u] = quint8(span.rule);
        }
    }
    body.rule.resize(body.text.size(), 0);
    // The text writes the open dammatan as U+065E, which the font lacks: drawn
    // from another font it stands apart from its letter. The font has it as
    // U+08F1.
    body.text.replace(QChar(kOpenDammatanAsWritten), QChar(kOpenDammatan));
    // A verse-end mark never starts a line: it stays with the verse's last word.
    for (qsizetype i = 0; i + 1 < body.text.size(); ++i)
        if (body.text.at(i) == QLatin1Char(' ') && body.text.at(i + 1) == QChar(kEndOfAyah))
            body.text[i] = QChar(kNoBreakSpace);
    return body;
}

double headerHeight(const PageContent &page, int px)
{
    double height = 0;
    if (page.heading)
        height += ems(kHeadingFrameEm, px) + ems(kHeadingGapEm, px);
    if (page.bismillah)
        height += ems(kBismillahRowEm, px);
    return height;
}

// The top of row i of the text, so that rows meet exactly.
double rowTop(double top, double pitch, int i)
{
    return top + i * pitch;
}

// Breaks the body into rows of the given pitch from y = top, each line inset
// at both ends; returns the number of lines.
int breakLines(QTextLayout &layout, double width, double inset, double top, double pitch, double baselineInRow)
{
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width - 2 * inset);
        line.setPosition(QPointF(inset, rowTop(top, pitch, lines) + baselineInRow - line.ascent()));
        ++lines;
    }
    layout.endLayout();
    return lines;
}

// How far a line's ink reaches up and down from its baseline.
std::pair<double, double> inkReach(const QTextLine &line)
{
    const double baseline = line.position().y() + line.ascent();
    double up = 0;
    double down = 0;
    for (const QGlyphRun &run : line.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QRectF ink = font.boundingRect(glyphs[i]).translated(positions[i]);
            up = std::max(up, baseline - ink.top());
            down = std::max(down, ink.bottom() - baseline);
        }
    }
    return {up, down};
}

// The room the text needs beyond its rows: above the first line where no
// heading is drawn over it, and below the last.
struct Overhang
{
    double above = 0;
    double below = 0;
};

Overhang overhangOf(const QTextLayout &layout, int px, bool underAHeading)
{
    Overhang overhang;
    if (layout.lineCount() == 0)
        return overhang;
    const double baselineInRow = ems(kBaselineInRowEm, px);
    if (!underAHeading)
        overhang.above = std::max(0.0, inkReach(layout.lineAt(0)).first - baselineInRow);
    overhang.below = std::max(0.0, inkReach(layout.lineAt(layout.lineCount() - 1)).second
                                      - (ems(kLinePitchEm, px) - baselineInRow));
    return overhang;
}

// One centred line of text (the heading's name, the bismillah) as pieces.
void addCentredLine(const QString &text, int px, double width, double baseline, const QColor &colour, int rule,
                    QList<PageLayout::Piece> &pieces)
{
    QTextLayout layout(text, quranFont(px));
    layout.setTextOption(rightToLeft(Qt::AlignHCenter));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width);
    line.setPosition(QPointF(0, baseline - line.ascent()));
    layout.endLayout();
    for (const QGlyphRun &run : layout.glyphRuns())
        pieces.append({run, colour, rule});
}

// Justifies a line by widening its word spaces only, each word moved whole:
// its letters and their marks all go left by the widening of the spaces
// before it (the line reads from the right). Qt's own justification of Arabic
// stretches the gaps between letters too, which breaks the joins; and moving
// each glyph by where it stands would part a mark that hangs past its
// letter's edge, over the space, from its letter.
class SpaceSpread
{
public:
    // A line left as it is set (the last line of the page).
    SpaceSpread() = default;
    SpaceSpread(const QTextLine &line, const QString &text)
    {
        int end = line.textStart() + line.textLength();
        while (end > line.textStart() && text.at(end - 1).isSpace())
            --end; // the space the line broke at stays out of it
        for (int i = line.textStart(); i < end; ++i)
            if (text.at(i) == QLatin1Char(' '))
                m_spaces.append(i);
        const double slack = line.width() - line.naturalTextWidth();
        if (!m_spaces.isEmpty() && slack > 0)
            m_extra = slack / m_spaces.size();
    }

    // How far the text unit at index moves.
    double shiftAt(int index) const
    {
        const auto spacesBefore = std::lower_bound(m_spaces.cbegin(), m_spaces.cend(), index) - m_spaces.cbegin();
        return -m_extra * double(spacesBefore);
    }

    // Calls visit(from, to) for each part of the units [from, to) that moves
    // as one: the parts end after each space.
    template<typename Visit>
    void forEachWord(int from, int to, Visit &&visit) const
    {
        for (auto space = std::lower_bound(m_spaces.cbegin(), m_spaces.cend(), from);
             space != m_spaces.cend() && *space + 1 < to; ++space) {
            visit(from, *space + 1);
            from = *space + 1;
        }
        visit(from, to);
    }

    static QGlyphRun moved(QGlyphRun run, double dx)
    {
        QList<QPointF> positions = run.positions();
        for (QPointF &p : positions)
            p.rx() += dx;
        run.setPositions(positions);
        return run;
    }

private:
    QList<int> m_spaces; // UTF-16 indexes of the spaces between the line's words
    double m_extra = 0;
};

// The horizontal extent of the units [from, to) on a justified line, or an
// empty range.
std::pair<double, double> extentOf(const QTextLine &line, const SpaceSpread &spread, int from, int to)
{
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    spread.forEachWord(from, to, [&](int wordFrom, int wordTo) {
        const double dx = spread.shiftAt(wordFrom);
        for (const QGlyphRun &run : line.glyphRuns(wordFrom, wordTo - wordFrom)) {
            const QRectF box = run.boundingRect();
            left = std::min(left, box.left() + dx);
            right = std::max(right, box.right() + dx);
        }
    });
    return {left, right};
}

bool isWordBreak(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(kNoBreakSpace);
}

// The glyphs of the units [from, to) of a justified line, in runs of one
// colour (plain ink where rule is null).
QList<PageLayout::Piece> piecesOf(const QTextLine &line, const SpaceSpread &spread, int from, int to,
                                  const QList<quint8> *rule, const QHash<int, QColor> &ruleColours)
{
    QList<PageLayout::Piece> pieces;
    for (int a = from; a < to;) {
        int b = a + 1;
        while (b < to && (!rule || (*rule)[b] == (*rule)[a]))
            ++b;
        // A rule the pages cannot colour leaves its letters in ink.
        const int ruleOf = rule && ruleColours.contains((*rule)[a]) ? (*rule)[a] : 0;
        const QColor colour = ruleOf ? ruleColours.value(ruleOf) : kInk;
        spread.forEachWord(a, b, [&](int wordFrom, int wordTo) {
            for (const QGlyphRun &run : line.glyphRuns(wordFrom, wordTo - wordFrom))
                pieces.append({SpaceSpread::moved(run, spread.shiftAt(wordFrom)), colour, ruleOf});
        });
        a = b;
    }
    return pieces;
}

// The words of one line of the body, each within the line's row.
void addWords(const QTextLine &line, const SpaceSpread &spread, const Body &body,
              const QHash<int, QColor> &ruleColours, const QRectF &row, QList<PageLayout::Word> &words)
{
    const int lineEnd = line.textStart() + line.textLength();
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, body.text);
    for (qsizetype s = 0; s < body.ks.size(); ++s) {
        if (body.ends[s] <= line.textStart() || body.starts[s] >= lineEnd)
            continue;
        int index = 0;
        for (int from = body.starts[s]; from < body.ends[s]; ++index) {
            int to = from;
            while (to < body.ends[s] && !isWordBreak(body.text.at(to)))
                ++to;
            if (from >= line.textStart() && from < lineEnd && to > from) {
                PageLayout::Word word;
                word.k = body.ks[s];
                word.index = index;
                word.verseEnd = body.text.at(from) == QChar(kEndOfAyah);
                const auto [left, right] = extentOf(line, spread, from, to);
                word.box = QRectF(QPointF(left, row.top()), QPointF(right, row.bottom()));
                word.pieces = piecesOf(line, spread, from, to, &body.rule, ruleColours);
                letters.setPosition(from);
                const int letterEnd = std::min(int(letters.toNextBoundary()), to);
                word.firstLetter = piecesOf(line, spread, from, letterEnd > from ? letterEnd : to, nullptr, ruleColours);
                words.append(word);
            }
            from = to + 1;
        }
    }
}

} // namespace

bool PageLayout::fits(const PageContent &page, const PageGeometry &geometry, int px)
{
    const Body body = bodyOf(page);
    QTextLayout layout(body.text);
    layout.setTextOption(rightToLeft(Qt::AlignRight));
    layout.setFont(quranFont(px));
    const int lines = body.text.isEmpty() ? 0
                                          : breakLines(layout, geometry.area.width(), ems(kLineInsetEm, px), 0,
                                                       ems(kLinePitchEm, px), ems(kBaselineInRowEm, px));
    const Overhang overhang = overhangOf(layout, px, page.heading || page.bismillah);
    return overhang.above + headerHeight(page, px) + lines * ems(kLinePitchEm, px) + overhang.below
        <= geometry.area.height();
}

std::shared_ptr<const PageLayout> PageLayout::make(const PageContent &page, const QHash<int, QColor> &ruleColours,
                                                   const PageGeometry &geometry)
{
    const QList<int> size = chapterTextSizes(1, geometry.sizes, [&](int, int px) { return fits(page, geometry, px); });
    return makeAt(page, ruleColours, geometry, size.first());
}

std::shared_ptr<const PageLayout> PageLayout::makeAt(const PageContent &page, const QHash<int, QColor> &ruleColours,
                                                     const PageGeometry &geometry, int px, bool withWords)
{
    auto made = std::make_shared<PageLayout>();
    PageLayout &out = *made;
    out.m_size = geometry.area;
    const double width = geometry.area.width();
    const Body body = bodyOf(page);
    out.m_segmentKs = body.ks;
    if (body.text.isEmpty() && !page.heading && !page.bismillah)
        return made;

    QTextLayout layout(body.text);
    layout.setTextOption(rightToLeft(Qt::AlignRight));
    const bool underAHeading = page.heading || page.bismillah;
    if (px < geometry.sizes.min) {
        out.m_readable = false;
        qCWarning(lcReader) << "page" << page.page << "is set at" << px << "px, below the readable minimum";
    }
    out.m_fontPx = px;

    // The heading and the bismillah above the text.
    double top = 0;
    const Chapter *chapter = chapterOfSurah(page.surah);
    if (page.heading) {
        out.m_headingFrame = QRectF(0, 0, width, ems(kHeadingFrameEm, px));
        if (chapter)
            addCentredLine(chapter->arabicName, px, width, out.m_headingFrame.center().y() + ems(kHeadingBaselineEm, px),
                           kHeadingInk, kHeadingRule, out.m_pieces);
        top = out.m_headingFrame.bottom() + ems(kHeadingGapEm, px);
    }
    if (page.bismillah) {
        out.m_bismillahBox = QRectF(0, top, width, ems(kBismillahRowEm, px));
        addCentredLine(kBismillah, px, width, top + ems(kBaselineInRowEm, px), kInk, 0, out.m_pieces);
        top = out.m_bismillahBox.bottom();
    }
    out.m_headPieces = out.m_pieces.size();
    if (body.text.isEmpty()) {
        out.m_textBottom = top;
        return made;
    }

    // The text, justified by its spaces; its last line centred.
    const double pitch = ems(kLinePitchEm, px);
    layout.setFont(quranFont(px));
    breakLines(layout, width, ems(kLineInsetEm, px), top, pitch, ems(kBaselineInRowEm, px));
    const Overhang overhang = overhangOf(layout, px, underAHeading);
    top += overhang.above;
    const int lines = breakLines(layout, width, ems(kLineInsetEm, px), top, pitch, ems(kBaselineInRowEm, px));
    QTextLine last = layout.lineAt(lines - 1);
    const QRectF lastText = last.naturalTextRect();
    last.setPosition(last.position() + QPointF((width - lastText.width()) / 2 - lastText.left(), 0));
    out.m_textBottom = rowTop(top, pitch, lines) + overhang.below;

    for (int i = 0; i < lines; ++i) {
        const QTextLine line = layout.lineAt(i);
        const int lineStart = line.textStart();
        const int lineEnd = lineStart + line.textLength();
        const bool lastLine = i + 1 == lines;
        const SpaceSpread spread = lastLine ? SpaceSpread() : SpaceSpread(line, body.text);

        out.m_pieces.append(piecesOf(line, spread, lineStart, lineEnd, &body.rule, ruleColours));

        if (withWords)
            addWords(line, spread, body, ruleColours, QRectF(0, rowTop(top, pitch, i), 0, pitch), out.m_words);

        // The segments' areas on this line: each from its words' extent,
        // the gap between two segments shared at its middle.
        struct Span { int k; double left; double right; };
        QList<Span> spans;
        for (qsizetype s = 0; s < body.ks.size(); ++s) {
            const int from = std::max(lineStart, body.starts[s]);
            const int to = std::min(lineEnd, body.ends[s]);
            if (from >= to)
                continue;
            const auto [left, right] = extentOf(line, spread, from, to);
            if (left < right)
                spans.append({body.ks[s], left, right});
        }
        std::sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) { return a.left < b.left; });
        for (qsizetype s = 0; s + 1 < spans.size(); ++s) {
            const double middle = (spans[s].right + spans[s + 1].left) / 2;
            spans[s].right = middle;
            spans[s + 1].left = middle;
        }
        for (const Span &span : spans)
            out.m_rects[span.k].append(QRectF(QPointF(span.left, rowTop(top, pitch, i)),
                                              QPointF(span.right, rowTop(top, pitch, i + 1))));
    }
    return made;
}

QColor PageLayout::ink()
{
    return kInk;
}

int PageLayout::segmentAt(QPointF point) const
{
    for (auto it = m_rects.cbegin(); it != m_rects.cend(); ++it)
        for (const QRectF &rect : it.value())
            if (rect.contains(point))
                return it.key();
    return 0;
}

void PageLayout::draw(QPainter &painter, GlyphSprites &sprites, const PageInks &inks) const
{
    drawFrame(painter, inks);
    for (const Piece &piece : m_pieces)
        sprites.draw(painter, piece.glyphs, inkOf(piece, inks));
}

void PageLayout::drawFrame(QPainter &painter, const PageInks &inks) const
{
    const auto either = [](const QColor &chosen, const QColor &own) { return chosen.isValid() ? chosen : own; };
    const QColor frameGreen = either(inks.heading, kFrameGreen);
    const QColor frameGold = either(inks.frameGold, kFrameGold);
    const QColor frameFill = either(inks.frameFill, kFrameFill);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_headingFrame.isNull()) {
        // A framed cartouche: green outline, gold inner rule, a diamond at each end.
        const QRectF frame = m_headingFrame.adjusted(2, 2, -2, -2);
        const double radius = frame.height() / 2;
        painter.setPen(QPen(frameGreen, 3));
        painter.setBrush(frameFill);
        painter.drawRoundedRect(frame, radius, radius);
        painter.setPen(QPen(frameGold, 1.5));
        painter.setBrush(Qt::NoBrush);
        const QRectF inner = frame.adjusted(7, 7, -7, -7);
        painter.drawRoundedRect(inner, inner.height() / 2, inner.height() / 2);
        const double d = inner.height() * 0.28;
        for (const double cx : {inner.left() + inner.height() * 0.6, inner.right() - inner.height() * 0.6}) {
            const QPointF c(cx, inner.center().y());
            QPainterPath diamond;
            diamond.moveTo(c + QPointF(0, -d));
            diamond.lineTo(c + QPointF(d, 0));
            diamond.lineTo(c + QPointF(0, d));
            diamond.lineTo(c + QPointF(-d, 0));
            diamond.closeSubpath();
            painter.fillPath(diamond, frameGold);
            painter.setBrush(frameFill);
            painter.drawEllipse(c, d * 0.35, d * 0.35);
            painter.setBrush(Qt::NoBrush);
        }
    }
}

QColor inkOf(const PageLayout::Piece &piece, const PageInks &inks)
{
    const QColor chosen = piece.rule == PageLayout::kHeadingRule ? inks.heading
                        : piece.rule == 0                        ? inks.ink
                                                                 : inks.rules.value(piece.rule);
    return chosen.isValid() ? chosen : piece.colour;
}

void PageLayout::prepare(const QTransform &toDevice, GlyphSprites &sprites) const
{
    for (const Piece &piece : m_pieces)
        sprites.prepare(toDevice, piece.glyphs);
}

} // namespace tarvelo
