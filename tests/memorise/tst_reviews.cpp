/*
 * Grades verses by tapping the marks in hide mode, then checks the schedule both in memory and in
 * the JSON written to an in-memory store. A shell lives on one given day; time passes by starting
 * another shell on a later day with the same store. The tests cover the due dates each mark gives,
 * the list of verses to review, damaged entries, failed writes and the share of a surah known.
 */
#include "shellharness.h"

#include "app/appshell.h"
#include "memorise/memoriser.h"
#include "reader/pagebook.h"
#include "reader/readernavigation.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace tarvelo;

namespace {

using DueDays = QHash<QString, int>;
// Key of the memoriser's entry in the store; damaged data is set aside under this key with a
// suffix.
const QString kStore = QStringLiteral("memorise");
// A fixed day keeps the expected dates the same on every run. The hand-written entries further
// down use it as their last review.
const QDate kToday(2027, 1, 3);

// The day is part of the setup, so a test that needs a later date builds a second harness rather
// than moving this one on.
ShellHarness::Setup on(const QDate &today)
{
    ShellHarness::Setup setup;
    setup.contentRoot = QStringLiteral(TARVELO_TEST_DATA_DIR "/../../content");
    setup.today = today;
    return setup;
}

// Dereferences the cast directly, so the book must already hold the element under this name.
Memoriser &memoriserOf(ShellHarness &h)
{
    return *qobject_cast<Memoriser *>(h.book()->element(QStringLiteral("mcMemorise")));
}

// Into the reader on a page, in hide mode.
Memoriser &hiding(ShellHarness &h, int page)
{
    // The page is set before the mode is switched on, because hide mode needs a page with words to
    // hide.
    h.toReader();
    h.book()->showPage(page);
    h.shell().navigation().manageNP();
    Memoriser &memoriser = memoriserOf(h);
    memoriser.tap(QStringLiteral("btnMemorise"));
    return memoriser;
}

// With nothing saved yet, the missing file parses to a null document and the result is an empty
// object. Cases that expect no reviews rely on this.
QJsonObject reviewsIn(MemoryStoreBackend &store)
{
    return QJsonDocument::fromJson(store.files.value(kStore)).object().value(QStringLiteral("reviews")).toObject();
}

// A verse without an entry gives an empty string, which matches no ISO date, so a missing review
// fails the comparison.
QString dueOf(const QJsonObject &reviews, const QString &verse)
{
    return reviews.value(verse).toObject().value(QStringLiteral("due")).toString();
}

} // namespace

// What a memoriser knows and when to review it: the marks grade the verses
// revealed since the last one, each verse's schedule is saved in the store
// at once, and the next days' due list opens exactly the verses to review.
class TestReviews : public QObject
{
    Q_OBJECT

private slots:
    void marksGradeTheVersesRevealed_data();
    void marksGradeTheVersesRevealed();
    void theDueListOpensTheVersesToReview();
    void aStoreEntryThatCannotBeUsedIsKeptAside();
    void aFailedSaveKeepsTheMarksForTheNext();
    void theContentsTellTheShareKnown();
};

void TestReviews::marksGradeTheVersesRevealed_data()
{
    // Mostly names of controls; "backspace" and "off-on" are words of this test's own, turned into
    // direct calls in the loop that plays the taps.
    QTest::addColumn<QStringList>("taps");
    // Each verse's due date after the taps, in days from today; verses
    // left out have no review.
    QTest::addColumn<DueDays>("due");

    // FSRS's first intervals: knew 3 days, hesitated 1, forgot today.
    QTest::newRow("knew a verse") << QStringList{"hv55_1", "btnKnew"} << DueDays{{"55:1", 3}};
    // One revealed word is enough to have its verse graded: only the first of the two words of
    // 55:2 is shown here.
    QTest::newRow("hesitated over two") << QStringList{"hv55_1", "hw55_2_1", "btnHesitated"}
                                        << DueDays{{"55:1", 1}, {"55:2", 1}};
    // Due in 0 days still means a saved review, unlike a verse left out of the table.
    QTest::newRow("forgot: due again today") << QStringList{"hv55_3", "btnForgot"} << DueDays{{"55:3", 0}};
    // The last btnKnew finds nothing newly revealed. Were it to grade again, 55:2 would move from
    // today to a later day.
    QTest::newRow("a mark grades only what came after the last")
        << QStringList{"hv55_1", "btnKnew", "hv55_2", "btnForgot", "btnKnew"}
        << DueDays{{"55:1", 3}, {"55:2", 0}};
    // Learnt after the second mark of the day; the third changes nothing.
    QTest::newRow("knew it three times on one day")
        << QStringList{"hv55_1", "btnKnew", "off-on", "hv55_1", "btnKnew", "off-on", "hv55_1", "btnKnew"}
        << DueDays{{"55:1", 4}};
    QTest::newRow("nothing revealed, nothing marked") << QStringList{"btnKnew"} << DueDays{};
    // Backspace takes back the only word shown of verse 2 before the mark, which leaves verse 1
    // alone to be graded.
    QTest::newRow("a word hidden again is not graded")
        << QStringList{"hv55_1", "hw55_2_1", "backspace", "btnKnew"} << DueDays{{"55:1", 3}};
}

