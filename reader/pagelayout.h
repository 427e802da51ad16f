#pragma once

#include <QColor>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QSizeF>

#include "reader/textsize.h"

#include <memory>

class QPainter;
class QTransform;

namespace tarvelo {

class GlyphSprites;
struct PageContent;

// The text area of a page and the sizes its text may take, in stage units.
struct PageGeometry
{
    QSizeF area{666, 906};
    TextSizeRange sizes;
};

// One laid-out text page: the chapter heading in its frame, the bismillah and
// the segments' text, right to left and justified, with the tajweed colours;
// and, from the same layout, the areas each segment's words cover (the verse
// hotspots). Immutable once made, so pages can be laid out ahead and shared.
// The colours a page is drawn in on the paper chosen; an invalid one leaves
// the layout's own (the pack's rule colours, the day's ink and frame).
struct PageInks
{
    QColor ink;
    QColor heading;
    QColor frameGold;
    QColor frameFill;
    QHash<int, QColor> rules;
    // What stands in for a word kept out of sight.
    QColor veil;
};

class PageLayout
{
public:
    // A run of glyphs drawn in one colour: the ink's (rule 0), the
    // heading's (-1) or a tajweed rule's.
    struct Piece
    {
        QGlyphRun glyphs;
        QColor colour;
        int rule = 0;
    };
    static constexpr int kHeadingRule = -1;

    // A word of the text, or a verse-end mark with its number: what lies
    // between two spaces of a segment, with its own glyphs, so that a word
    // can be drawn, left out or stood in for exactly where the page sets it.
    struct Word
    {
        int k = 0;
        int index = 0; // its place among the segment's words and marks, from 0
        bool verseEnd = false;
        // Its row's height across the word's extent.
        QRectF box;
        // Its glyphs in the colours they are drawn in.
        QList<Piece> pieces;
        // The glyphs of its first letter with that letter's marks, as set
        // in the word (joined to the next letter), in plain ink.
        QList<Piece> firstLetter;
    };

    // ruleColours: the tajweed rule numbers with their colours. make() sets
    // the page in the largest size it fits, as a chapter of one page;
    // makeAt() in the size given (the pages of a chapter share one, see
    // PageLayoutCache).
    static std::shared_ptr<const PageLayout> make(const PageContent &page, const QHash<int, QColor> &ruleColours,
                                                  const PageGeometry &geometry = {});
    // withWords keeps each word's glyphs as well (words()), which only a
    // page drawn word by word needs.
    static std::shared_ptr<const PageLayout> makeAt(const PageContent &page, const QHash<int, QColor> &ruleColours,
                                                    const PageGeometry &geometry, int fontPx, bool withWords = false);
    // Whether the page's heading, bismillah and text fit the area at a size.
    static bool fits(const PageContent &page, const PageGeometry &geometry, int fontPx);

    // The ink of the text where no tajweed rule colours it.
    static QColor ink();

    QSizeF size() const { return m_size; }
    int fontPixelSize() const { return m_fontPx; }
    // False when the page is set below the readable minimum (even that
    // could not hold its text).
    bool fitsAtReadableSize() const { return m_readable; }
    // Where the drawn text's ink ends, from the top of the area.
    double textBottom() const { return m_textBottom; }

    QRectF headingFrame() const { return m_headingFrame; }
    QRectF bismillahBox() const { return m_bismillahBox; }

    // The segment numbers k of the page, in order.
    const QList<int> &segments() const { return m_segmentKs; }
    // The areas that segment k's words cover, one per line it spans, in
    // reading order; empty when the page has no segment k. No two areas of
    // the page overlap.
    QList<QRectF> segmentRects(int k) const { return m_rects.value(k); }
    // The segment whose area holds a point, or 0.
    int segmentAt(QPointF point) const;

    // The glyphs of the page in the colours they are drawn in: those of the
    // heading and the bismillah first (headPieceCount() of them), then the
    // text's.
    const QList<Piece> &pieces() const { return m_pieces; }
    qsizetype headPieceCount() const { return m_headPieces; }
    // The words of the text in reading order, when laid out withWords.
    const QList<Word> &words() const { return m_words; }
    // The heading's frame, which draw() draws under the glyphs.
    void drawFrame(QPainter &painter, const PageInks &inks = {}) const;
    // Draws the page with the painter's transform (which scales and moves
    // only), its glyphs from sprites, in the inks of a paper.
    void draw(QPainter &painter, GlyphSprites &sprites, const PageInks &inks = {}) const;
    // Renders the glyphs that drawing with this transform will need.
    void prepare(const QTransform &toDevice, GlyphSprites &sprites) const;

private:
    QSizeF m_size;
    int m_fontPx = 0;
    bool m_readable = true;
    double m_textBottom = 0;
    QRectF m_headingFrame;
    QRectF m_bismillahBox;
    QList<int> m_segmentKs;
    QHash<int, QList<QRectF>> m_rects;
    QList<Piece> m_pieces;
    qsizetype m_headPieces = 0;
    QList<Word> m_words;
};

// The colour a piece is drawn in on a paper.
QColor inkOf(const PageLayout::Piece &piece, const PageInks &inks);

} // namespace tarvelo
