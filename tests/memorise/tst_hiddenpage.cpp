#include "content/contentpack.h"
#include "memorise/hiddenpage.h"
#include "memorise/versewords.h"
#include "reader/pagelayout.h"
#include "reader/pagelayoutcache.h"

#include <QFontDatabase>
#include <QPainterPath>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace tarvelo;

namespace {

// A glyph where it is drawn: its font size, index and origin, the origin to
// 1/64 of a unit. Glyphs without ink (the spaces) draw nothing and are left out.
struct PlacedGlyph
{
    int px;
    quint32 glyph;
    qint64 x;
    qint64 y;
    auto operator<=>(const PlacedGlyph &) const = default;
};

QList<PlacedGlyph> glyphsOf(const QList<PageLayout::Piece> &pieces)
{
    QList<PlacedGlyph> glyphs;
    for (const PageLayout::Piece &piece : pieces) {
        const QList<quint32> indexes = piece.glyphs.glyphIndexes();
        const QList<QPointF> positions = piece.glyphs.positions();
        for (qsizetype g = 0; g < indexes.size(); ++g)
            if (!piece.glyphs.rawFont().pathForGlyph(indexes[g]).isEmpty())
                glyphs.append({int(piece.glyphs.rawFont().pixelSize()), indexes[g], std::llround(positions[g].x() * 64),
                           std::llround(positions[g].y() * 64)});
    }
    std::sort(glyphs.begin(), glyphs.end());
    return glyphs;
}

bool includes(const QList<PlacedGlyph> &all, const QList<PlacedGlyph> &some)
{
    return std::includes(all.cbegin(), all.cend(), some.cbegin(), some.cend());
}

} // namespace

// Hide mode draws every page from the page's own layout: each hidden word
// stands in its visible word's box, what stays in sight is drawn glyph for
// glyph where the visible page draws it, and revealing every word gives back
// the visible page exactly.
class TestHiddenPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void versesAreNumberedWordByWord();
    void hiddenPagesMatchTheVisibleOnes_data();
    void hiddenPagesMatchTheVisibleOnes();

private:
    ContentPack m_pack;
};

void TestHiddenPage::initTestCase()
{
    QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/AmiriQuran.ttf")) >= 0);
    QVERIFY(m_pack.load(QStringLiteral(TARVELO_TEST_DATA_DIR "/../../content")));
    QCOMPARE(m_pack.pageCount(), 126);
}

void TestHiddenPage::versesAreNumberedWordByWord()
{
    // Every word of every segment is a word of one of its verses, each verse
    // numbered 1, 2, 3… in reading order over segments and pages, and each
    // verse closed by exactly one mark.
    const VerseWords words(m_pack);
    QHash<QString, int> last;
    QHash<QString, int> marks;
    for (int n = 1; n <= m_pack.pageCount(); ++n)
        for (const Segment &segment : m_pack.page(n).segments) {
            const auto tokens = segment.text.split(QLatin1Char(' '));
            for (int i = 0; i < tokens.size(); ++i) {
                const auto word = words.at(n, segment.k, i);
                QVERIFY2(word, qPrintable(QStringLiteral("page %1 segment %2 word %3").arg(n).arg(segment.k).arg(i)));
                if (word->isVerseEnd()) {
                    ++marks[word->verse()];
                    QCOMPARE(last.value(word->verse()), words.wordCount(word->surah, word->ayah));
                } else {
                    QCOMPARE(word->word, last.value(word->verse()) + 1);
                    last[word->verse()] = word->word;
                }
            }
        }
    for (auto it = marks.cbegin(); it != marks.cend(); ++it)
        QCOMPARE(it.value(), 1);
    QCOMPARE(marks.size(), last.size());
    // Al-Mulk 67:1 has nine words, 55:1 one.
    QCOMPARE(words.wordCount(67, 1), 9);
    QCOMPARE(words.wordCount(55, 1), 1);
    QVERIFY(!words.at(3, 99, 0));
}

void TestHiddenPage::hiddenPagesMatchTheVisibleOnes_data()
{
    QTest::addColumn<HideLevel>("level");
    QTest::addColumn<bool>("allRevealed");
    for (const HideLevel level : {HideLevel::All, HideLevel::FirstWord, HideLevel::FirstLetter})
        for (const bool revealed : {false, true})
            QTest::addRow("%s, %s", qPrintable(nameOf(level)), revealed ? "all revealed" : "none revealed")
                << level << revealed;
}