// Plays the taps and reads the store straight afterwards, with no save asked for, so a mark that
// was not written at once fails here.
void TestReviews::marksGradeTheVersesRevealed()
{
    QFETCH(QStringList, taps);
    QFETCH(DueDays, due);
    ShellHarness h(on(kToday));
    Memoriser &memoriser = hiding(h, 3);
    for (const QString &tap : taps) {
        if (tap == QLatin1String("backspace")) {
            memoriser.hideLast();
        } else if (tap == QLatin1String("off-on")) {
            // Switching off forgets the reveals, so the same verse can be revealed and marked a
            // second time on one day.
            memoriser.setOn(false);
            memoriser.setOn(true);
        } else {
            memoriser.tap(tap);
        }
    }
    const QJsonObject saved = reviewsIn(h.store());
    // Together with the loop below, the equal size shows that no verse beyond those expected was
    // saved. A value of 3 stands for 2027-01-06.
    QCOMPARE(saved.size(), due.size());
    for (auto it = due.cbegin(); it != due.cend(); ++it)
        QCOMPARE(dueOf(saved, it.key()), kToday.addDays(it.value()).toString(Qt::ISODate));
    QCOMPARE(memoriser.reviews().report(), saved);
    // Each row ends with a mark or had nothing to mark, so no reveal may still be waiting for a
    // grade.
    QVERIFY(!memoriser.canMark());
}

void TestReviews::theDueListOpensTheVersesToReview()
{
    auto store = std::make_shared<MemoryStoreBackend>();
    {
        // Verses 1 to 3 of Ar-Rahman and 10 of Al-Mulk known; 5 forgotten.
        ShellHarness h(on(kToday), store);
        Memoriser &memoriser = hiding(h, 3);
        // A mark takes in what was revealed since the one before: btnKnew grades verses 1 to 3,
        // btnForgot verse 5 alone. Verse 4 stays without a review.
        for (const char *tap : {"hv55_1", "hv55_2", "hv55_3", "btnKnew", "hv55_5", "btnForgot"})
            memoriser.tap(QString::fromLatin1(tap));
        // The mode is off while the book moves to the other surah and is switched on again on the
        // page that holds 67:10.
        memoriser.setOn(false);
        h.book()->showPage(memoriser.verseWords().pageOf(67, 10));
        memoriser.setOn(true);
        memoriser.revealVerse(67, 10);
        memoriser.tap(QStringLiteral("btnKnew"));
    }
    // Four days on the three known are a day overdue, the forgotten one four.
    ShellHarness h(on(kToday.addDays(4)), store);
    h.toReader();
    Memoriser &memoriser = memoriserOf(h);
    // Three verses and 67:10 fell due on day 3, and 55:5 on day 0; on day 4 all five are due.
    QCOMPARE(memoriser.dueCount(), 5);
    QCOMPARE(memoriser.report().value(QStringLiteral("due")).toInt(), 5);
    memoriser.tap(QStringLiteral("btnDue"));
    QVERIFY(memoriser.dueListOpen());
    const QVariantList items = memoriser.dueItems();
    // Five verses make three rows: 55:1 to 55:3 share one, while 55:5 stands apart beyond the
    // ungraded verse 4.
    QCOMPARE(items.size(), 3);
    // Puts a row into one string, surah, first and last verse, then days overdue, so that a single
    // comparison covers all four.
    const auto row = [&items](int i) {
        const QVariantMap item = items[i].toMap();
        return QStringLiteral("%1 %2-%3 %4")
            .arg(item.value("surah").toInt()).arg(item.value("from").toInt()).arg(item.value("to").toInt())
            .arg(item.value("overdue").toInt());
    };
    QCOMPARE(row(0), QStringLiteral("55 1-3 1"));
    QCOMPARE(row(1), QStringLiteral("55 5-5 4"));
    QCOMPARE(row(2), QStringLiteral("67 10-10 1"));

    // A row opens its page in hide mode, its verses hidden.
    memoriser.tap(QStringLiteral("dueItem2"));
    // Rows count from 0, so dueItem2 is the third, 67:10. Tapping it closes the list and switches
    // the mode on, which this run had not done.
    QVERIFY(!memoriser.dueListOpen());
    QVERIFY(memoriser.isOn());
    QCOMPARE(h.book()->page(), memoriser.verseWords().pageOf(67, 10));
    // The expected page above comes from the program's own lookup; this check separately places it
    // beyond page 3, where the rows of surah 55 begin.
    QVERIFY(h.book()->page() > 3);
    QVERIFY(memoriser.revealed().isEmpty());
    // One hidden word of the verse is enough. The underscore closing the prefix keeps it to verse
    // 10.
    bool verse10Hidden = false;
    for (const QVariant &word : memoriser.hiddenWords())
        verse10Hidden |= word.toMap().value("name").toString().startsWith(QLatin1String("hw67_10_"));
    QVERIFY(verse10Hidden);
    // Reviewed and known again, it leaves the list for weeks.
    memoriser.revealVerse(67, 10);
    memoriser.tap(QStringLiteral("btnKnew"));
    QCOMPARE(memoriser.dueCount(), 4);
    // Today is day 4 in this run, so the new date must lie after day 11, 2027-01-14. The first
    // interval was 3 days.
    QVERIFY(memoriser.reviews().review({67, 10})->due > kToday.addDays(4 + 7));
}

