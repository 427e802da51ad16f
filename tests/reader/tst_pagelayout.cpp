#include "content/contentpack.h"
#include "reader/glyphsprites.h"
#include "reader/pagelayout.h"
#include "reader/pagelayoutcache.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <optional>

using namespace tarvelo;

namespace {

// The glyphs a font's GDEF table classes as marks (class 3): the vowel signs
// and the other combining marks, which the shaper sets over or under a letter.
QSet<quint32> markGlyphs(const QRawFont &font)
{
    const QByteArray gdef = font.fontTable("GDEF");
    const auto u16 = [&gdef](qsizetype at) {
        return at + 2 <= gdef.size() ? qFromBigEndian<quint16>(gdef.constData() + at) : quint16(0);
    };
    QSet<quint32> marks;
    const qsizetype classDef = u16(4);
    if (classDef == 0)
        return marks;
    constexpr quint16 kMark = 3;
    if (u16(classDef) == 1) {
        const quint16 first = u16(classDef + 2);
        const quint16 count = u16(classDef + 4);
        for (quint16 i = 0; i < count; ++i)
            if (u16(classDef + 6 + 2 * i) == kMark)
                marks.insert(first + i);
    } else if (u16(classDef) == 2) {
        const quint16 ranges = u16(classDef + 2);
        for (quint16 r = 0; r < ranges; ++r) {
            const qsizetype record = classDef + 4 + 6 * r;
            if (u16(record + 4) == kMark)
                for (quint32 g = u16(record); g <= u16(record + 2); ++g)
                    marks.insert(g);
        }
    }
    return marks;
}

} // namespace

// The artwork of every page of the shipped pack, checked as a reader would
// look at it: the text is readable, nothing leaves its area, and the verse
// hotspots cover the words without overlapping.
class TestPageLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextPageIsReadableAndInside();
    void hotspotsCoverTheSegmentsWithoutOverlapping();
    void everyChapterIsSetInOneSize_data();
    void everyChapterIsSetInOneSize();
    void aVerseIsCutOnlyWhereItsRestHasNoRoom();
    void everyMarkStaysOnItsLetter();
    void tajweedSpansAreDrawnInTheirColours();
    void aLongPageFallsBelowTheMinimumRatherThanClip();
    void glyphsAreDrawnWhole_data();
    void glyphsAreDrawnWhole();
    void pagesLeftBehindAreMadeAgainTheSame();

private:
    ContentPack m_pack;
};

void TestPageLayout::initTestCase()
{
    QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/AmiriQuran.ttf")) >= 0);
    QVERIFY(m_pack.load(QStringLiteral(TARVELO_TEST_DATA_DIR "/../../content")));
    QCOMPARE(m_pack.pageCount(), 126);
}

void TestPageLayout::everyTextPageIsReadableAndInside()
{
    PageLayoutCache cache(m_pack);
    const QRectF area(QPointF(0, 0), cache.geometry().area);
    for (int n = 1; n <= m_pack.pageCount(); ++n) {
        const PageContent &page = m_pack.page(n);
        const auto layout = cache.layout(n);
        if (page.segments.isEmpty()) {
            QVERIFY(layout->pieces().isEmpty());
            continue;
        }
        QVERIFY2(layout->fitsAtReadableSize(), qPrintable(QStringLiteral("page %1").arg(n)));
        QVERIFY(layout->fontPixelSize() >= cache.geometry().sizes.min);
        QVERIFY(layout->textBottom() <= area.height());
        for (const PageLayout::Piece &piece : layout->pieces()) {
            // Every glyph's outline lies inside the area: nothing is clipped.
            for (qsizetype g = 0; g < piece.glyphs.glyphIndexes().size(); ++g) {
                const QRectF outline = piece.glyphs.rawFont()
                                           .pathForGlyph(piece.glyphs.glyphIndexes()[g])
                                           .boundingRect()
                                           .translated(piece.glyphs.positions()[g]);
                QVERIFY2(outline.isEmpty() || area.contains(outline),
                         qPrintable(QStringLiteral("page %1: a glyph at %2,%3 leaves the text area")
                                        .arg(n).arg(outline.x()).arg(outline.y())));
            }
        }
        if (page.heading)
            QVERIFY(!layout->headingFrame().isEmpty());
        if (page.bismillah)
            QVERIFY(layout->bismillahBox().top() >= layout->headingFrame().bottom());
    }
}

