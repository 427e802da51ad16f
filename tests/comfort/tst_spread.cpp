#include "shellharness.h"

#include "app/appshell.h"
#include "app/keys/readerkeys.h"
#include "bookmarks/bookmarkcomponent.h"
#include "comfort/readingcomfort.h"
#include "comfort/spread.h"
#include "comfort/verseview.h"
#include "content/contentpack.h"
#include "core/stagefit.h"
#include "reader/pagebook.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace tarvelo;

namespace {

ShellHarness::Setup shipped()
{
    ShellHarness::Setup setup;
    setup.contentRoot = QStringLiteral(TARVELO_TEST_DATA_DIR "/../../content");
    return setup;
}

// The reader on a page in a window of a shape.
void readerOn(ShellHarness &h, QSize window, int page)
{
    h.app().stage().setWindowSize(window.width(), window.height());
    h.toReader();
    h.book()->showPage(page);
    h.shell().navigation().manageNP();
}

QJsonValue pair(int right, int left)
{
    return QJsonObject{{QStringLiteral("left"), left}, {QStringLiteral("right"), right}};
}

const QSize kPortrait(450, 800);
const QSize kLandscape(1600, 900);
// Wider than tall, but two pages would be too small to read.
const QSize kNarrowLandscape(600, 500);
constexpr int kWheel = -1; // a wheel notch towards the next page

BookmarkComponent &bookmarksOf(ShellHarness &h)
{
    return *qobject_cast<BookmarkComponent *>(h.book()->element(BookmarkComponent::NAME));
}

// A tap on a bookmark marker, and time for its turn to end.
void tapMarker(ShellHarness &h, const QString &marker)
{
    bookmarksOf(h).tap(marker);
    h.advance(500);
}

QJsonValue report(ShellHarness &h, const char *key)
{
    return h.app().stateReport().value(QLatin1String(key));
}

QJsonArray pages(std::initializer_list<int> numbers)
{
    QJsonArray list;
    for (int page : numbers)
        list.append(page);
    return list;
}

} // namespace

Q_DECLARE_METATYPE(QJsonValue)

class TestSpread : public QObject
{
    Q_OBJECT
private slots:
    void keysTurnByWindowShape_data();
    void keysTurnByWindowShape();
    void reciteOnBothPages();
    void bookmarksOnBothPages_data();
    void bookmarksOnBothPages();
    void besideMarkerFollowsTheList();
    void theVerseViewShowsNoPair();
};

void TestSpread::keysTurnByWindowShape_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::addColumn<QJsonValue>("spread");
    QTest::addColumn<int>("stagePages");

    const QJsonValue alone(QJsonValue::Null);
    const int next = Qt::Key_PageDown;
    const int prev = Qt::Key_PageUp;
    const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
    row("portrait, next") << kPortrait << 3 << next << 4 << alone << 1;
    row("portrait, previous") << kPortrait << 6 << prev << 5 << alone << 1;
    row("narrow landscape, next") << kNarrowLandscape << 3 << next << 4 << alone << 1;
    row("landscape, next from the right page") << kLandscape << 3 << next << 5 << pair(5, 6) << 2;
    row("landscape, next from the left page") << kLandscape << 4 << next << 5 << pair(5, 6) << 2;
    row("landscape, right arrow") << kLandscape << 5 << int(Qt::Key_Right) << 7 << pair(7, 8) << 2;
    row("landscape, wheel") << kLandscape << 3 << kWheel << 5 << pair(5, 6) << 2;
    row("landscape, previous") << kLandscape << 6 << prev << 3 << pair(3, 4) << 2;
    // The contents and the guide stand alone; so does the last page.
    row("landscape, previous to the guide") << kLandscape << 3 << prev << 2 << alone << 1;
    row("landscape, next from the guide") << kLandscape << 2 << next << 3 << pair(3, 4) << 2;
    row("landscape, next from the contents") << kLandscape << 1 << next << 2 << alone << 1;
    row("landscape, back from the last page") << kLandscape << 126 << prev << 125 << alone << 1;
    row("landscape, back from the last text page") << kLandscape << 125 << prev << 123 << pair(123, 124) << 2;
    row("landscape, end") << kLandscape << 5 << int(Qt::Key_End) << 126 << alone << 1;
}

