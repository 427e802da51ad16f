/*
 * Checks notes at two levels. The first tests drive a NoteBook over a store in memory: they write
 * notes, open a second book on the same store and compare what it reads, give it stored data it
 * has to refuse, and make a save fail. The last two run the app through ShellHarness, write notes
 * by way of the verse sheet or the app's own note book, and follow them to the page markers and
 * the notes list. In the first group the clock is a plain field of the fixture, so time stamps can
 * be compared exactly.
 */
#include "readertesting.h"

#include "app/appshell.h"
#include "app/application.h"
#include "app/keys/readerkeys.h"
#include "bookmarks/booklistwindow.h"
#include "bookmarks/bookmarkcomponent.h"
#include "core/settingsstore.h"
#include "memorystorebackend.h"
#include "notes/notebook.h"
#include "notes/noteslist.h"
#include "platform/trace.h"
#include "reader/pagebook.h"
#include "versesheet/sheetnote.h"
#include "versesheet/versesheet.h"

#include <QJsonDocument>
#include <QTest>

using namespace tarvelo;

namespace {

const QDateTime kMorning = QDateTime(QDate(2027, 1, 2), QTime(8, 30), Qt::UTC);

// A note book over a store in memory, as another run would open it again.
struct Book
{
    // The parameter hides the member of the same name and is empty once moved from, so the stores
    // have to be built on this->backend. Both callbacks hold this: a Book must stay where it was
    // made, as a copy's note book would go on using the first one's stores and clock.
    explicit Book(std::shared_ptr<MemoryStoreBackend> backend = std::make_shared<MemoryStoreBackend>())
        : backend(std::move(backend))
        , stores(*this->backend, trace)
        , notes([this] { return stores.open(NoteBook::STORE); }, [this] { return now; })
    {
    }
    // Shared, so a test can keep the files after this Book is gone and hand them to the next. It
    // stands before stores because members are built in the order they are declared.
    std::shared_ptr<MemoryStoreBackend> backend;
    DebugTrace trace;
    SettingsStores stores;
    // Read through the callback when the note book asks for the time, so setting it changes the
    // stamp of later writes.
    QDateTime now = kMorning;
    NoteBook notes;
};

QByteArray storedNotes(const QJsonObject &notes)
{
    return QJsonDocument(QJsonObject{{NoteBook::KEY, notes}}).toJson(QJsonDocument::Compact);
}

// Both parts are JSON values rather than strings, so that a row can put in a wrong type, such as
// the number 7 for the text.
QJsonObject note(const QJsonValue &text, const QJsonValue &updated = QStringLiteral("2026-12-01T10:00:00Z"))
{
    return QJsonObject{{QStringLiteral("text"), text}, {QStringLiteral("updated"), updated}};
}

} // namespace

class TestNotes : public QObject
{
    Q_OBJECT

private slots:
    void notesOutliveTheRun();
    void storedNotesTheAppCannotUseAreKeptAside_data();
    void storedNotesTheAppCannotUseAreKeptAside();
    void aFailedSaveKeepsTheNoteForTheNext();
    void theSheetWritesANoteOnEachOfItsVerses();
    void theMarkerAndTheListFollowTheNotes();
};

void TestNotes::notesOutliveTheRun()
{
    auto backend = std::make_shared<MemoryStoreBackend>();
    // Right-to-left text, Devanagari, a character beyond 16 bits and a line break, all to be read
    // back unchanged.
    const QString any = QStringLiteral("رحمٰن — मेहरबान — merciful 🌙\nsecond line");
    {
        // The block ends this Book before the next is made, so what the second one reads can have
        // come from the backend alone.
        Book b(backend);
        QVERIFY(b.notes.write(QStringLiteral("55:1"), any));
        // A minute on, 8:31, so the two notes that stay have different stamps and a mix-up between
        // them would show.
        b.now = kMorning.addSecs(60);
        QVERIFY(b.notes.write(QStringLiteral("18:10"), QString(NoteBook::kMaxLength + 50, QLatin1Char('x'))));
        QVERIFY(b.notes.write(QStringLiteral("36:1"), QStringLiteral("gone soon")));
        // A blank text takes the note away.
        QVERIFY(b.notes.write(QStringLiteral("36:1"), QStringLiteral("  \n ")));
        // Refused with false; the references compared below show that nothing was stored for it.
        QVERIFY(!b.notes.write(QStringLiteral("not a verse"), QStringLiteral("x")));
    }
    Book again(backend);
    // 55:1 was written first and still comes second: the order does not follow the writing.
    QCOMPARE(again.notes.refs(), (QStringList{QStringLiteral("18:10"), QStringLiteral("55:1")}));
    QCOMPARE(again.notes.note(QStringLiteral("55:1"))->text, any);
    QCOMPARE(again.notes.note(QStringLiteral("55:1"))->updated, kMorning);
    // Cut to the longest a note may be.
    QCOMPARE(again.notes.note(QStringLiteral("18:10"))->text.size(), NoteBook::kMaxLength);
    QCOMPARE(again.notes.note(QStringLiteral("18:10"))->updated, kMorning.addSecs(60));
    QVERIFY(!again.notes.has(QStringLiteral("36:1")));
}

