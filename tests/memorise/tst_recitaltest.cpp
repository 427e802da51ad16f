#include "shellharness.h"

#include "app/appshell.h"
#include "memorise/memoriser.h"
#include "memorise/recitaltest.h"
#include "reader/pagebook.h"
#include "reader/readernavigation.h"
#include "recitation/listeningcontroller.h"
#include "recitation/listeningsettings.h"
#include "recitation/recitationtrack.h"

#include <QTest>

using namespace tarvelo;

namespace {

ShellHarness::Setup shippedPack()
{
    ShellHarness::Setup setup;
    setup.contentRoot = QStringLiteral(TARVELO_TEST_DATA_DIR "/../../content");
    return setup;
}

QStringList revealedOf(const Memoriser &memoriser)
{
    QStringList words;
    for (const WordRef &word : memoriser.revealed())
        words.append(word.text());
    return words;
}

} // namespace

// "Test me" on virtual time: the silence before a hidden segment lasts the
// reciter's time for it (its cue frames at 24 a second), slowed with the
// listening speed and stretched by the factor; then the segment is revealed
// and recited on the page's own track.
class TestRecitalTest : public QObject
{
    Q_OBJECT

private slots:
    void theSilenceLastsTheRecitersTime_data();
    void theSilenceLastsTheRecitersTime();
    void theTestRunsOverThePageAndStops();
};

void TestRecitalTest::theSilenceLastsTheRecitersTime_data()
{
    QTest::addColumn<double>("speed");
    QTest::addColumn<int>("factor");
    QTest::addColumn<bool>("before");
    // Before the silence: the lead-in recited, in ms; and the silence.
    QTest::addColumn<double>("leadMs");
    QTest::addColumn<double>("silenceMs");
    QTest::addColumn<QStringList>("revealedAfter");

    // Page 3: segment 1 (55:1-2) runs frames 7-341, segment 2 (55:3-4) 349-504.
    const QStringList first{"55:1:1", "55:2:1", "55:2:2"};
    QTest::newRow("at 1x") << 1.0 << 100 << false << 0.0 << 334 * 1000.0 / 24 << first;
    QTest::newRow("at 0.75x") << 0.75 << 100 << false << 0.0 << 334 * 1000.0 / 18 << first;
    QTest::newRow("at 0.75x, twice the time") << 0.75 << 200 << false << 0.0 << 2 * 334 * 1000.0 / 18 << first;
    QTest::newRow("at 1x after the verse before")
        << 1.0 << 150 << true << 334 * 1000.0 / 24 << 1.5 * 155 * 1000.0 / 24
        << (first + QStringList{"55:3:1", "55:3:2", "55:4:1", "55:4:2"});
}

void TestRecitalTest::theSilenceLastsTheRecitersTime()
{
    QFETCH(double, speed);
    QFETCH(int, factor);
    QFETCH(bool, before);
    QFETCH(double, leadMs);
    QFETCH(double, silenceMs);
    QFETCH(QStringList, revealedAfter);

    ShellHarness h(shippedPack());
    h.toReader();
    h.book()->showPage(3);
    h.shell().navigation().manageNP();
    h.advance(600);
    h.app().listening().settings()->setSpeed(speed);
    Memoriser &memoriser = h.app().memoriser();
    RecitalTest &test = h.app().recitalTest();
    memoriser.tap(QStringLiteral("btnMemorise"));
    if (before)
        memoriser.revealSegment(1);
    const QStringList revealedBefore = revealedOf(memoriser);
    test.tap(QStringLiteral("btnTestMe"));
    test.tap(QStringLiteral("factor%1").arg(factor));
    if (before != test.playBefore())
        test.tap(QStringLiteral("testBefore"));
    test.tap(QStringLiteral("testStart"));
    QVERIFY(test.isRunning());
    QVERIFY(memoriser.report().value(QStringLiteral("testing")).toBool());

    RecitationTrack *track = h.app().listening().currentTrack();
    QVERIFY(track);
    if (before) {
        QVERIFY(track->isRunning());
        QCOMPARE(track->verse(), 1);
    }
    // Silent to within a frame of the end, still hidden.
    h.advance(leadMs + silenceMs - 60);
    QVERIFY(!track->isRunning());
    QCOMPARE(revealedOf(memoriser), revealedBefore);
    QVERIFY(h.app().listening().isReciting());
    // Then revealed and recited.
    h.advance(120);
    QCOMPARE(revealedOf(memoriser), revealedAfter);
    QVERIFY(track->isRunning());
    QCOMPARE(track->verse(), before ? 2 : 1);
}