void TestSpread::keysTurnByWindowShape()
{
    QFETCH(QSize, window);
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    QFETCH(QJsonValue, spread);
    QFETCH(int, stagePages);

    ShellHarness h(shipped());
    readerOn(h, window, from);
    if (key == kWheel)
        h.app().keys().wheel(-ReaderKeys::kNotch, 0);
    else
        h.app().keys().press(key, Qt::NoModifier);
    h.advance(0);
    QCOMPARE(h.book()->page(), to);
    QCOMPARE(h.app().comfort().spread()->report(), spread);
    QCOMPARE(h.app().stage().pages(), stagePages);
}

void TestSpread::reciteOnBothPages()
{
    ShellHarness h(shipped());
    readerOn(h, kLandscape, 3);
    Spread &spread = *h.app().comfort().spread();
    QCOMPARE(spread.other(), 4);
    QVERIFY(spread.inViewOnRight());
    // A verse of the left page: it becomes the page in view and is recited.
    const int k = h.app().pack().page(4).segments.first().k;
    spread.tapVerse(4, k);
    h.advance(100);
    QCOMPARE(h.book()->page(), 4);
    QCOMPARE(h.book()->highlightedSegment(), k);
    QCOMPARE(spread.other(), 3);
    QVERIFY(!spread.inViewOnRight());
    QCOMPARE(spread.report(), pair(3, 4));
    // A verse of a page that is not beside the one in view is no tap.
    spread.tapVerse(9, 1);
    QCOMPARE(h.book()->page(), 4);

    // From the right page's last verse the recitation goes on to the left
    // page, the pair staying, then on to the next pair.
    h.book()->showPage(3);
    h.shell().navigation().manageNP();
    h.book()->tap(QStringLiteral("btn%1").arg(h.app().pack().page(3).segments.last().k));
    for (int step = 0; step < 2000 && h.book()->page() == 3; ++step)
        h.advance(40);
    QCOMPARE(h.book()->page(), 4);
    QCOMPARE(spread.report(), pair(3, 4));
    QVERIFY(h.book()->highlightedSegment() > 0);
    for (int step = 0; step < 20000 && h.book()->page() == 4; ++step)
        h.advance(40);
    QCOMPARE(h.book()->page(), 5);
    QCOMPARE(spread.report(), pair(5, 6));
}

void TestSpread::bookmarksOnBothPages_data()
{
    QTest::addColumn<int>("inView");
    QTest::addColumn<bool>("besideKept");
    QTest::addColumn<QString>("tapped");
    QTest::addColumn<QJsonArray>("bookList");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("besideMarker");

    const QString own = QStringLiteral("mcBookMark");
    const QString beside = QStringLiteral("mcBesideBookMark");
    // Pages 3 (right) and 4 (left) are a pair; the page not in view is beside.
    QTest::newRow("right in view, left bookmarked from beside") << 3 << false << beside << pages({4}) << "gray" << "red";
    QTest::newRow("right in view, left's bookmark taken away") << 3 << true << beside << pages({}) << "gray" << "gray";
    QTest::newRow("left in view, right bookmarked from beside") << 4 << false << beside << pages({3}) << "gray" << "red";
    QTest::newRow("left in view, right's bookmark taken away") << 4 << true << beside << pages({}) << "gray" << "gray";
    // The page in view's own marker leaves the page beside as it was.
    QTest::newRow("right in view, its own marker") << 3 << true << own << pages({3, 4}) << "red" << "red";
    QTest::newRow("left in view, its own marker") << 4 << false << own << pages({4}) << "red" << "gray";
}

