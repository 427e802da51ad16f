#include "shellharness.h"

#include "app/appshell.h"
#include "app/keys/readerkeys.h"
#include "comfort/readingcomfort.h"
#include "comfort/spread.h"
#include "comfort/verseview.h"
#include "content/contentpack.h"
#include "core/stagefit.h"
#include "reader/pagebook.h"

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

} // namespace

Q_DECLARE_METATYPE(QJsonValue)

class TestSpread : public QObject
{
    Q_OBJECT
private slots:
    void keysTurnByWindowShape_data();
    void keysTurnByWindowShape();
    void reciteOnBothPages();
    void theVerseViewShowsOnePage();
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

void TestSpread::theVerseViewShowsOnePage()
{
    ShellHarness h(shipped());
    readerOn(h, kLandscape, 3);
    QCOMPARE(h.app().stage().pages(), 2);
    h.app().comfort().verseView()->setOn(true);
    QCOMPARE(h.app().comfort().spread()->report(), QJsonValue(QJsonValue::Null));
    QCOMPARE(h.app().stage().pages(), 1);
    h.app().comfort().verseView()->setOn(false);
    QCOMPARE(h.app().comfort().spread()->report(), pair(3, 4));
    // Made narrower, the window shows one page again.
    h.app().stage().setWindowSize(kPortrait.width(), kPortrait.height());
    QCOMPARE(h.app().stage().pages(), 1);
    QCOMPARE(h.app().comfort().spread()->report(), QJsonValue(QJsonValue::Null));
}

QTEST_MAIN(TestSpread)
#include "tst_spread.moc"