void TestPageLayout::hotspotsCoverTheSegmentsWithoutOverlapping()
{
    PageLayoutCache cache(m_pack);
    const QRectF area(QPointF(0, 0), cache.geometry().area);
    for (int n = 1; n <= m_pack.pageCount(); ++n) {
        const PageContent &page = m_pack.page(n);
        const auto layout = cache.layout(n);
        QList<QPair<int, QRectF>> all;
        for (const Segment &segment : page.segments) {
            const QList<QRectF> rects = layout->segmentRects(segment.k);
            QVERIFY2(!rects.isEmpty(), qPrintable(QStringLiteral("page %1 btn%2").arg(n).arg(segment.k)));
            for (const QRectF &rect : rects) {
                QVERIFY2(area.contains(rect), qPrintable(QStringLiteral("page %1: btn%2 leaves the area at %3,%4 %5x%6")
                                                            .arg(n).arg(segment.k).arg(rect.x()).arg(rect.y())
                                                            .arg(rect.width()).arg(rect.height())));
                QCOMPARE(layout->segmentAt(rect.center()), segment.k);
                all.append({segment.k, rect});
            }
        }
        for (qsizetype i = 0; i < all.size(); ++i)
            for (qsizetype j = i + 1; j < all.size(); ++j)
                QVERIFY2(!all[i].second.intersected(all[j].second).isValid()
                             || all[i].second.intersected(all[j].second).isEmpty(),
                         qPrintable(QStringLiteral("page %1: btn%2 and btn%3 overlap at %4,%5")
                                        .arg(n).arg(all[i].first).arg(all[j].first)
                                        .arg(all[i].second.x()).arg(all[i].second.y())));
    }
}

void TestPageLayout::everyChapterIsSetInOneSize_data()
{
    QTest::addColumn<int>("surah");
    QTest::addColumn<double>("leastFill");
    // The pages of each chapter share one text size and, but for the last,
    // fill at least two thirds of their area. An-Naba's fixed first track (its
    // twelve short verses) fits only the smallest size of the book, which
    // leaves its three inner pages with too little text for that. Al-Kahf's
    // long verses, cut only where a page has no room for the rest, leave a
    // page that ends with a whole verse a little emptier.
    for (const int surah : {55, 73, 67, 36, 56, 44, 32, 72})
        QTest::addRow("surah %d", surah) << surah << 2.0 / 3.0;
    QTest::addRow("surah 18") << 18 << 0.6;
    QTest::addRow("surah 78") << 78 << 0.45;
}

void TestPageLayout::everyChapterIsSetInOneSize()
{
    QFETCH(int, surah);
    QFETCH(double, leastFill);
    PageLayoutCache cache(m_pack);
    QList<int> pages;
    for (int n = 1; n <= m_pack.pageCount(); ++n)
        if (m_pack.page(n).surah == surah)
            pages.append(n);
    QVERIFY(pages.size() > 1);
    int smallest = cache.geometry().sizes.max;
    int largest = 0;
    for (const int n : std::as_const(pages)) {
        const auto layout = cache.layout(n);
        smallest = std::min(smallest, layout->fontPixelSize());
        largest = std::max(largest, layout->fontPixelSize());
        const double fill = layout->textBottom() / cache.geometry().area.height();
        if (n != pages.last())
            QVERIFY2(fill >= leastFill, qPrintable(QStringLiteral("page %1 is %2% full").arg(n).arg(qRound(fill * 100))));
    }
    QVERIFY2(largest - smallest <= cache.geometry().sizes.step,
             qPrintable(QStringLiteral("sizes from %1 to %2").arg(smallest).arg(largest)));
}

void TestPageLayout::aVerseIsCutOnlyWhereItsRestHasNoRoom()
{
    // A page that ends inside a verse, with the rest of that verse from the
    // next page, does not fit at the page's size.
    PageLayoutCache cache(m_pack);
    int cuts = 0;
    for (int n = 1; n < m_pack.pageCount(); ++n) {
        const PageContent &page = m_pack.page(n);
        if (page.segments.isEmpty())
            continue;
        const VerseRef::Part part = page.segments.last().refs.last().part;
        if (part != VerseRef::Part::Start && part != VerseRef::Part::Middle)
            continue;
        PageContent withRest = page;
        for (const Segment &segment : m_pack.page(n + 1).segments) {
            withRest.segments.append(segment);
            if (segment.refs.first().part == VerseRef::Part::End)
                break;
        }
        QVERIFY2(!PageLayout::fits(withRest, cache.geometry(), cache.layout(n)->fontPixelSize()),
                 qPrintable(QStringLiteral("page %1 ends inside %2:%3 with room for the rest")
                                .arg(n).arg(page.surah).arg(page.segments.last().refs.last().ayah)));
        ++cuts;
    }
    QVERIFY(cuts > 0);
}