void TestSpread::bookmarksOnBothPages()
{
    QFETCH(int, inView);
    QFETCH(bool, besideKept);
    QFETCH(QString, tapped);
    QFETCH(QJsonArray, bookList);
    QFETCH(QString, marker);
    QFETCH(QString, besideMarker);

    ShellHarness h(shipped());
    const int besidePage = inView == 3 ? 4 : 3;
    // The page beside is bookmarked first, on its own in a narrow window.
    readerOn(h, kPortrait, besidePage);
    if (besideKept)
        tapMarker(h, QStringLiteral("mcBookMark"));
    h.app().stage().setWindowSize(kLandscape.width(), kLandscape.height());
    h.book()->showPage(inView);
    h.shell().navigation().manageNP();
    h.advance(500);
    QCOMPARE(bookmarksOf(h).besidePage(), besidePage);
    QCOMPARE(report(h, "besideMarker"), QJsonValue(besideKept ? "red" : "gray"));

    bookmarksOf(h).tap(tapped);
    // The marker tapped turns at once, not at the next turn of the page.
    QCOMPARE(report(h, tapped == QLatin1String("mcBookMark") ? "marker" : "besideMarker"), QJsonValue("transition"));
    h.advance(500);
    QCOMPARE(report(h, "bookList"), QJsonValue(bookList));
    QCOMPARE(report(h, "marker"), QJsonValue(marker));
    QCOMPARE(report(h, "besideMarker"), QJsonValue(besideMarker));
    const QJsonArray flags = report(h, "arrBookMe").toArray();
    for (int page : {3, 4})
        QCOMPARE(flags.at(page).toBool(), bookList.contains(page));
    // And so after a restart on the same store.
    ShellHarness again(shipped(), h.sharedStore());
    readerOn(again, kLandscape, inView);
    again.advance(500);
    QCOMPARE(report(again, "marker"), QJsonValue(marker));
    QCOMPARE(report(again, "besideMarker"), QJsonValue(besideMarker));
}

void TestSpread::besideMarkerFollowsTheList()
{
    ShellHarness h(shipped());
    readerOn(h, kLandscape, 3);
    tapMarker(h, QStringLiteral("mcBesideBookMark"));
    QCOMPARE(report(h, "besideMarker"), QJsonValue("red"));
    // A second tap while the first one's turn runs is let go.
    bookmarksOf(h).tap(QStringLiteral("mcBesideBookMark"));
    bookmarksOf(h).tap(QStringLiteral("mcBesideBookMark"));
    h.advance(500);
    QCOMPARE(report(h, "bookList"), QJsonValue(pages({})));
    tapMarker(h, QStringLiteral("mcBesideBookMark"));

    // Deleted from the list, the page beside shows it at once.
    bookmarksOf(h).tap(QStringLiteral("btnBookmarks"));
    QVERIFY(bookmarksOf(h).tapRow(QStringLiteral("btnDeleteBook"), 4));
    QCOMPARE(report(h, "besideMarker"), QJsonValue("transition"));
    h.advance(500);
    QCOMPARE(report(h, "besideMarker"), QJsonValue("gray"));
    QCOMPARE(report(h, "bookList"), QJsonValue(pages({})));

    // Within the pair the pages change sides: each marker shows its own page.
    tapMarker(h, QStringLiteral("mcBookMark"));
    const int k = h.app().pack().page(4).segments.first().k;
    h.app().comfort().spread()->tapVerse(4, k);
    h.advance(500);
    QCOMPARE(h.book()->page(), 4);
    QCOMPARE(bookmarksOf(h).besidePage(), 3);
    QCOMPARE(report(h, "marker"), QJsonValue("gray"));
    QCOMPARE(report(h, "besideMarker"), QJsonValue("red"));
    // One page shown: no marker beside.
    h.app().stage().setWindowSize(kPortrait.width(), kPortrait.height());
    QCOMPARE(report(h, "besideMarker"), QJsonValue(QJsonValue::Null));
}

void TestSpread::theVerseViewShowsNoPair()
{
    ShellHarness h(shipped());
    readerOn(h, kLandscape, 3);
    QCOMPARE(h.app().stage().pages(), 2);
    h.app().comfort().verseView()->setOn(true);
    QCOMPARE(h.app().comfort().spread()->report(), QJsonValue(QJsonValue::Null));
    // No pair is shown, but the verse view takes the width of both pages,
    // the reader's bars staying on the side of the page it was on.
    QCOMPARE(h.app().stage().pages(), 2);
    QCOMPARE(h.app().stage().inViewX(), 750.0);
    h.app().comfort().verseView()->setOn(false);
    QCOMPARE(h.app().comfort().spread()->report(), pair(3, 4));
    // Made narrower, the window shows one page again.
    h.app().stage().setWindowSize(kPortrait.width(), kPortrait.height());
    QCOMPARE(h.app().stage().pages(), 1);
    QCOMPARE(h.app().comfort().spread()->report(), QJsonValue(QJsonValue::Null));
}

QTEST_MAIN(TestSpread)
#include "tst_spread.moc"
