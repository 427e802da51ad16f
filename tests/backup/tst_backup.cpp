#include "backup/backupformat.h"
#include "backup/backupkeeper.h"
#include "backup/backupmerge.h"
#include "bookmarks/bookmarkflags.h"
#include "core/captions.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "memorystorebackend.h"
#include "notes/notebook.h"
#include "platform/trace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvelo;

namespace {

constexpr int kPages = 126;
using Notes = QHash<QString, VerseNote>;
const QDateTime kDay = QDateTime(QDate(2027, 1, 2), QTime(9, 0), Qt::UTC);

VerseNote noteAt(const char *text, int hoursLater)
{
    return VerseNote{QString::fromUtf8(text), kDay.addSecs(3600 * hoursLater)};
}

// One device's stores, in memory, with the keeper over them.
struct Device
{
    Device()
        : stores(backend, trace)
        , notes([this] { return stores.open(NoteBook::STORE); }, [] { return kDay; })
        , keeper(BackupKeeper::Setup{[this] { return stores.open(QStringLiteral("shared")); },
                                     [this] { return stores.open(QStringLiteral("memorise")); },
                                     &notes, kPages, &captions, [] { return QStringLiteral("en"); },
                                     [] { return kDay; }, [this] { ++imports; }})
    {
        captions.load(QStringLiteral(TARVELO_TEST_DATA "/../../content/captions/captions.json"));
    }
    SettingsStore &shared() { return *stores.open(QStringLiteral("shared")); }
    void bookmark(QList<int> pages)
    {
        QList<bool> flags(kPages + 1, false);
        for (const int page : pages)
            flags[page] = true;
        shared().write(SettingsKeys::arrBookMe, BookmarkFlags::toStored(flags));
        shared().flush();
    }
    QList<int> bookmarks()
    {
        QList<int> pages;
        const QList<bool> flags = BookmarkFlags::fromStored(shared().read(SettingsKeys::arrBookMe)).flags;
        for (qsizetype p = 1; p < flags.size(); ++p)
            if (flags[p])
                pages << int(p);
        return pages;
    }
    // Every byte every store holds now.
    QHash<QString, QByteArray> files() const { return backend.files; }

    MemoryStoreBackend backend;
    DebugTrace trace;
    SettingsStores stores;
    Captions captions;
    NoteBook notes;
    BackupKeeper keeper;
    int imports = 0;
};

QByteArray backupWith(const QJsonObject &fields)
{
    QJsonObject file{{QStringLiteral("format"), kBackupFormat}, {QStringLiteral("version"), 1}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        file.insert(it.key(), it.value());
    return QJsonDocument(file).toJson();
}

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT

private slots:
    void everythingGoesToAnotherDevice();
    void mergeRules_data();
    void mergeRules();
    void theDevicesOwnChoicesStand();
    void hostileFilesAreRefusedAndChangeNothing_data();
    void hostileFilesAreRefusedAndChangeNothing();
    void aFileTooLargeIsNotRead();
};

void TestBackup::everythingGoesToAnotherDevice()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("backup.json"));
    Device phone;
    phone.bookmark({3, 79});
    phone.notes.write(QStringLiteral("18:10"), QStringLiteral("the youths — नौजवान — نوجوان"));
    phone.shared().write(SettingsKeys::lastPage, 80);
    phone.shared().write(SettingsKeys::listening, QJsonObject{{QStringLiteral("repeat"), 3}});
    phone.stores.open(QStringLiteral("memorise"))->write(
        QStringLiteral("reviews"), QJsonObject{{QStringLiteral("67:1"), QJsonObject{{QStringLiteral("last"), QStringLiteral("2027-01-01")},
                                                                                  {QStringLiteral("due"), QStringLiteral("2027-01-04")}}}});
    const BackupKeeper::Outcome exported = phone.keeper.exportTo(path);
    QVERIFY2(exported.ok, qPrintable(exported.message));
    QVERIFY(exported.message.contains(path));

    Device laptop;
    const BackupKeeper::Outcome imported = laptop.keeper.importFrom(path);
    QVERIFY2(imported.ok, qPrintable(imported.message));
    QCOMPARE(laptop.imports, 1);
    QCOMPARE(laptop.bookmarks(), (QList<int>{3, 79}));
    QCOMPARE(laptop.notes.note(QStringLiteral("18:10")), phone.notes.note(QStringLiteral("18:10")));
    QCOMPARE(laptop.shared().read(SettingsKeys::lastPage).toInt(), 80);
    QCOMPARE(laptop.shared().read(SettingsKeys::listening).toObject().value(QStringLiteral("repeat")).toInt(), 3);
    QCOMPARE(laptop.stores.open(QStringLiteral("memorise"))->read(QStringLiteral("reviews")).toObject().keys(),
             QStringList{QStringLiteral("67:1")});
    // What the laptop writes back reads the same.
    QVERIFY(laptop.keeper.exportTo(path).ok);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject written = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(written.value(QStringLiteral("version")).toInt(), kBackupVersion);
    QCOMPARE(written.value(QStringLiteral("bookmarks")).toArray(), (QJsonArray{3, 79}));
    // Taking the same file in again changes nothing.
    const auto before = laptop.files();
    QVERIFY(laptop.keeper.importFrom(path).ok);
    QCOMPARE(laptop.bookmarks(), (QList<int>{3, 79}));
    QCOMPARE(laptop.notes.refs(), QStringList{QStringLiteral("18:10")});
    QCOMPARE(laptop.files().value(NoteBook::STORE), before.value(NoteBook::STORE));
}

