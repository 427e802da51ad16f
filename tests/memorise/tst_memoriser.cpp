/*
 * Plays scripts of key presses and control taps against a whole shell and checks which words hide
 * mode leaves revealed. A table row gives a start page, the steps and the expected end state;
 * run() carries out one step at a time, so each step acts on what the ones before it left. A
 * second test starts two shells in turn on one shared store to see what outlives a run.
 */
#include "shellharness.h"

#include "app/appshell.h"
#include "app/keys/readerkeys.h"
#include "memorise/memoriser.h"
#include "reader/pagebook.h"
#include "reader/readernavigation.h"

#include <QTest>

using namespace tarvelo;

namespace {

// The page and verse numbers in the cases below hold for this content, so a change to its page
// breaks means changing the tables as well.
ShellHarness::Setup shippedPack()
{
    ShellHarness::Setup setup;
    setup.contentRoot = QStringLiteral(TARVELO_TEST_DATA_DIR "/../../content");
    return setup;
}

// Looks the mode up by its element name in the book. The cast gives null for an object of another
// type, and callers use the result at once, so the name here must stay that of the Memoriser.
Memoriser *memoriserOf(ShellHarness &h)
{
    return qobject_cast<Memoriser *>(h.book()->element(QStringLiteral("mcMemorise")));
}

// One step of a case: "key NAME" (M, Space, Shift+Space, Enter, Backspace,
// Right), "tap NAME" on the mode's controls.
void run(ShellHarness &h, const QString &step)
{
    static const QHash<QString, std::pair<int, Qt::KeyboardModifiers>> keys{
        {QStringLiteral("M"), {Qt::Key_M, Qt::NoModifier}},
        {QStringLiteral("Space"), {Qt::Key_Space, Qt::NoModifier}},
        {QStringLiteral("Shift+Space"), {Qt::Key_Space, Qt::ShiftModifier}},
        {QStringLiteral("Enter"), {Qt::Key_Return, Qt::NoModifier}},
        {QStringLiteral("Backspace"), {Qt::Key_Backspace, Qt::NoModifier}},
        {QStringLiteral("Right"), {Qt::Key_Right, Qt::NoModifier}},
    };
    // All that follows the first space: "key Shift+Space" gives "Shift+Space", "tap hw55_3_2"
    // gives "hw55_3_2".
    const QString what = step.section(QLatin1Char(' '), 1);
    if (step.startsWith(QLatin1String("key "))) {
        // A failed check returns from run() only: the case is marked failed, but the caller still
        // goes on to the next step.
        QVERIFY2(keys.contains(what), qPrintable(step));
        h.app().keys().press(keys[what].first, keys[what].second);
    } else {
        memoriserOf(h)->tap(what);
    }
    h.advance(50);
}

} // namespace

// Hide mode as a reader meets it: switched by its tab or M, words revealed
// by tap, by key in reading order and a verse at a time, hidden again with
// Backspace; without it the keys keep their page meanings.
class TestMemoriser : public QObject
{
    Q_OBJECT

private slots:
    void revealAndHide_data();
    void revealAndHide();
    void theLevelIsKeptForTheNextRun();
};