void TestNotes::storedNotesTheAppCannotUseAreKeptAside_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("read");
    QTest::addColumn<bool>("keptAside");

    // Part of each row built by with(), so those rows also show that an unusable note does not
    // cost the usable one beside it.
    const QJsonObject good{{QStringLiteral("18:10"), note(QStringLiteral("kept"))}};
    const auto with = [&good](const char *key, const QJsonValue &value) {
        QJsonObject notes = good;
        notes.insert(QLatin1String(key), value);
        return storedNotes(notes);
    };
    const QStringList kept{QStringLiteral("18:10")};
    QTest::newRow("good") << storedNotes(good) << kept << false;
    QTest::newRow("none yet") << QByteArray("{}") << QStringList() << false;
    // Here the value under the key has the wrong type itself, so there is no single note to save
    // from it and the list is empty.
    QTest::newRow("notes not an object") << QByteArray(R"({"notes":[1,2]})") << QStringList() << true;
    QTest::newRow("a note a text") << with("55:1", QStringLiteral("plain")) << kept << true;
    QTest::newRow("text a number") << with("55:1", note(7)) << kept << true;
    QTest::newRow("no date") << with("55:1", QJsonObject{{QStringLiteral("text"), QStringLiteral("x")}}) << kept << true;
    QTest::newRow("a date that is none") << with("55:1", note(QStringLiteral("x"), QStringLiteral("yesterday"))) << kept << true;
    QTest::newRow("chapter 0") << with("0:1", note(QStringLiteral("x"))) << kept << true;
    QTest::newRow("chapter past the last") << with("115:1", note(QStringLiteral("x"))) << kept << true;
    QTest::newRow("not a reference") << with("18:x", note(QStringLiteral("x"))) << kept << true;
    // write() cuts a long text and succeeds, but a long text found in the store is not read at
    // all; one character past the limit is enough.
    QTest::newRow("too long") << with("55:1", note(QString(NoteBook::kMaxLength + 1, QLatin1Char('x')))) << kept << true;
}

void TestNotes::storedNotesTheAppCannotUseAreKeptAside()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, read);
    QFETCH(bool, keptAside);
    auto backend = std::make_shared<MemoryStoreBackend>();
    // Put in place before the Book exists, so the note book meets it as data left by an earlier
    // run.
    backend->files.insert(NoteBook::STORE, stored);
    Book b(backend);
    QCOMPARE(b.notes.refs(), read);
    const QString aside = NoteBook::STORE + QStringLiteral(".bad-notes");
    QCOMPARE(backend->files.contains(aside), keptAside);
    // The copy is the stored file byte for byte, usable notes included, not just the entries that
    // were left out.
    if (keptAside)
        QCOMPARE(backend->files.value(aside), stored);
}

void TestNotes::aFailedSaveKeepsTheNoteForTheNext()
{
    auto backend = std::make_shared<MemoryStoreBackend>();
    Book b(backend);
    QVERIFY(b.notes.write(QStringLiteral("55:1"), QStringLiteral("first")));
    // The file as the first write left it, to prove that the failed one changed no byte.
    const QByteArray before = backend->files.value(NoteBook::STORE);
    backend->failWrites = true;
    backend->failWith = StoreFile::SaveResult::DiskFull;
    QVERIFY(!b.notes.write(QStringLiteral("55:2"), QStringLiteral("second")));
    QCOMPARE(backend->files.value(NoteBook::STORE), before);
    // A false from write() means not saved, not forgotten: the note is still held in memory.
    QVERIFY(b.notes.has(QStringLiteral("55:2")));
    backend->failWrites = false;
    QVERIFY(b.notes.write(QStringLiteral("55:3"), QStringLiteral("third")));
    Book again(backend);
    // Three and not two: the save made for 55:3 also carried 55:2, left over from the failed
    // write.
    QCOMPARE(again.notes.refs().size(), 3);
}