void TestBackup::mergeRules_data()
{
    QTest::addColumn<Notes>("deviceNotes");
    QTest::addColumn<Notes>("fileNotes");
    QTest::addColumn<Notes>("merged");
    QTest::addColumn<QList<int>>("deviceMarks");
    QTest::addColumn<QList<int>>("fileMarks");
    QTest::addColumn<QList<int>>("mergedMarks");

    const QString a = QStringLiteral("18:10");
    const QString b = QStringLiteral("55:1");
    const VerseNote old = noteAt("old", 0);
    const VerseNote newer = noteAt("newer", 5);
    const VerseNote sameTime = noteAt("other text, same time", 0);
    QTest::newRow("a note only in the file is added") << Notes{} << Notes{{a, old}} << Notes{{a, old}}
                                                       << QList<int>{} << QList<int>{} << QList<int>{};
    QTest::newRow("a note only on the device stays") << Notes{{a, old}} << Notes{} << Notes{{a, old}}
                                                     << QList<int>{} << QList<int>{} << QList<int>{};
    QTest::newRow("the file's newer note wins") << Notes{{a, old}} << Notes{{a, newer}} << Notes{{a, newer}}
                                                << QList<int>{} << QList<int>{} << QList<int>{};
    QTest::newRow("the device's newer note stays") << Notes{{a, newer}} << Notes{{a, old}} << Notes{{a, newer}}
                                                   << QList<int>{} << QList<int>{} << QList<int>{};
    QTest::newRow("a tie keeps the device's") << Notes{{a, old}} << Notes{{a, sameTime}} << Notes{{a, old}}
                                              << QList<int>{} << QList<int>{} << QList<int>{};
    QTest::newRow("notes on other verses meet") << Notes{{a, old}} << Notes{{b, newer}} << Notes{{a, old}, {b, newer}}
                                                << QList<int>{} << QList<int>{} << QList<int>{};
    QTest::newRow("bookmarks join") << Notes{} << Notes{} << Notes{} << QList<int>{3, 90} << QList<int>{5, 90}
                                    << QList<int>{3, 5, 90};
    QTest::newRow("a bookmark is never taken away") << Notes{} << Notes{} << Notes{} << QList<int>{3} << QList<int>{}
                                                    << QList<int>{3};
    QTest::newRow("pages past this book's end are left out") << Notes{} << Notes{} << Notes{} << QList<int>{}
                                                             << QList<int>{126, 127, 400} << QList<int>{126};
}