void TestReviews::aStoreEntryThatCannotBeUsedIsKeptAside()
{
    auto store = std::make_shared<MemoryStoreBackend>();
    // Only 55:1 can be used. The others each have one flaw: a due date that is no date, a negative
    // stability, a verse the surah does not have, a key without a verse, and an array in place of
    // an object.
    const QByteArray damaged = R"({"reviews": {
        "55:1": {"due": "2027-01-06", "last": "2027-01-03", "stability": 3.17, "difficulty": 5.3, "reviews": 1, "grade": "knew"},
        "55:2": {"due": "someday", "last": "2027-01-03", "stability": 3.17, "difficulty": 5.3, "reviews": 1, "grade": "knew"},
        "55:3": {"due": "2027-01-06", "last": "2027-01-03", "stability": -1, "difficulty": 5.3, "reviews": 1, "grade": "knew"},
        "55:999": {"due": "2027-01-06", "last": "2027-01-03", "stability": 3.17, "difficulty": 5.3, "reviews": 1, "grade": "knew"},
        "67": {"due": "2027-01-06", "last": "2027-01-03", "stability": 3.17, "difficulty": 5.3, "reviews": 1, "grade": "knew"},
        "67:2": [1, 2, 3]
    }, "level": "firstWord"})";
    // Put in before the harness is built, so that the shell finds it when it starts.
    store->files.insert(kStore, damaged);
    ShellHarness h(on(kToday), store);
    h.toReader();
    Memoriser &memoriser = memoriserOf(h);
    QCOMPARE(memoriser.reviews().report().keys(), QStringList{QStringLiteral("55:1")});
    // Bad reviews do not cost the reader the other settings in the same entry.
    QCOMPARE(memoriser.levelName(), QStringLiteral("firstWord"));
    // The copy set aside is the whole original, byte for byte, including the part that could be
    // used.
    QCOMPARE(store->files.value(kStore + QStringLiteral(".bad-reviews")), damaged);
    // The entry itself is rewritten with the usable review alone, without waiting for a mark.
    QCOMPARE(reviewsIn(*store).keys(), QStringList{QStringLiteral("55:1")});
}

void TestReviews::aFailedSaveKeepsTheMarksForTheNext()
{
    ShellHarness h(on(kToday));
    Memoriser &memoriser = hiding(h, 3);
    // Writes start failing only once hide mode is on, so the first mark is the save under test.
    h.store().failWrites = true;
    h.store().failWith = StoreFile::SaveResult::DiskFull;
    memoriser.tap(QStringLiteral("hv55_1"));
    memoriser.tap(QStringLiteral("btnKnew"));
    QVERIFY(reviewsIn(h.store()).isEmpty());
    // The grade stays in memory although the store has none of it.
    QVERIFY(memoriser.reviews().review({55, 1}));
    h.store().failWrites = false;
    memoriser.tap(QStringLiteral("hv55_2"));
    memoriser.tap(QStringLiteral("btnKnew"));
    // The later save writes every review held, not just the newest. The inner parentheses keep the
    // comma between the braces from splitting the macro's arguments.
    QCOMPARE(reviewsIn(h.store()).keys(), (QStringList{QStringLiteral("55:1"), QStringLiteral("55:2")}));
}

void TestReviews::theContentsTellTheShareKnown()
{
    // Ar-Rahman has 78 verses: 39 known is half; forgotten ones do not count.
    ShellHarness h(on(kToday));
    Memoriser &memoriser = hiding(h, 3);
    // Page 3 ends at verse 9, so this also reveals verses that are not on the open page.
    for (int ayah = 1; ayah <= 39; ++ayah)
        memoriser.revealVerse(55, ayah);
    // A hesitated verse counts as known: this mark alone gives the half.
    memoriser.tap(QStringLiteral("btnHesitated"));
    memoriser.revealVerse(55, 40);
    memoriser.tap(QStringLiteral("btnForgot"));
    const QVariantMap shares = memoriser.knownShares();
    // A surah without known verses has no entry, so surah 55 is the only one.
    QCOMPARE(shares.size(), 1);
    // 39 of 78 is 50. Were the forgotten verse 40 counted, 40 of 78 would give 51.
    QCOMPARE(shares.value(QStringLiteral("btn1")).toInt(), 50);
}

QTEST_MAIN(TestReviews)
#include "tst_reviews.moc"
