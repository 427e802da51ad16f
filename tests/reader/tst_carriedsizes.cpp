#include "content/contentpack.h"
#include "platform/trace.h"
#include "reader/pagelayout.h"
#include "reader/pagelayoutcache.h"
#include "reader/textsize.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvelo;

namespace {

// The small pack of the tests: page 2 opens chapter 55, pages 3 and 4 are
// chapter 73, page 5 is chapter 67; pages 1 and 6 carry no text.
const QString kFixtureBook = QStringLiteral(TARVELO_TEST_DATA "/pack/pack/book.json");

QList<PageContent> fixturePages()
{
    QList<PageContent> pages;
    for (const int surah : {0, 55, 73, 73, 67, 0}) {
        PageContent page;
        page.page = int(pages.size()) + 1;
        page.surah = surah;
        pages.append(page);
    }
    return pages;
}

QByteArray sizesFile(QSizeF area, const QByteArray &chapters)
{
    return QStringLiteral("{\"area\": {\"width\": %1, \"height\": %2}, "
                          "\"range\": {\"min\": 40, \"max\": 64, \"step\": 2, \"lastResort\": 16}, "
                          "\"chapters\": [")
               .arg(area.width())
               .arg(area.height())
               .toUtf8()
        + chapters + "]}";
}

// The trial search's sizes of pages first…last, as the reader found them
// before the pack carried any.
QList<int> trialSizes(const ContentPack &pack, const PageGeometry &geometry, int first, int last)
{
    return chapterTextSizes(last - first + 1, geometry.sizes, [&](int index, int px) {
        return PageLayout::fits(pack.page(first + index), geometry, px);
    });
}

} // namespace

// The text sizes the pack carries, read against its book, and the reader's
// use of them: a page is set in its carried size when it fits there, and its
// chapter sized by trial layouts, told in the trace, when it does not.
class TestCarriedSizes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void parse_data();
    void parse();
    void aPageIsSetInTheSizeItCarries();
    void aSizeThatDoesNotFitFallsBackToTrialLayouts();
    void withoutSizesForItsAreaTheReaderTriesSizes_data();
    void withoutSizesForItsAreaTheReaderTriesSizes();

private:
    QTemporaryDir m_dir;
    // Writes the fixture pack with the text sizes file given (none if empty)
    // and loads it.
    bool loadWith(ContentPack &pack, const QByteArray &sizes);
};

void TestCarriedSizes::initTestCase()
{
    QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/AmiriQuran.ttf")) >= 0);
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("pack")));
    QVERIFY(QFile::copy(kFixtureBook, m_dir.filePath(QStringLiteral("pack/book.json"))));
}

bool TestCarriedSizes::loadWith(ContentPack &pack, const QByteArray &sizes)
{
    QFile file(m_dir.filePath(QStringLiteral("pack/textsizes.json")));
    if (sizes.isEmpty())
        file.remove();
    else if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(sizes) != sizes.size())
        return false;
    file.close();
    return pack.load(m_dir.path());
}

void TestCarriedSizes::parse_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QList<int>>("carried"); // the size of pages 1…6, 0 for none
    QTest::addColumn<QString>("error");

    const QSizeF area(666, 906);
    QTest::newRow("every chapter") << sizesFile(area, R"({"surah": 55, "firstPage": 2, "sizes": [52]},
        {"surah": 73, "firstPage": 3, "sizes": [58, 56]}, {"surah": 67, "firstPage": 5, "sizes": [54]})")
                                   << QList<int>{0, 52, 58, 56, 54, 0} << QString();
    QTest::newRow("a size below the minimum, down to the last resort")
        << sizesFile(area, R"({"surah": 67, "firstPage": 5, "sizes": [17]})") << QList<int>{0, 0, 0, 0, 17, 0}
        << QString();
    QTest::newRow("not a JSON object") << QByteArray("[52, 58]") << QList<int>(6, 0)
                                       << QStringLiteral("no area and range");
    QTest::newRow("no range") << QByteArray(R"({"area": {"width": 666, "height": 906}, "chapters": []})")
                              << QList<int>(6, 0) << QStringLiteral("no area and range");
    QTest::newRow("a range upside down")
        << QByteArray(R"({"area": {"width": 666, "height": 906},
                          "range": {"min": 64, "max": 40, "step": 2, "lastResort": 16}, "chapters": []})")
        << QList<int>(6, 0) << QStringLiteral("no area and range");
    QTest::newRow("an entry that starts inside its chapter")
        << sizesFile(area, R"({"surah": 73, "firstPage": 4, "sizes": [56]}, {"surah": 67, "firstPage": 5, "sizes": [54]})")
        << QList<int>{0, 0, 0, 0, 54, 0} << QStringLiteral("chapter 73 from page 4 is left out: it does not cover");
    QTest::newRow("an entry short of its chapter's pages")
        << sizesFile(area, R"({"surah": 73, "firstPage": 3, "sizes": [58]})") << QList<int>(6, 0)
        << QStringLiteral("chapter 73 from page 3 is left out: it does not cover");
    QTest::newRow("an entry for another chapter's pages")
        << sizesFile(area, R"({"surah": 18, "firstPage": 2, "sizes": [52]})") << QList<int>(6, 0)
        << QStringLiteral("chapter 18 from page 2 is left out");
    QTest::newRow("an entry past the book's end")
        << sizesFile(area, R"({"surah": 67, "firstPage": 9, "sizes": [52]})") << QList<int>(6, 0)
        << QStringLiteral("chapter 67 from page 0 is left out");
    QTest::newRow("a size above the maximum")
        << sizesFile(area, R"({"surah": 73, "firstPage": 3, "sizes": [58, 66]})") << QList<int>(6, 0)
        << QStringLiteral("a size outside 16…64");
    QTest::newRow("a size below the last resort")
        << sizesFile(area, R"({"surah": 67, "firstPage": 5, "sizes": [8]})") << QList<int>(6, 0)
        << QStringLiteral("a size outside 16…64");
    QTest::newRow("a size that is not a whole number")
        << sizesFile(area, R"({"surah": 73, "firstPage": 3, "sizes": [58, "56"]}, {"surah": 55, "firstPage": 2, "sizes": [52.5]})")
        << QList<int>(6, 0) << QStringLiteral("a size outside 16…64");
}