void TestBackup::mergeRules()
{
    QFETCH(Notes, deviceNotes);
    QFETCH(Notes, fileNotes);
    QFETCH(Notes, merged);
    QFETCH(QList<int>, deviceMarks);
    QFETCH(QList<int>, fileMarks);
    QFETCH(QList<int>, mergedMarks);
    BackupData device;
    device.notes = deviceNotes;
    device.bookmarks = deviceMarks;
    device.readingPage = 0;
    BackupData file;
    file.notes = fileNotes;
    file.bookmarks = fileMarks;
    const BackupMerge merge = mergeBackup(device, file, kPages);
    QCOMPARE(merge.merged.notes, merged);
    QCOMPARE(merge.merged.bookmarks, mergedMarks);
}

void TestBackup::theDevicesOwnChoicesStand()
{
    const auto review = [](const char *last) { return QJsonObject{{QStringLiteral("last"), QLatin1String(last)}}; };
    BackupData device;
    device.readingPage = 12;
    device.listening = QJsonObject{{QStringLiteral("repeat"), 1}};
    device.reviews = QJsonObject{{QStringLiteral("67:1"), review("2027-01-02")}, {QStringLiteral("67:2"), review("2027-01-01")}};
    BackupData file;
    file.readingPage = 80;
    file.listening = QJsonObject{{QStringLiteral("repeat"), 3}};
    file.reviews = QJsonObject{{QStringLiteral("67:1"), review("2026-12-30")}, {QStringLiteral("67:2"), review("2027-01-02")},
                               {QStringLiteral("67:3"), review("2026-12-01")}};
    BackupMerge merge = mergeBackup(device, file, kPages);
    QCOMPARE(merge.merged.readingPage, 12);
    QCOMPARE(merge.merged.listening, device.listening);
    // A verse's later review wins.
    QCOMPARE(merge.merged.reviews.value(QStringLiteral("67:1")).toObject(), review("2027-01-02"));
    QCOMPARE(merge.merged.reviews.value(QStringLiteral("67:2")).toObject(), review("2027-01-02"));
    QCOMPARE(merge.merged.reviews.value(QStringLiteral("67:3")).toObject(), review("2026-12-01"));
    QCOMPARE(merge.reviewsTaken, 2);
    // A device without them takes the file's.
    merge = mergeBackup(BackupData{}, file, kPages);
    QCOMPARE(merge.merged.readingPage, 80);
    QCOMPARE(merge.merged.listening, file.listening);
    file.readingPage = 400;
    QCOMPARE(mergeBackup(BackupData{}, file, kPages).merged.readingPage, 0);
}