void TestHiddenPage::hiddenPagesMatchTheVisibleOnes()
{
    QFETCH(HideLevel, level);
    QFETCH(bool, allRevealed);
    PageLayoutCache cache(m_pack);
    const VerseWords verseWords(m_pack);
    int textPages = 0;
    for (int n = 1; n <= m_pack.pageCount(); ++n) {
        const QString where = QStringLiteral("page %1").arg(n);
        const auto visible = cache.layout(n);
        const auto withWords = cache.layoutWithWords(n);
        QVERIFY(visible && withWords);
        // Laid out with its words, the page is the same page.
        const QList<PlacedGlyph> page = glyphsOf(visible->pieces());
        QCOMPARE(glyphsOf(withWords->pieces()), page);
        if (withWords->words().isEmpty())
            continue;
        ++textPages;

        // Each glyph of the text belongs to exactly one word and lies by it
        // (a final letter's tail, its marks and a pause mark over it reach
        // past the word's advance, never a whole em); no two words' boxes
        // overlap.
        const double reach = withWords->fontPixelSize();
        QList<PageLayout::Piece> allWords = withWords->pieces().mid(0, withWords->headPieceCount());
        for (const PageLayout::Word &word : withWords->words()) {
            allWords.append(word.pieces);
            for (const PageLayout::Piece &piece : word.pieces)
                for (qsizetype g = 0; g < piece.glyphs.glyphIndexes().size(); ++g) {
                    const double ink = piece.glyphs.rawFont()
                                           .boundingRect(piece.glyphs.glyphIndexes()[g])
                                           .translated(piece.glyphs.positions()[g])
                                           .center()
                                           .x();
                    QVERIFY2(ink >= word.box.left() - reach && ink <= word.box.right() + reach,
                             qPrintable(QStringLiteral("%1: a glyph of word %2 of segment %3 lies away from it")
                                            .arg(where).arg(word.index).arg(word.k)));
                }
            for (const PageLayout::Word &other : withWords->words())
                QVERIFY2(&other == &word || !other.box.intersects(word.box), qPrintable(where));
            QVERIFY2(includes(glyphsOf(word.pieces), glyphsOf(word.firstLetter)), qPrintable(where));
        }
        QCOMPARE(glyphsOf(allWords), page);

        const HiddenPage hidden = hidePage(*withWords, n, verseWords, level,
                                           [allRevealed](const WordRef &) { return allRevealed; });
        const QList<PlacedGlyph> drawn = glyphsOf(hidden.pieces);
        QVERIFY2(includes(page, drawn), qPrintable(where));
        for (const PageLayout::Piece &piece : hidden.pieces.mid(withWords->headPieceCount()))
            QCOMPARE(piece.colour, PageLayout::ink());
        if (allRevealed) {
            QCOMPARE(drawn, page);
            QVERIFY(hidden.hidden.isEmpty());
            continue;
        }

        // Every word is in sight or hidden in its own box, in reading order.
        qsizetype nextHidden = 0;
        for (const PageLayout::Word &word : withWords->words()) {
            const WordRef ref = *verseWords.at(n, word.k, word.index);
            const bool inSight = ref.isVerseEnd() || (level == HideLevel::FirstWord && ref.word == 1);
            const QList<PlacedGlyph> own = glyphsOf(word.pieces);
            if (inSight) {
                QVERIFY2(includes(drawn, own), qPrintable(where));
                continue;
            }
            QVERIFY2(nextHidden < hidden.hidden.size(), qPrintable(where));
            const HiddenPage::Spot &spot = hidden.hidden[nextHidden++];
            QCOMPARE(spot.ref, ref);
            QCOMPARE(spot.box, word.box);
            const QList<PlacedGlyph> shown = level == HideLevel::FirstLetter ? glyphsOf(word.firstLetter)
                                                                             : QList<PlacedGlyph>();
            for (const PlacedGlyph &glyph : own) {
                const bool isShown = std::binary_search(shown.cbegin(), shown.cend(), glyph);
                QCOMPARE(std::count(drawn.cbegin(), drawn.cend(), glyph) > 0, isShown);
            }
        }
        QCOMPARE(nextHidden, hidden.hidden.size());
    }
    // All but the contents, the guide and the last page.
    QCOMPARE(textPages, 123);
}

QTEST_MAIN(TestHiddenPage)
#include "tst_hiddenpage.moc"
