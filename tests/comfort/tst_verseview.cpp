/*
 * Exercises the verse view, a list with one row for each segment of the text pages, through keys,
 * taps and its model roles, with nothing looked up in a drawn window. The tests put the reader on
 * a page, switch the list on and compare its rows with the content pack and the book. Place passes
 * both ways: the list opens at the book's page, and leaving it or reciting from it moves the book.
 * Size and shown lines are kept in the store, which one test hands to a second harness.
 */
#include "shellharness.h"

#include "app/appshell.h"
#include "app/keys/readerkeys.h"
#include "comfort/readingcomfort.h"
#include "comfort/verseview.h"
#include "core/themecolours.h"
#include "content/contentpack.h"
#include "core/constants.h"
#include "reader/pagebook.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace tarvelo;

namespace {

// The path is joined from adjacent literals at compile time, so TARVELO_TEST_DATA_DIR must be
// defined as a quoted string.
ShellHarness::Setup shipped()
{
    ShellHarness::Setup setup;
    setup.contentRoot = QStringLiteral(TARVELO_TEST_DATA_DIR "/../../content");
    return setup;
}

VerseView &versesOf(ShellHarness &h)
{
    return *h.app().comfort().verseView();
}

// The reader on a page, as Next and the keys leave it.
void readerOn(ShellHarness &h, int page)
{
    h.toReader();
    h.book()->showPage(page);
    h.shell().navigation().manageNP();
}

QString refOf(VerseView &verses, int row)
{
    return verses.data(verses.index(row), VerseView::RefRole).toString();
}

// Read through the model's data(), as a view reads it, so the role is tested along with the row's
// content.
int pageOf(VerseView &verses, int row)
{
    return verses.data(verses.index(row), VerseView::PageRole).toInt();
}

} // namespace

class TestVerseView : public QObject
{
    Q_OBJECT
private slots:
    void opensAtThePageReadAndLeavesAtTheVerseLeft();
    void rowsHoldEveryTextPageInOrder();
    void sizeKeys_data();
    void sizeKeys();
    void choicesAreKeptOverARestart();
    void aTapRecitesAndTheListFollowsTheVerseHeard();
    void theWheelScrollsTheListInsteadOfTurningPages();
};

void TestVerseView::opensAtThePageReadAndLeavesAtTheVerseLeft()
{
    ShellHarness h(shipped());
    readerOn(h, 45);
    VerseView &verses = versesOf(h);
    h.app().keys().press(Qt::Key_V, Qt::NoModifier);
    QVERIFY(verses.on());
    // The row opened at must be the first of page 45: it lies on that page and the row before it
    // on an earlier one. The test for row 0 keeps the check from asking for row -1.
    const int opened = verses.first();
    QCOMPARE(pageOf(verses, opened), 45);
    QVERIFY(opened == 0 || pageOf(verses, opened - 1) < 45);
    // The report gives only the part of the reference before its first space.
    QCOMPARE(verses.report().value(QStringLiteral("first")).toString(), refOf(verses, opened).section(QLatin1Char(' '), 0, 0));

    // Scrolled on to a verse three pages further, the page view opens there.
    int later = opened;
    // Counts on the pack having verses on page 48 or later, which is what ends the loop.
    while (pageOf(verses, later) < 48)
        ++later;
    // One row past the first of page 48, so the expected page is read from that row and not taken
    // to be 48.
    verses.setFirst(later + 1);
    h.app().keys().press(Qt::Key_V, Qt::NoModifier);
    QVERIFY(!verses.on());
    QCOMPARE(h.book()->page(), pageOf(verses, later + 1));
    QCOMPARE(h.shell().navigation().pageText(), QString::number(h.book()->page()));

    // Opened from the contents page, the list starts at the first verse.
    h.book()->showPage(1);
    verses.tap(QStringLiteral("btnVerseView"));
    QCOMPARE(verses.first(), 0);
    QCOMPARE(verses.report().value(QStringLiteral("first")).toString(), QStringLiteral("55:1"));
}