void TestCarriedSizes::parse()
{
    QFETCH(QByteArray, json);
    QFETCH(QList<int>, carried);
    QFETCH(QString, error);
    QStringList errors;
    const CarriedTextSizes sizes = CarriedTextSizes::parse(json, fixturePages(), &errors);
    QList<int> got;
    for (int page = 1; page <= 6; ++page)
        got.append(sizes.of(page));
    QCOMPARE(got, carried);
    if (error.isEmpty())
        QCOMPARE(errors, QStringList());
    else
        QVERIFY2(!errors.isEmpty() && errors.first().contains(error), qPrintable(errors.join(QLatin1Char('\n'))));
}

void TestCarriedSizes::aPageIsSetInTheSizeItCarries()
{
    // Sizes smaller than the trial search's, which every page fits: the
    // reader takes them as they are and tries none.
    ContentPack pack;
    QVERIFY(loadWith(pack, sizesFile(QSizeF(666, 906), R"({"surah": 55, "firstPage": 2, "sizes": [44]},
        {"surah": 73, "firstPage": 3, "sizes": [42, 40]})")));
    DebugTrace trace;
    PageLayoutCache cache(pack, PageGeometry{}, &trace);
    QCOMPARE(trialSizes(pack, cache.geometry(), 3, 4), (QList<int>{64, 64}));
    QCOMPARE(cache.layout(2)->fontPixelSize(), 44);
    QCOMPARE(cache.layout(4)->fontPixelSize(), 40);
    QCOMPARE(cache.layout(3)->fontPixelSize(), 42);
    QCOMPARE(cache.layoutWithWords(3)->fontPixelSize(), 42);
    QCOMPARE(trace.lines(), QStringList());
}

void TestCarriedSizes::aSizeThatDoesNotFitFallsBackToTrialLayouts()
{
    // A text area so low that chapter 73's pages fit only small sizes, and a
    // pack that carries the largest for them, as one sized with a font that
    // sets the text narrower would.
    PageGeometry geometry;
    geometry.area = QSizeF(666, 330);
    ContentPack pack;
    QVERIFY(loadWith(pack, sizesFile(geometry.area, R"({"surah": 55, "firstPage": 2, "sizes": [40]},
        {"surah": 73, "firstPage": 3, "sizes": [64, 64]})")));
    const QList<int> trial = trialSizes(pack, geometry, 3, 4);
    QVERIFY2(trial.first() < 64 && !PageLayout::fits(pack.page(3), geometry, 64), "the fixture fits the carried size");
    DebugTrace trace;
    PageLayoutCache cache(pack, geometry, &trace);
    QCOMPARE(cache.layout(2)->fontPixelSize(), 40);
    // The chapter's last page fits the carried size; its first does not,
    // and the chapter is sized afresh, its last page laid out again.
    QCOMPARE(cache.layout(4)->fontPixelSize(), 64);
    QCOMPARE(cache.layout(3)->fontPixelSize(), trial[0]);
    QVERIFY(cache.layout(3)->textBottom() <= geometry.area.height());
    QCOMPARE(cache.layout(4)->fontPixelSize(), trial[1]);
    QCOMPARE(cache.layoutWithWords(4)->fontPixelSize(), trial[1]);
    // A page of another chapter, laid out in the size it carries, keeps it.
    QCOMPARE(cache.layout(2)->fontPixelSize(), 40);
    QCOMPARE(trace.lines().size(), 1);
    QVERIFY2(trace.lines().first().contains(QStringLiteral("page 3 does not fit the pack's text size 64"))
                 && trace.lines().first().contains(QStringLiteral("pages 3 to 4, is sized by trial layouts")),
             qPrintable(trace.lines().first()));
}

void TestCarriedSizes::withoutSizesForItsAreaTheReaderTriesSizes_data()
{
    QTest::addColumn<QByteArray>("sizes");
    QTest::newRow("no sizes file") << QByteArray();
    QTest::newRow("sizes for another text area")
        << sizesFile(QSizeF(666, 800), R"({"surah": 73, "firstPage": 3, "sizes": [42, 40]})");
    QTest::newRow("the chapter left out") << sizesFile(QSizeF(666, 906), R"({"surah": 73, "firstPage": 3, "sizes": [42]})");
}

void TestCarriedSizes::withoutSizesForItsAreaTheReaderTriesSizes()
{
    QFETCH(QByteArray, sizes);
    ContentPack pack;
    QVERIFY(loadWith(pack, sizes));
    DebugTrace trace;
    PageLayoutCache cache(pack, PageGeometry{}, &trace);
    const QList<int> trial = trialSizes(pack, cache.geometry(), 3, 4);
    QCOMPARE(cache.layout(4)->fontPixelSize(), trial[1]);
    QCOMPARE(cache.layout(3)->fontPixelSize(), trial[0]);
    QCOMPARE(cache.layout(1)->fontPixelSize(), 0); // the contents page has no text
    QCOMPARE(trace.lines().size(), 1);
    QVERIFY2(trace.lines().first().contains(QStringLiteral("carries no text size for page 4")),
             qPrintable(trace.lines().first()));
}

QTEST_MAIN(TestCarriedSizes)
#include "tst_carriedsizes.moc"