void TestPageLayout::everyMarkStaysOnItsLetter()
{
    // In a run the shaper gives each letter its marks after it. A mark stays
    // on its letter when its ink is centred over the letter's advance, give
    // or take a fifth of an em (stacked marks over a narrow letter reach a
    // little past it). A line justified by moving glyphs apart one by one, a
    // mark moved with the word after it, or a mark the font lacks drawn from
    // another font stands in the gap beside its letter.
    PageLayoutCache cache(m_pack);
    QHash<QString, QSet<quint32>> marksOfFont;
    int marks = 0;
    for (int n = 1; n <= m_pack.pageCount(); ++n) {
        const auto layout = cache.layout(n);
        // The letter last drawn, from its origin to its advance: where the
        // colour changes inside a letter's cluster, its marks come in the
        // next piece.
        std::optional<std::pair<double, double>> base;
        for (const PageLayout::Piece &piece : layout->pieces()) {
            const QRawFont font = piece.glyphs.rawFont();
            QVERIFY2(font.familyName() == QLatin1String("Amiri Quran"),
                     qPrintable(QStringLiteral("page %1 draws from %2").arg(n).arg(font.familyName())));
            const QString fontKey = QString::number(font.pixelSize());
            if (!marksOfFont.contains(fontKey))
                marksOfFont.insert(fontKey, markGlyphs(font));
            const QSet<quint32> &markSet = marksOfFont[fontKey];
            QVERIFY(!markSet.isEmpty());
            const QList<quint32> glyphs = piece.glyphs.glyphIndexes();
            const QList<QPointF> positions = piece.glyphs.positions();
            const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
            const double slack = 0.2 * font.pixelSize();
            for (qsizetype g = 0; g < glyphs.size(); ++g) {
                if (!markSet.contains(glyphs[g])) {
                    base = {positions[g].x(), positions[g].x() + advances[g].x()};
                    continue;
                }
                const QRectF ink = font.boundingRect(glyphs[g]).translated(positions[g]);
                if (ink.isEmpty())
                    continue;
                ++marks;
                const QString where = QStringLiteral("page %1: the mark at %2,%3").arg(n).arg(ink.center().x()).arg(ink.center().y());
                QVERIFY2(base, qPrintable(where + QStringLiteral(" is drawn without its letter")));
                const auto [left, right] = *base;
                QVERIFY2(ink.center().x() >= left - slack && ink.center().x() <= right + slack,
                         qPrintable(where + QStringLiteral(" stands off its letter (%1 to %2)").arg(left).arg(right)));
            }
        }
    }
    QVERIFY(marks > 10000);
}

void TestPageLayout::tajweedSpansAreDrawnInTheirColours()
{
    PageContent page;
    page.page = 7;
    page.kind = QStringLiteral("text");
    // A rule over a word after a letter outside the Basic Multilingual Plane:
    // the span counts code points, not UTF-16 units.
    page.segments.append({1, QStringLiteral("𝔸 قُلۡ هُوَ ٱللَّهُ أَحَدٌ ۝١"), {{2, 2, 4}}});
    const QHash<int, QColor> colours = {{2, QColor(0xC8, 0x10, 0x2E)}};
    const auto layout = PageLayout::make(page, colours);
    int coloured = 0;
    for (const PageLayout::Piece &piece : layout->pieces())
        if (piece.colour == colours.value(2))
            coloured += int(piece.glyphs.glyphIndexes().size());
    // قُلۡ: three code points shaped to at least two glyphs (letters and marks).
    QVERIFY(coloured >= 2);
    QVERIFY(coloured <= 4);
}