void TestVerseView::rowsHoldEveryTextPageInOrder()
{
    ShellHarness h(shipped());
    readerOn(h, 3);
    VerseView &verses = versesOf(h);
    verses.setOn(true);
    const ContentPack &pack = h.app().pack();
    // Counted from the pack independently of the model, so a segment left out or listed twice
    // shows as a wrong total.
    int segments = 0;
    for (int page = 1; page <= pack.pageCount(); ++page)
        if (pack.page(page).kind == QLatin1String("text"))
            segments += int(pack.page(page).segments.size());
    QCOMPARE(verses.rowCount(), segments);
    // Equal pages are allowed, since a page holds several rows. Only a step back to an earlier
    // page fails.
    for (int row = 1; row < verses.rowCount(); ++row)
        QVERIFY(pageOf(verses, row) >= pageOf(verses, row - 1));
    // Each row is named as its hotspot is on the page, and carries its text.
    QCOMPARE(verses.data(verses.index(0), VerseView::NameRole).toString(), QStringLiteral("Verses 1 and 2"));
    QCOMPARE(verses.data(verses.index(0), VerseView::TextRole).toString(), pack.page(3).segments.first().text);
    // The Arabic carries the tajweed colours of the paper shown.
    const auto arabic = [&verses](int row) { return verses.data(verses.index(row), VerseView::ArabicRole).toString(); };
    // Looks for a row that carries the colour instead of fixing one by number. The check after the
    // loop makes sure one was found before it is used as a row.
    int coloured = 0;
    while (coloured < verses.rowCount() && !arabic(coloured).contains(QStringLiteral("color:#395aa4")))
        ++coloured;
    QVERIFY(coloured < verses.rowCount());
    // Two taps lead to a paper where this colour is no longer used. The lambda asks the model
    // afresh each time, so the same row must now carry the new paper's colour for rule 3.
    h.app().comfort().tap(QStringLiteral("btnTheme"));
    h.app().comfort().tap(QStringLiteral("btnTheme"));
    QVERIFY(!arabic(coloured).contains(QStringLiteral("color:#395aa4")));
    QVERIFY(arabic(coloured).contains(h.app().colours().rule(3).name()));
    QCOMPARE(verses.data(verses.index(0), VerseView::MeaningRole).toString(),
             QStringLiteral("(1) The Most Merciful\n(2) Taught the Qur'an"));
}

void TestVerseView::sizeKeys_data()
{
    QTest::addColumn<bool>("inVerseView");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("after");

    // The table pins a step of 6 within 18 to 72: 36 goes to 42 or 30, 70 plus 6 would be 76 and
    // stops at 72, and 18 stays at 18. Ctrl 0 returns to 36 from any size, here 60.
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("ctrl plus") << true << 36 << int(Qt::Key_Plus) << ctrl << 42;
    // On many keyboards plus is typed with Shift, and its key without Shift gives equal. Both
    // forms must enlarge the text.
    QTest::newRow("ctrl shift plus") << true << 36 << int(Qt::Key_Plus) << int(Qt::ControlModifier | Qt::ShiftModifier) << 42;
    QTest::newRow("ctrl equal") << true << 36 << int(Qt::Key_Equal) << ctrl << 42;
    QTest::newRow("ctrl minus") << true << 36 << int(Qt::Key_Minus) << ctrl << 30;
    QTest::newRow("ctrl 0") << true << 60 << int(Qt::Key_0) << ctrl << 36;
    QTest::newRow("largest") << true << 72 << int(Qt::Key_Plus) << ctrl << 72;
    QTest::newRow("near the largest") << true << 70 << int(Qt::Key_Plus) << ctrl << 72;
    QTest::newRow("smallest") << true << 18 << int(Qt::Key_Minus) << ctrl << 18;
    QTest::newRow("pages keep their size") << false << 36 << int(Qt::Key_Plus) << ctrl << 36;
}

void TestVerseView::sizeKeys()
{
    QFETCH(bool, inVerseView);
    QFETCH(int, before);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, after);

    ShellHarness h(shipped());
    readerOn(h, 5);
    VerseView &verses = versesOf(h);
    // Set before the view is switched on, so the row with the view off also starts from a known
    // size. The page is checked at the end because a size key must not turn it.
    verses.setSize(before);
    verses.setOn(inVerseView);
    h.app().keys().press(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(verses.size(), after);
    QCOMPARE(h.book()->page(), 5);
}