void TestRecitalTest::theTestRunsOverThePageAndStops()
{
    ShellHarness h(shippedPack());
    h.toReader();
    h.book()->showPage(3);
    h.shell().navigation().manageNP();
    h.advance(600);
    Memoriser &memoriser = h.app().memoriser();
    RecitalTest &test = h.app().recitalTest();
    // Without hide mode there is nothing to test.
    QVERIFY(!test.start());
    memoriser.tap(QStringLiteral("btnMemorise"));
    const auto framesOf = [](const RecitationTrack *track, int k) {
        return (track->cues().cues[k - 1] - track->cues().starts[k - 1]) * 1000.0 / 24;
    };
    // Verses 1-7 revealed: the test runs over segments 6 and 7 (55:8, 55:9).
    for (int k = 1; k <= 5; ++k)
        memoriser.revealSegment(k);
    QVERIFY(test.start());
    RecitationTrack *track = h.app().listening().currentTrack();
    // Silence, segment 6, silence, segment 7.
    h.advance(2 * framesOf(track, 6) + 200);
    QVERIFY(revealedOf(memoriser).contains(QStringLiteral("55:8:1")));
    QVERIFY(!revealedOf(memoriser).contains(QStringLiteral("55:9:1")));
    QVERIFY(!track->isRunning());
    // Silence and segment 7, then frame by frame to the page turn.
    h.advance(2 * framesOf(track, 7) - 200);
    QCOMPARE(h.book()->page(), 3);
    for (int frame = 0; frame < 24 && h.book()->page() == 3; ++frame)
        h.advance(1000.0 / 24);
    // The chapter goes on over the page: so does the test, on page 4 as hide
    // mode hides it, silent first for its first segment (55:10), then
    // revealing it.
    QCOMPARE(h.book()->page(), 4);
    QVERIFY(test.isRunning());
    track = h.app().listening().currentTrack();
    QVERIFY(track && track->cues().page == 4);
    const qsizetype hiddenOnPage4 = memoriser.hiddenWords().size();
    QVERIFY(hiddenOnPage4 > 0);
    QVERIFY(!track->isRunning());
    h.advance(framesOf(track, 1) - 300);
    QCOMPARE(memoriser.hiddenWords().size(), hiddenOnPage4);
    QVERIFY(!revealedOf(memoriser).contains(QStringLiteral("55:10:1")));
    h.advance(400);
    QVERIFY(revealedOf(memoriser).contains(QStringLiteral("55:10:1")));
    QVERIFY(track->isRunning());
    test.stop();
    QVERIFY(!test.isRunning());

    // On the chapter's last page (12: 55:70-78) the test ends with it.
    h.book()->showPage(12);
    h.shell().navigation().manageNP();
    h.advance(600);
    for (int k = 1; k <= 6; ++k)
        memoriser.revealSegment(k);
    QVERIFY(test.start());
    track = h.app().listening().currentTrack();
    h.advance(2 * framesOf(track, 7) + 2 * framesOf(track, 8) + 400);
    QVERIFY(revealedOf(memoriser).contains(QStringLiteral("55:78:1")));
    QVERIFY(!test.isRunning());
    QVERIFY(!track->isRunning());
    QCOMPARE(h.book()->page(), 12);
    QVERIFY(memoriser.hiddenWords().isEmpty());

    // Started again and stopped in a silence: nothing more is revealed.
    memoriser.hideLast();
    QVERIFY(test.start());
    h.advance(100);
    test.stop();
    h.advance(60000);
    QVERIFY(!test.isRunning());
    QVERIFY(!h.app().listening().isReciting());
    QCOMPARE(memoriser.hiddenWords().size(), 1);
    QCOMPARE(h.book()->page(), 12);
    // The stop control ends a test as well.
    QVERIFY(test.start());
    h.advance(100);
    h.tap(QStringLiteral("btnPause"));
    QVERIFY(!test.isRunning());
}

QTEST_MAIN(TestRecitalTest)
#include "tst_recitaltest.moc"