void TestPageLayout::aLongPageFallsBelowTheMinimumRatherThanClip()
{
    PageContent page;
    page.page = 9;
    page.kind = QStringLiteral("text");
    page.heading = true;
    page.bismillah = true;
    page.surah = 18;
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("ٱلۡحَمۡدُ لِلَّهِ ٱلَّذِيٓ أَنزَلَ عَلَىٰ عَبۡدِهِ ٱلۡكِتَٰبَ ");
    page.segments.append({1, text.trimmed(), {}});
    PageGeometry geometry;
    const auto layout = PageLayout::make(page, {}, geometry);
    QVERIFY(!layout->fitsAtReadableSize());
    QVERIFY(layout->fontPixelSize() < geometry.sizes.min);
    QVERIFY(layout->textBottom() <= geometry.area.height());
}

void TestPageLayout::glyphsAreDrawnWhole_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<double>("scale");
    // A chapter's first page, a full page and a short one, from a small
    // phone's scale to a large one's.
    for (const int page : {3, 110, 120})
        for (const double scale : {0.6, 1.44, 2.8})
            QTest::addRow("page %d at %g", page, scale) << page << scale;
}

void TestPageLayout::glyphsAreDrawnWhole()
{
    QFETCH(int, page);
    QFETCH(double, scale);
    PageLayoutCache cache(m_pack);
    const auto layout = cache.layout(page);
    const QSize size(int(layout->size().width() * scale), int(layout->size().height() * scale));
    // The glyphs as the page draws them, against their outlines filled.
    QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QImage filled = drawn;
    GlyphSprites sprites;
    QPainter toDrawn(&drawn);
    QPainter toFilled(&filled);
    toDrawn.scale(scale, scale);
    toFilled.scale(scale, scale);
    toFilled.setRenderHint(QPainter::Antialiasing);
    for (const PageLayout::Piece &piece : layout->pieces()) {
        sprites.draw(toDrawn, piece.glyphs, piece.colour);
        for (qsizetype g = 0; g < piece.glyphs.glyphIndexes().size(); ++g)
            toFilled.fillPath(piece.glyphs.rawFont()
                                  .pathForGlyph(piece.glyphs.glyphIndexes()[g])
                                  .translated(piece.glyphs.positions()[g]),
                              piece.colour);
    }
    toDrawn.end();
    toFilled.end();
    // The same ink in the same places, but for glyphs set on whole device
    // pixels down the page: compared in tiles of 8 × 8 pixels.
    constexpr int kTile = 8;
    QHash<QPoint, qint64> tiles;
    qint64 ink = 0;
    for (int y = 0; y < size.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(filled.constScanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            ink += qAlpha(b[x]);
            tiles[QPoint(x / kTile, y / kTile)] += qAlpha(a[x]) - qAlpha(b[x]);
        }
    }
    qint64 misplaced = 0;
    for (const qint64 difference : std::as_const(tiles))
        misplaced += std::abs(difference);
    QVERIFY(ink > 0);
    QVERIFY2(double(misplaced) / double(ink) < 0.10,
             qPrintable(QStringLiteral("%1 of the ink is out of place").arg(double(misplaced) / double(ink))));
}

// The caches keep only the pages around the one in view: a page that left
// them is laid out in its chapter's size again, and glyphs dropped are drawn
// again pixel for pixel, while those used since the round began stay.
void TestPageLayout::pagesLeftBehindAreMadeAgainTheSame()
{
    PageLayoutCache cache(m_pack);
    constexpr int kPage = 110;
    const auto first = cache.layout(kPage);
    for (int n = 3; n < 3 + PageLayoutCache::kKept; ++n)
        QVERIFY(cache.layout(n));
    QVERIFY(!cache.has(kPage));
    const auto again = cache.layout(kPage);
    QVERIFY(again != first);
    QCOMPARE(again->fontPixelSize(), first->fontPixelSize());
    for (const int k : first->segments())
        QCOMPARE(again->segmentRects(k), first->segmentRects(k));

    GlyphSprites sprites;
    const auto draw = [&](const PageLayout &layout) {
        QImage image((layout.size() * 1.44).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.scale(1.44, 1.44);
        layout.draw(painter, sprites);
        return image;
    };
    const QImage drawn = draw(*first);
    sprites.startKeeping();
    sprites.dropUnkept();
    QCOMPARE(sprites.count(), 0);
    QCOMPARE(sprites.bytes(), 0);
    QCOMPARE(draw(*again), drawn);
    const qsizetype glyphs = sprites.count();
    sprites.startKeeping();
    draw(*again);
    sprites.dropUnkept();
    QCOMPARE(sprites.count(), glyphs);
}

QTEST_MAIN(TestPageLayout)
#include "tst_pagelayout.moc"