void TestBackup::hostileFilesAreRefusedAndChangeNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");

    const QString damaged = QStringLiteral("not a Tarvelo backup");
    const QString newer = QStringLiteral("newer version");
    const QJsonObject goodNote{{QStringLiteral("text"), QStringLiteral("x")}, {QStringLiteral("updated"), QStringLiteral("2027-01-01T00:00:00Z")}};
    QTest::newRow("empty") << QByteArray() << damaged;
    QTest::newRow("cut short") << backupWith({{QStringLiteral("bookmarks"), QJsonArray{3}}}).chopped(8) << damaged;
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << damaged;
    QTest::newRow("a list") << QByteArray("[1,2,3]") << damaged;
    QTest::newRow("another app's file") << QByteArray(R"({"format":"other","version":1})") << damaged;
    QTest::newRow("no version") << QByteArray(R"({"format":"tarvelo-backup"})") << damaged;
    QTest::newRow("version as text") << QByteArray(R"({"format":"tarvelo-backup","version":"1"})") << damaged;
    QTest::newRow("version not whole") << QByteArray(R"({"format":"tarvelo-backup","version":1.5})") << damaged;
    QTest::newRow("a newer version") << QByteArray(R"({"format":"tarvelo-backup","version":2,"bookmarks":[3]})") << newer;
    QTest::newRow("bookmarks a text") << backupWith({{QStringLiteral("bookmarks"), QStringLiteral("3,5")}}) << damaged;
    QTest::newRow("page zero") << backupWith({{QStringLiteral("bookmarks"), QJsonArray{0}}}) << damaged;
    QTest::newRow("page below zero") << backupWith({{QStringLiteral("bookmarks"), QJsonArray{3, -4}}}) << damaged;
    QTest::newRow("page not whole") << backupWith({{QStringLiteral("bookmarks"), QJsonArray{3.5}}}) << damaged;
    QTest::newRow("notes a list") << backupWith({{QStringLiteral("notes"), QJsonArray{1}}}) << damaged;
    QTest::newRow("a note's text a number")
        << backupWith({{QStringLiteral("notes"), QJsonObject{{QStringLiteral("18:10"), QJsonObject{{QStringLiteral("text"), 5}, {QStringLiteral("updated"), QStringLiteral("2027-01-01T00:00:00Z")}}}}}})
        << damaged;
    QTest::newRow("a note on no verse")
        << backupWith({{QStringLiteral("notes"), QJsonObject{{QStringLiteral("../../etc"), goodNote}}}}) << damaged;
    QTest::newRow("a note too long")
        << backupWith({{QStringLiteral("notes"), QJsonObject{{QStringLiteral("18:10"), QJsonObject{{QStringLiteral("text"), QString(NoteBook::kMaxLength + 1, QLatin1Char('x'))}, {QStringLiteral("updated"), QStringLiteral("2027-01-01T00:00:00Z")}}}}}})
        << damaged;
    QTest::newRow("reading place a text") << backupWith({{QStringLiteral("readingPlace"), QStringLiteral("79")}}) << damaged;
    QTest::newRow("listening a number") << backupWith({{QStringLiteral("listening"), 3}}) << damaged;
    QTest::newRow("a review without its date")
        << backupWith({{QStringLiteral("memorisation"), QJsonObject{{QStringLiteral("reviews"), QJsonObject{{QStringLiteral("67:1"), QJsonObject{}}}}}}})
        << damaged;
    // Good notes with one bad one: the whole file is refused.
    QTest::newRow("one bad note among good ones")
        << backupWith({{QStringLiteral("notes"), QJsonObject{{QStringLiteral("18:10"), goodNote}, {QStringLiteral("18:11"), 1}}}})
        << damaged;
}

void TestBackup::hostileFilesAreRefusedAndChangeNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    Device device;
    device.bookmark({3});
    device.notes.write(QStringLiteral("55:1"), QStringLiteral("mine"));
    const auto before = device.files();
    const BackupKeeper::Outcome outcome = device.keeper.importFrom(path);
    QVERIFY(!outcome.ok);
    QVERIFY2(outcome.message.contains(says), qPrintable(outcome.message));
    QVERIFY2(outcome.message.contains(QStringLiteral("Nothing was changed")), qPrintable(outcome.message));
    QCOMPARE(device.files(), before);
    QCOMPARE(device.imports, 0);
}

void TestBackup::aFileTooLargeIsNotRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A hole as large as the limit and a byte past it: no memory is spent on it.
    QVERIFY(file.resize(kMaxBackupBytes + 1));
    file.close();
    Device device;
    const BackupKeeper::Outcome outcome = device.keeper.importFrom(path);
    QVERIFY(!outcome.ok);
    QVERIFY2(outcome.message.contains(QStringLiteral("too large")), qPrintable(outcome.message));
    // A folder is no file.
    QVERIFY(!device.keeper.importFrom(dir.path()).ok);
    QVERIFY(!device.keeper.importFrom(dir.filePath(QStringLiteral("absent.json"))).ok);
}

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