void TestVerseView::choicesAreKeptOverARestart()
{
    // The store is shared and outlives the inner block. The first harness is destroyed there, so
    // the second can know the choices only from the store.
    auto store = std::make_shared<MemoryStoreBackend>();
    {
        ShellHarness h(shipped(), store);
        readerOn(h, 4);
        VerseView &verses = versesOf(h);
        QCOMPARE(verses.size(), VerseView::kDefaultSize);
        QVERIFY(!verses.meaning());
        verses.tap(QStringLiteral("btnVerseView"));
        verses.tap(QStringLiteral("btnVerseLarger"));
        verses.tap(QStringLiteral("btnVerseLarger"));
        verses.tap(QStringLiteral("btnVerseMeaning"));
        // Tapped twice to show that the button switches back: the report below must say false,
        // while the meaning, tapped once, is true. The size goes from 36 by two steps of 6 to 48.
        verses.tap(QStringLiteral("btnVerseTransliteration"));
        verses.tap(QStringLiteral("btnVerseTransliteration"));
    }
    ShellHarness again(shipped(), store);
    VerseView &verses = versesOf(again);
    QCOMPARE(verses.report(), (QJsonObject{{QStringLiteral("on"), true},
                                           {QStringLiteral("size"), 48},
                                           {QStringLiteral("meaning"), true},
                                           {QStringLiteral("transliteration"), false},
                                           {QStringLiteral("first"), QString()}}));
    // Back in the reader the list opens at the page reading left off on.
    again.toReader();
    // Pages 1 and 2 hold no verses, so from them the list opens at page 3. From page 4 it opens at
    // page 4.
    QCOMPARE(pageOf(verses, verses.first()), again.book()->page() < 3 ? 3 : again.book()->page());
}

void TestVerseView::aTapRecitesAndTheListFollowsTheVerseHeard()
{
    ShellHarness h(shipped());
    readerOn(h, 3);
    VerseView &verses = versesOf(h);
    verses.setOn(true);
    // -1 stands for no verse being recited.
    QCOMPARE(verses.current(), -1);
    // The last verse of page 3: the recitation goes on over the page.
    int last = 0;
    while (pageOf(verses, last + 1) == 3)
        ++last;
    verses.tapRow(last);
    h.advance(100);
    QCOMPARE(verses.current(), last);
    QCOMPARE(h.book()->highlightedSegment(), h.app().pack().page(3).segments.last().k);
    // The bound, 1500 steps of 40, makes a recitation that never leaves the page fail at the next
    // check instead of hanging the test.
    for (int step = 0; step < 1500 && h.book()->page() == 3; ++step)
        h.advance(40);
    QCOMPARE(h.book()->page(), 4);
    // The page can turn before its first verse is heard. Until then current may be the old row or
    // -1, and both count as not yet there.
    for (int step = 0; step < 500 && verses.current() <= last; ++step)
        h.advance(40);
    QCOMPARE(pageOf(verses, verses.current()), 4);
    QVERIFY(verses.on());
    // A tap on a row of another page takes the book there and recites it.
    const int far = verses.rowCount() - 1;
    verses.tapRow(far);
    h.advance(100);
    QCOMPARE(h.book()->page(), pageOf(verses, far));
    QCOMPARE(verses.current(), far);
}

void TestVerseView::theWheelScrollsTheListInsteadOfTurningPages()
{
    ShellHarness h(shipped());
    readerOn(h, 5);
    VerseView &verses = versesOf(h);
    verses.setOn(true);
    // False means the keys left the wheel alone, so it is free to scroll the list. With the view
    // off the same notch is taken and turns page 5 to 6.
    QVERIFY(!h.app().keys().wheel(-ReaderKeys::kNotch, 0));
    QCOMPARE(h.book()->page(), 5);
    verses.setOn(false);
    QVERIFY(h.app().keys().wheel(-ReaderKeys::kNotch, 0));
    QCOMPARE(h.book()->page(), 6);
}

QTEST_MAIN(TestVerseView)
#include "tst_verseview.moc"