void TestMemoriser::revealAndHide_data()
{
    // Rows must stream their values in the order and with the types of these columns. In the
    // steps, hw55_3_2 names word 2 of verse 55:3 and hv55_4 the end of verse 55:4.
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("pageAfter");
    QTest::addColumn<QStringList>("revealed");

    // Page 3 holds Ar-Rahman 55:1-9: verse 1 one word, 2, 3 and 4 two words.
    QTest::newRow("Space and Enter reveal in reading order")
        << 3 << QStringList{"key M", "key Space", "key Enter", "key Space"} << true << 3
        << QStringList{"55:1:1", "55:2:1", "55:2:2"};
    // The second Space leaves verse 2 half open; Shift+Space adds only 55:2:2 and does not run on
    // into verse 3.
    QTest::newRow("Shift+Space reveals the rest of the verse")
        << 3 << QStringList{"key M", "key Space", "key Space", "key Shift+Space"} << true << 3
        << QStringList{"55:1:1", "55:2:1", "55:2:2"};
    // The tap reveals a word out of order, and Space still starts from the first hidden word,
    // 55:1:1. Two Backspaces then take back both.
    QTest::newRow("Backspace hides the last revealed")
        << 3 << QStringList{"key M", "tap hw55_3_2", "key Space", "key Backspace", "key Backspace"} << true << 3
        << QStringList{};
    // The second tap on the verse's end adds nothing, so no word is listed twice.
    QTest::newRow("a tap on a word, a tap on a verse's end")
        << 3 << QStringList{"tap btnMemorise", "tap hw55_3_2", "tap hv55_4", "tap hv55_4"} << true << 3
        << QStringList{"55:3:2", "55:4:1", "55:4:2"};
    // Verse 1 is a single word and so already in sight: the first Space goes straight to 55:2:2,
    // the next to 55:3:2.
    QTest::newRow("first words stay in sight and are skipped")
        << 3 << QStringList{"key M", "tap btnHideLevel", "key Space", "key Space"} << true << 3
        << QStringList{"55:2:2", "55:3:2"};
    // After the turn Space takes the first hidden word of page 4, though page 3 still has hidden
    // ones.
    QTest::newRow("revealed words stay over a page turn")
        << 3 << QStringList{"key M", "key Space", "key Right", "key Space"} << true << 4
        << QStringList{"55:1:1", "55:10:1"};
    // The last Space comes with the mode off and turns the page, hence page 4.
    QTest::newRow("M again ends the mode and forgets the reveals")
        << 3 << QStringList{"key M", "key Space", "key M", "key Space"} << false << 4 << QStringList{};
    // The first tap comes before M. Of the others, verse 3 has no word 9, there is no verse 0, and
    // hw55_3 gives no word number.
    QTest::newRow("no word outside the verse, no reveal with the mode off")
        << 3 << QStringList{"tap hw55_3_2", "key M", "tap hw55_3_9", "tap hw55_0_1", "tap hw55_3"} << true << 3
        << QStringList{};
    QTest::newRow("the contents page has nothing to hide")
        << 1 << QStringList{"key M", "tap btnMemorise"} << false << 1 << QStringList{};
}

// Opens the page, plays the steps, then compares the end state. The closing loop turns a target
// such as hw55_3_2 into 55:3:2, by dropping two characters and swapping the underscores, to look
// it up among the revealed words.
void TestMemoriser::revealAndHide()
{
    QFETCH(int, page);
    QFETCH(QStringList, steps);
    QFETCH(bool, on);
    QFETCH(int, pageAfter);
    QFETCH(QStringList, revealed);

    ShellHarness h(shippedPack());
    h.toReader();
    h.book()->showPage(page);
    h.shell().navigation().manageNP();
    h.advance(600);
    for (const QString &step : steps)
        run(h, step);

    Memoriser &memoriser = *memoriserOf(h);
    QCOMPARE(memoriser.isOn(), on);
    QCOMPARE(h.book()->page(), pageAfter);
    QStringList actual;
    for (const WordRef &word : memoriser.revealed())
        actual.append(word.text());
    // Lists are compared in order, so a row must give its words in the sequence revealed() returns
    // them.
    QCOMPARE(actual, revealed);
    QCOMPARE(memoriser.report().value(QStringLiteral("revealed")).toVariant().toStringList(), revealed);
    // The page's tap targets are the words still hidden.
    for (const QVariant &spot : memoriser.hiddenWords())
        QVERIFY(!revealed.contains(spot.toMap().value(QStringLiteral("name")).toString().mid(2).replace('_', ':')));
}

void TestMemoriser::theLevelIsKeptForTheNextRun()
{
    // Held here so that the saved data outlives the first shell, which is destroyed at the end of
    // the inner block before the second one starts.
    auto store = std::make_shared<MemoryStoreBackend>();
    {
        ShellHarness h(shippedPack(), store);
        h.toReader();
        h.book()->showPage(3);
        memoriserOf(h)->tap(QStringLiteral("btnMemorise"));
        // Each tap moves one level on: the first reaches the first-word level, the second
        // firstLetter.
        memoriserOf(h)->tap(QStringLiteral("btnHideLevel"));
        memoriserOf(h)->tap(QStringLiteral("btnHideLevel"));
        QCOMPARE(memoriserOf(h)->levelName(), QStringLiteral("firstLetter"));
    }
    ShellHarness h(shippedPack(), store);
    h.toReader();
    // Nothing was tapped in this run, so the level can only have come from the store.
    QCOMPARE(memoriserOf(h)->levelName(), QStringLiteral("firstLetter"));
    // The mode itself starts off.
    QVERIFY(!memoriserOf(h)->isOn());
}

QTEST_MAIN(TestMemoriser)
#include "tst_memoriser.moc"