void TestNotes::theSheetWritesANoteOnEachOfItsVerses()
{
    ShellHarness h(shippedPack());
    h.toReader();
    h.book()->showLabel(QStringLiteral("rahman"));
    auto *sheet = qobject_cast<VerseSheet *>(h.book()->element(VerseSheet::NAME));
    // Ar-Rahman's first segment holds its first two verses.
    sheet->open(1);
    SheetNote &note = *sheet->note();
    QCOMPARE(note.verses(), (QStringList{QStringLiteral("55:1"), QStringLiteral("55:2")}));
    QCOMPARE(note.verse(), QStringLiteral("55:1"));
    // tap() answers false for a button that cannot be used at the moment; there is nothing to save
    // until the editor is open.
    QVERIFY(!sheet->tap(QStringLiteral("btnSaveNote")));
    QVERIFY(sheet->tap(QStringLiteral("btnNote")));
    QVERIFY(note.editing());
    note.setDraft(QStringLiteral("The Most Merciful taught"));
    QVERIFY(sheet->tap(QStringLiteral("btnSaveNote")));
    QVERIFY(!note.editing());
    QCOMPARE(note.text(), QStringLiteral("The Most Merciful taught"));
    QVERIFY(!note.updated().isEmpty());
    // The other verse has a note of its own.
    QVERIFY(sheet->tap(QStringLiteral("btnNoteVerse2")));
    // Choosing a verse switches the note shown, and 55:2 has none yet.
    QCOMPARE(note.verse(), QStringLiteral("55:2"));
    QCOMPARE(note.text(), QString());
    QVERIFY(!sheet->tap(QStringLiteral("btnNoteVerse3")));
    // Editing starts from the note as it is; saving it empty takes it away.
    sheet->tap(QStringLiteral("btnNoteVerse1"));
    sheet->tap(QStringLiteral("btnNote"));
    QCOMPARE(note.draft(), QStringLiteral("The Most Merciful taught"));
    // The draft is cut as it is set, here by five characters, so its length is within the limit
    // before anything is saved.
    note.setDraft(QString(NoteBook::kMaxLength + 5, QLatin1Char('y')));
    QCOMPARE(note.draft().size(), NoteBook::kMaxLength);
    note.setDraft(QString());
    sheet->tap(QStringLiteral("btnSaveNote"));
    QVERIFY(!h.app().notes().has(QStringLiteral("55:1")));
}

void TestNotes::theMarkerAndTheListFollowTheNotes()
{
    ShellHarness h(shippedPack());
    h.toReader();
    NoteBook &notes = h.app().notes();
    notes.write(QStringLiteral("18:10"), QStringLiteral("the cave"));
    notes.write(QStringLiteral("55:3"), QStringLiteral("created man"));
    h.book()->showLabel(QStringLiteral("rahman"));
    auto *list = qobject_cast<NotesList *>(h.book()->element(NotesList::NAME));
    // 55:3 is whole in the page's second segment.
    QCOMPARE(list->markedSegments(), QList<int>{2});
    // Written while the page is open: its marker has to appear without the page being shown again.
    // The note on 18:10 adds none, as that verse is on another page.
    notes.write(QStringLiteral("55:1"), QStringLiteral("merciful"));
    QCOMPARE(list->markedSegments(), (QList<int>{1, 2}));

    // The bookmark list leads on to the notes list, rows in the Quran's order.
    auto *bookmarks = qobject_cast<BookmarkComponent *>(h.book()->element(BookmarkComponent::NAME));
    QVERIFY(bookmarks->tap(QStringLiteral("btnBookmarks")));
    QVERIFY(bookmarks->tap(QStringLiteral("btnNotes")));
    QVERIFY(!bookmarks->mcWinBookList()->isVisible());
    QVERIFY(list->isVisible());
    QCOMPARE(h.app().keys().topOverlay(), NotesList::NAME);
    QStringList refs;
    for (const QVariant &row : list->rows())
        refs << row.toMap().value(QStringLiteral("ref")).toString();
    QCOMPARE(refs, (QStringList{QStringLiteral("18:10"), QStringLiteral("55:1"), QStringLiteral("55:3")}));
    // Row names count from 1, so the first row in the list is btnNoteRow1.
    QCOMPARE(list->rows().first().toMap().value(QStringLiteral("name")).toString(), QStringLiteral("btnNoteRow1"));

    // A row opens the page where its verse ends, the verse highlighted.
    QVERIFY(list->tap(QStringLiteral("btnNoteRow1")));
    QVERIFY(!list->isVisible());
    QCOMPARE(h.book()->page(), 79);
    // Highlight and marker need not agree: for this verse the highlight is on segment 3 and the
    // marker on segment 4.
    QCOMPARE(h.book()->highlightedSegment(), 3);
    // 18:10 ends on its page's fourth segment, where the marker stands.
    QCOMPARE(list->markedSegments(), QList<int>{4});
    // The extra 100 ms carry the clock past the end of the highlight; 0 stands for no segment.
    h.advance(NotesList::kHighlightMs + 100);
    QCOMPARE(h.book()->highlightedSegment(), 0);
}

QTEST_MAIN(TestNotes)
#include "tst_notes.moc"
