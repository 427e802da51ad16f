// Broken and hostile input files, each with what the app does with it: the
// settings store, the more-apps list file, the recordings and the cue table.
// Where the app has no rule of its own for a file, it starts, does what it
// can, says so in the developer log and never crashes or hangs.
#include "about/moreappsstrip.h"
#include "app/appshell.h"
#include "content/contentpack.h"
#include "core/clock.h"
#include "core/savenotice.h"
#include "core/settingsstore.h"
#include "core/storebackend.h"
#include "notes/notebook.h"
#include "driver/stageinput.h"
#include "memorise/reviewbook.h"
#include "memorise/versewords.h"
#include "platform/desktop/desktopratingservice.h"
#include "platform/trace.h"
#include "recitation/audio/codecs/opusrecording.h"
#include "reader/pagebook.h"
#include "versesheet/versesheet.h"
#include "shellharness.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <functional>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(TarveloPlugin)

using namespace tarvelo;

namespace {

const QString kStore = QStringLiteral("lumqen_android_free");
// The fixture book has three pages: four bookmark flags with entry 0.
constexpr int kFlags = 4;
constexpr double kFrameMs = 1000.0 / 24;

// The app's own log lines while a case runs, next to the debug trace.
class LogCapture
{
public:
    LogCapture()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    bool mentions(const QString &text) const
    {
        return std::any_of(lines.begin(), lines.end(), [&text](const QString &line) { return line.contains(text); });
    }

    QStringList lines;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (s_current && context.category && QByteArray(context.category).startsWith("tarvelo."))
            s_current->lines.append(QString::fromLatin1(context.category) + QStringLiteral(": ") + message);
        if (s_current && s_current->m_previous)
            s_current->m_previous(type, context, message);
    }

    static inline LogCapture *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
};

bool traceMentions(ShellHarness &h, const QString &text)
{
    const QStringList &lines = h.app().trace().lines();
    return std::any_of(lines.begin(), lines.end(), [&text](const QString &line) { return line.contains(text); });
}

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonArray flagsArray(const QList<bool> &flags)
{
    QJsonArray array;
    for (const bool flag : flags)
        array.append(flag);
    return array;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A copy of the fixture pack (with its recordings) that a case may damage.
struct PackCopy
{
    PackCopy()
    {
        const QString from = QStringLiteral(TARVELO_HOSTILE_PACK);
        for (QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString source = it.next();
            const QString target = dir.filePath(QDir(from).relativeFilePath(source));
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(source, target);
        }
    }
    QString path(const QString &relative) const { return dir.filePath(relative); }
    void write(const QString &relative, const QByteArray &bytes) const
    {
        QFile file(path(relative));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(file.fileName()));
        file.write(bytes);
    }
    QByteArray read(const QString &relative) const { return readFile(path(relative)); }
    ShellHarness::Setup setup() const { return {QStringLiteral("Android"), dir.path()}; }

    QTemporaryDir dir;
};

bool advanceUntil(ShellHarness &h, const std::function<bool()> &done, double limitMs)
{
    for (double spent = 0; spent <= limitMs; spent += kFrameMs) {
        if (done())
            return true;
        h.advance(kFrameMs);
    }
    return done();
}

bool trackRunning(ShellHarness &h)
{
    const QJsonValue track = h.app().stateReport().value(QStringLiteral("track"));
    return track.isObject() && track.toObject().value(QStringLiteral("running")).toBool();
}

// The kinds of thing that can stand where a state file belongs.
enum class Odd { Fifo, DevZero, DevUrandom, Folder, DanglingLink };

void makeOdd(Odd odd, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (odd) {
    case Odd::Fifo: QVERIFY(::mkfifo(name.constData(), 0600) == 0); break;
    case Odd::DevZero: QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path)); break;
    case Odd::DevUrandom: QVERIFY(QFile::link(QStringLiteral("/dev/urandom"), path)); break;
    case Odd::Folder: QVERIFY(QDir().mkpath(path)); break;
    case Odd::DanglingLink: QVERIFY(QFile::link(path + QStringLiteral(".gone/nowhere.json"), path)); break;
    }
}

// What stands there now, by the same words.
QString kindAt(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("link to ") + QFileInfo(path).symLinkTarget();
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("fifo");
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("folder");
    return S_ISREG(info.st_mode) ? QStringLiteral("file") : QStringLiteral("other");
}

// A small tmpfs that a test can fill up; mounting needs root.
struct SmallDisk
{
    explicit SmallDisk(int kilobytes)
    {
        if (::geteuid() != 0)
            return;
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        mounted = ::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
    }
    QString path(const QString &relative) const { return dir.filePath(relative); }
    // Takes every block left.
    void fill() const
    {
        QFile filler(path(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

    QTemporaryDir dir;
    bool mounted = false;
};

QStringList temporariesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.json.*")}, QDir::Files | QDir::Hidden);
}

} // namespace

Q_DECLARE_METATYPE(Odd)

class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void brokenStoreFiles_data();
    void brokenStoreFiles();
    void damagedStoreThatCannotBeKeptAsideIsNeverOverwritten();
    void oversizedStoreFileIsKeptAside();
    void oddStoreFiles_data();
    void oddStoreFiles();
    void oddRatingFiles_data();
    void oddRatingFiles();
    void appStartsBesideOddFiles_data();
    void appStartsBesideOddFiles();
    void fullDiskKeepsTheStoresAsTheyWere();
    void fullDiskKeepsTheNotesAsTheyWere();
    void failingSavesTellTheUserOnce_data();
    void failingSavesTellTheUserOnce();
    void severalFailingFilesMakeOneNotice();
    void staleTemporariesOfAnInterruptedSaveAreRemoved();
    void damagedCopiesAreKeptOncePerContentAndBounded();
    void brokenListFiles_data();
    void brokenListFiles();
    void brokenRecordings_data();
    void brokenRecordings();
    void recordingDamagedInTheMiddle();
    void cueRowOutOfOrder();
    void packsWithBadNumbers_data();
    void packsWithBadNumbers();
    void tajweedSpanPastTheText();
    void oddPackFiles_data();
    void oddPackFiles();
    void settingsFolderThatIsAFile();
};

void TestHostileFiles::brokenStoreFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("asideAs"); // the reason the original is kept under, or empty
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("looping");
    QTest::addColumn<QList<bool>>("flags");

    const QList<bool> none(kFlags, false);
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 151) % 256));
    QList<bool> many{false};
    for (int i = 1; i < 10000; ++i)
        many.append(i % 2 == 1);

    // Files that cannot be read at all are kept aside whole and the app
    // starts as on a first run.
    QTest::newRow("empty") << QByteArray() << "damaged" << "en" << false << none;
    QTest::newRow("truncated") << QByteArray(R"({"lang":"ur","LOOPING":true,"arrBookMe":[false,tr)") << "damaged"
                               << "en" << false << none;
    QTest::newRow("binary") << binary << "damaged" << "en" << false << none;
    QTest::newRow("not an object") << QByteArray("[true,false]") << "damaged" << "en" << false << none;
    // A value of another type counts as no value; the rest of the store stands.
    QTest::newRow("lang a number")
        << json({{"lang", 7}, {"LOOPING", true}, {"arrBookMe", flagsArray({false, true, false, false})}}) << ""
        << "en" << true << QList<bool>{false, true, false, false};
    QTest::newRow("LOOPING a text") << json({{"lang", "ur"}, {"LOOPING", "yes"}}) << "" << "ur" << false << none;
    // Bookmarks in a form the app cannot use may still be someone's: the file
    // is kept before a fresh list replaces them.
    QTest::newRow("arrBookMe a text") << json({{"lang", "hi"}, {"arrBookMe", "1,2"}}) << "bad-arrBookMe" << "hi"
                                      << false << none;
    QTest::newRow("arrBookMe mixed") << json({{"arrBookMe", QJsonArray{false, true, 1, QJsonValue()}}})
                                     << "bad-arrBookMe" << "en" << false << none;
    // A longer list is cut to the book and saved; the marks beyond the book
    // (a smaller content pack) are kept in a copy first.
    QTest::newRow("10,000 bookmarks") << json({{"arrBookMe", flagsArray(many)}}) << "cut-arrBookMe" << "en" << false
                                      << QList<bool>{false, true, false, true};
    QList<bool> unmarkedTail{false, true, false, false};
    unmarkedTail.append(QList<bool>(60, false));
    QTest::newRow("longer list, nothing marked beyond the book")
        << json({{"arrBookMe", flagsArray(unmarkedTail)}}) << "" << "en" << false
        << QList<bool>{false, true, false, false};
}

void TestHostileFiles::brokenStoreFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, asideAs);
    QFETCH(QString, lang);
    QFETCH(bool, looping);
    QFETCH(QList<bool>, flags);

    PackCopy pack;
    auto store = std::make_shared<MemoryStoreBackend>();
    store->files.insert(kStore, bytes);
    {
        ShellHarness h(pack.setup(), store);
        h.toReader();
        QCOMPARE(h.shell().screen(), QStringLiteral("main"));
        QCOMPARE(h.state().lang, lang);
        QCOMPARE(h.state().LOOPING, looping);
        QVERIFY(h.state().arrBookMe.has_value());
        QCOMPARE(*h.state().arrBookMe, flags);
        if (!asideAs.isEmpty())
            QVERIFY(traceMentions(h, QStringLiteral("kept aside")));
    }
    const QStringList copies = QStringList(store->files.keys()).filter(kStore + QLatin1Char('.'));
    if (asideAs.isEmpty()) {
        QVERIFY2(copies.isEmpty(), qPrintable(copies.join(QLatin1Char(' '))));
    } else {
        QCOMPARE(copies, QStringList{kStore + QLatin1Char('.') + asideAs});
        QCOMPARE(store->files.value(copies.first()), bytes);
    }
    // What is saved now is a store the next run reads whole.
    const QJsonObject saved = QJsonDocument::fromJson(store->files.value(kStore)).object();
    QCOMPARE(saved.value(QStringLiteral("arrBookMe")).toArray(), flagsArray(flags));

    ShellHarness again(pack.setup(), store);
    again.toReader();
    QCOMPARE(*again.state().arrBookMe, flags);
    QCOMPARE(again.state().LOOPING, looping);
}

void TestHostileFiles::damagedStoreThatCannotBeKeptAsideIsNeverOverwritten()
{
    PackCopy pack;
    auto store = std::make_shared<MemoryStoreBackend>();
    const QByteArray garbage("\x00\x01 not a store", 15);
    store->files.insert(kStore, garbage);
    store->failKeepAside = true;
    ShellHarness h(pack.setup(), store);
    h.toReader();
    // The reader works in memory, and no change reaches the file.
    h.book()->tap(QStringLiteral("mcLoop"));
    h.book()->tap(QStringLiteral("mcBookMark"));
    h.advance(500);
    QCOMPARE(h.shell().screen(), QStringLiteral("main"));
    QCOMPARE(h.state().arrBookMe->size(), kFlags);
    QCOMPARE(store->files.value(kStore), garbage);
    QVERIFY(traceMentions(h, QStringLiteral("left in place")));
}

void TestHostileFiles::oversizedStoreFileIsKeptAside()
{
    // Far bigger than any store the app writes (10,000 bookmarks are 60 kB):
    // not read into memory, kept aside, and a fresh store takes its place.
    QTemporaryDir dir;
    FileStoreBackend backend(dir.path());
    QByteArray huge("{\"arrBookMe\":[false");
    while (huge.size() < 5 * 1024 * 1024)
        huge.append(",true");
    huge.append("]}");
    {
        QFile file(backend.pathOf(kStore));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(huge);
    }
    DebugTrace trace;
    SettingsStores stores(backend, trace);
    QVERIFY(!stores.open(kStore));
    const QStringList aside = QDir(dir.path()).entryList({kStore + QStringLiteral(".damaged-*.json")});
    QCOMPARE(aside.size(), 1);
    QCOMPARE(QFileInfo(dir.filePath(aside.first())).size(), huge.size());
    SettingsStore *fresh = stores.open(kStore);
    QVERIFY(fresh);
    QVERIFY(fresh->read(QStringLiteral("arrBookMe")).isUndefined());
}

void TestHostileFiles::oddStoreFiles_data()
{
    QTest::addColumn<Odd>("odd");
    QTest::addColumn<bool>("opens"); // a fresh store this run (whose saves then fail)
    QTest::newRow("FIFO") << Odd::Fifo << false;
    QTest::newRow("link to /dev/zero") << Odd::DevZero << false;
    QTest::newRow("link to /dev/urandom") << Odd::DevUrandom << false;
    QTest::newRow("folder") << Odd::Folder << false;
    QTest::newRow("dangling link") << Odd::DanglingLink << true;
}

void TestHostileFiles::oddStoreFiles()
{
    // None of them blocks the open, feeds it without end or is replaced;
    // the run works in memory and the listener hears that saving fails.
    QFETCH(Odd, odd);
    QFETCH(bool, opens);
    QTemporaryDir dir;
    FileStoreBackend backend(dir.path());
    makeOdd(odd, backend.pathOf(kStore));
    const QString before = kindAt(backend.pathOf(kStore));

    DebugTrace trace;
    SettingsStores stores(backend, trace);
    QList<StoreFile::SaveResult> heard;
    stores.setSaveListener([&heard](const QString &, const StoreFile::SaveOutcome &outcome) { heard.append(outcome.result); });
    SettingsStore *store = stores.open(kStore);
    QCOMPARE(store != nullptr, opens);
    if (store) {
        store->write(QStringLiteral("lang"), QStringLiteral("ur"));
        QVERIFY(!store->flush());
        QCOMPARE(store->read(QStringLiteral("lang")).toString(), QStringLiteral("ur"));
    } else {
        QVERIFY(!stores.open(kStore)); // and again, without a second word
    }
    QCOMPARE(heard, QList<StoreFile::SaveResult>{StoreFile::SaveResult::Failed});
    QVERIFY(!trace.lines().isEmpty());
    QCOMPARE(kindAt(backend.pathOf(kStore)), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 1);
}

void TestHostileFiles::oddRatingFiles_data()
{
    oddStoreFiles_data();
}

void TestHostileFiles::oddRatingFiles()
{
    // The rating prompt's counts start again; its saves fail and say so.
    QFETCH(Odd, odd);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rating-prompt.json"));
    makeOdd(odd, file);
    const QString before = kindAt(file);
    FakeUrlOpener urls;
    DesktopRatingService rating(file, urls, [] { return QUrl(QStringLiteral("https://example.test/")); });
    QList<StoreFile::SaveResult> heard;
    rating.setSaveListener([&heard](const StoreFile::SaveOutcome &outcome) { heard.append(outcome.result); });
    rating.applicationLaunched();
    QCOMPARE(rating.status().launches, 1);
    QCOMPARE(heard, QList<StoreFile::SaveResult>{StoreFile::SaveResult::Failed});
    QCOMPARE(kindAt(file), before);
}

void TestHostileFiles::appStartsBesideOddFiles_data()
{
    oddStoreFiles_data();
}

void TestHostileFiles::appStartsBesideOddFiles()
{
    // The real app on a settings folder whose store and rating file are the
    // same odd thing: it starts, takes taps, tells the user once and ends.
    QFETCH(Odd, odd);
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings"));
    QVERIFY(QDir().mkpath(settings));
    makeOdd(odd, QDir(settings).filePath(kStore + QStringLiteral(".json")));
    makeOdd(odd, QDir(settings).filePath(QStringLiteral("rating-prompt.json")));
    const QString script = dir.filePath(QStringLiteral("script.txt"));
    {
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("wait 700\ntap btnUrdu\ntap btnPlay\nwait 700\ntap mcBookMark\nwait 300\n"
                   "expect lang \"ur\"\nexpect saveNotice \"Settings could not be saved: the settings file cannot be written\"\n");
    }
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QStringLiteral(TARVELO_APP),
              {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--virtual-time"),
               QStringLiteral("--settings-dir"), settings, QStringLiteral("--no-open"), QStringLiteral("--script"),
               script});
    const bool ended = app.waitForFinished(30000);
    if (!ended)
        app.kill();
    const QByteArray log = app.readAll();
    QVERIFY2(ended, "the app hung beside the odd files");
    QVERIFY2(app.exitStatus() == QProcess::NormalExit && app.exitCode() == 0, log.constData());
}

void TestHostileFiles::fullDiskKeepsTheStoresAsTheyWere()
{
    SmallDisk disk(64);
    if (!disk.mounted)
        QSKIP("mounting a small tmpfs for the full disk needs root");
    const QString folder = disk.path(QStringLiteral("settings"));
    FileStoreBackend backend(folder);
    DebugTrace trace;
    QList<StoreFile::SaveResult> heard;
    const auto listen = [&heard](const StoreFile::SaveOutcome &outcome) { heard.append(outcome.result); };
    QByteArray stored;
    QByteArray ratingStored;
    QByteArray reviewsStored;
    ContentPack pack;
    QVERIFY(pack.load(QStringLiteral(TARVELO_TEST_DATA_DIR "/../../content")));
    const VerseWords words(pack);
    const QString reviewStore = QStringLiteral("memorise");
    const QDate today(2027, 1, 3);
    {
        SettingsStores stores(backend, trace);
        ReviewBook reviews(words, [&stores, &reviewStore] { return stores.open(reviewStore); });
        QVERIFY(reviews.mark({{55, 1}}, Fsrs::Grade::Good, today));
        reviewsStored = readFile(backend.pathOf(reviewStore));
        SettingsStore *store = stores.open(kStore);
        store->write(QStringLiteral("lang"), QStringLiteral("hi"));
        store->write(QStringLiteral("LOOPING"), true);
        store->write(QStringLiteral("arrBookMe"), flagsArray({false, true, false, true}));
        QVERIFY(store->flush());
        stored = readFile(backend.pathOf(kStore));

        FakeUrlOpener urls;
        DesktopRatingService rating(QDir(folder).filePath(QStringLiteral("rating-prompt.json")), urls,
                                    [] { return QUrl(QStringLiteral("https://example.test/")); });
        rating.applicationLaunched();
        ratingStored = readFile(QDir(folder).filePath(QStringLiteral("rating-prompt.json")));
        QVERIFY(!ratingStored.isEmpty());

        disk.fill();
        stores.setSaveListener([&listen](const QString &, const StoreFile::SaveOutcome &outcome) { listen(outcome); });
        rating.setSaveListener(listen);
        // Each kind of change the app saves, and one far larger than a block.
        store->write(QStringLiteral("lang"), QStringLiteral("ur"));
        QVERIFY(!store->flush());
        store->write(QStringLiteral("LOOPING"), false);
        QVERIFY(!store->flush());
        QList<bool> many(20000, true);
        store->write(QStringLiteral("arrBookMe"), flagsArray(many));
        QVERIFY(!store->flush());
        rating.applicationLaunched();
        QVERIFY(!reviews.mark({{55, 2}, {55, 3}}, Fsrs::Grade::Hard, today));
        // The changes stay in memory.
        QCOMPARE(store->read(QStringLiteral("lang")).toString(), QStringLiteral("ur"));
        QCOMPARE(rating.status().launches, 2);
        QVERIFY(reviews.review({55, 3}));
    }
    QCOMPARE(heard, QList<StoreFile::SaveResult>(5, StoreFile::SaveResult::DiskFull));
    QVERIFY(std::any_of(trace.lines().begin(), trace.lines().end(),
                        [](const QString &line) { return line.contains(QStringLiteral("the disk is full")); }));
    // The files hold what the last good save wrote, and no temporary is left.
    QCOMPARE(readFile(backend.pathOf(kStore)), stored);
    QCOMPARE(readFile(QDir(folder).filePath(QStringLiteral("rating-prompt.json"))), ratingStored);
    QCOMPARE(readFile(backend.pathOf(reviewStore)), reviewsStored);
    QCOMPARE(temporariesIn(folder), QStringList());

    // With room again, the next save lands and the next start finds it.
    QVERIFY(QFile::remove(disk.path(QStringLiteral("filler"))));
    SettingsStores again(backend, trace);
    SettingsStore *store = again.open(kStore);
    QVERIFY(store);
    QCOMPARE(store->read(QStringLiteral("lang")).toString(), QStringLiteral("hi"));
    store->write(QStringLiteral("lang"), QStringLiteral("ur"));
    QVERIFY(store->flush());
    SettingsStores restarted(backend, trace);
    QCOMPARE(restarted.open(kStore)->read(QStringLiteral("lang")).toString(), QStringLiteral("ur"));
    ReviewBook reviews(words, [&again, &reviewStore] { return again.open(reviewStore); });
    reviews.load();
    QVERIFY(reviews.review({55, 1}) && !reviews.review({55, 2}));
    QVERIFY(reviews.mark({{55, 2}}, Fsrs::Grade::Good, today));
    SettingsStores third(backend, trace);
    ReviewBook afterRoom(words, [&third, &reviewStore] { return third.open(reviewStore); });
    afterRoom.load();
    QVERIFY(afterRoom.review({55, 1}) && afterRoom.review({55, 2}));
}

void TestHostileFiles::fullDiskKeepsTheNotesAsTheyWere()
{
    SmallDisk disk(64);
    if (!disk.mounted)
        QSKIP("mounting a small tmpfs for the full disk needs root");
    const QString folder = disk.path(QStringLiteral("settings"));
    FileStoreBackend backend(folder);
    DebugTrace trace;
    const auto now = [] { return QDateTime::currentDateTimeUtc(); };
    QByteArray stored;
    {
        SettingsStores stores(backend, trace);
        NoteBook notes([&stores] { return stores.open(NoteBook::STORE); }, now);
        QVERIFY(notes.write(QStringLiteral("18:10"), QStringLiteral("the youths in the cave")));
        stored = readFile(backend.pathOf(NoteBook::STORE));
        QVERIFY(stored.contains("18:10"));
        disk.fill();
        QList<StoreFile::SaveResult> heard;
        stores.setSaveListener([&heard](const QString &, const StoreFile::SaveOutcome &outcome) { heard.append(outcome.result); });
        // A short note, and the longest one, far larger than a block.
        QVERIFY(!notes.write(QStringLiteral("18:11"), QStringLiteral("sleep")));
        QVERIFY(!notes.write(QStringLiteral("18:12"), QString(NoteBook::kMaxLength, QChar(0x0645))));
        QCOMPARE(heard, QList<StoreFile::SaveResult>(2, StoreFile::SaveResult::DiskFull));
        // The notes stay in memory.
        QVERIFY(notes.has(QStringLiteral("18:12")));
    }
    QCOMPARE(readFile(backend.pathOf(NoteBook::STORE)), stored);
    QCOMPARE(temporariesIn(folder), QStringList());

    // With room again, the next save takes them all.
    QVERIFY(QFile::remove(disk.path(QStringLiteral("filler"))));
    SettingsStores stores(backend, trace);
    NoteBook notes([&stores] { return stores.open(NoteBook::STORE); }, now);
    QCOMPARE(notes.refs(), QStringList{QStringLiteral("18:10")});
    QVERIFY(notes.write(QStringLiteral("18:11"), QStringLiteral("sleep")));
    SettingsStores restarted(backend, trace);
    NoteBook reread([&restarted] { return restarted.open(NoteBook::STORE); }, now);
    QCOMPARE(reread.refs(), (QStringList{QStringLiteral("18:10"), QStringLiteral("18:11")}));
}

void TestHostileFiles::failingSavesTellTheUserOnce_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("caption");
    QTest::newRow("disk full, Hindi") << int(StoreFile::SaveResult::DiskFull) << "hi" << SaveNotice::kDiskFull;
    QTest::newRow("disk full, Urdu") << int(StoreFile::SaveResult::DiskFull) << "ur" << SaveNotice::kDiskFull;
    QTest::newRow("cannot write, English") << int(StoreFile::SaveResult::Failed) << "en" << SaveNotice::kCannotWrite;
}

void TestHostileFiles::failingSavesTellTheUserOnce()
{
    // Every tap saves and every save fails: one notice, in the language of
    // the interface, for a few seconds; a save that lands again re-arms it.
    QFETCH(int, failure);
    QFETCH(QString, lang);
    QFETCH(QString, caption);
    PackCopy pack;
    auto store = std::make_shared<MemoryStoreBackend>();
    store->files.insert(kStore, json({{"lang", lang}}));
    ShellHarness h(pack.setup(), store);
    h.toReader();
    store->failWrites = true;
    store->failWith = StoreFile::SaveResult(failure);
    SaveNotice &notice = h.app().saveNotice();
    for (int i = 0; i < 5; ++i) {
        h.book()->tap(QStringLiteral("mcLoop"));
        h.book()->tap(QStringLiteral("mcBookMark"));
        h.advance(300);
    }
    QCOMPARE(notice.timesShown(), 1);
    QVERIFY(notice.isVisible());
    QCOMPARE(notice.captionKey(), caption);
    QCOMPARE(notice.lang(), lang);
    QVERIFY(traceMentions(h, QStringLiteral("could not be saved")));
    h.advance(SaveNotice::kShownMs);
    QVERIFY(!notice.isVisible());

    store->failWrites = false;
    h.book()->tap(QStringLiteral("mcLoop"));
    store->failWrites = true;
    h.book()->tap(QStringLiteral("mcLoop"));
    QCOMPARE(notice.timesShown(), 2);
}

void TestHostileFiles::severalFailingFilesMakeOneNotice()
{
    // A full disk fails the store and the rating file alike: one notice,
    // and no second one while either of them still fails.
    AppClock clock(AppClock::Mode::Virtual, 24);
    SaveNotice notice(clock, [] { return QStringLiteral("hi"); });
    const StoreFile::SaveOutcome full{StoreFile::SaveResult::DiskFull, QStringLiteral("full")};
    const StoreFile::SaveOutcome saved;
    notice.report(kStore, full);
    notice.report(QStringLiteral("rating-prompt"), full);
    notice.report(kStore, saved);
    notice.report(kStore, full);
    QCOMPARE(notice.timesShown(), 1);
    QCOMPARE(notice.lang(), QStringLiteral("hi"));
    notice.report(QStringLiteral("rating-prompt"), saved);
    notice.report(kStore, saved);
    notice.report(kStore, full);
    QCOMPARE(notice.timesShown(), 2);
}

void TestHostileFiles::staleTemporariesOfAnInterruptedSaveAreRemoved()
{
    // What a kill between the temporary's write and its rename leaves; the
    // next run removes it once it holds the folder. Whatever the user keeps
    // beside the store stays, however close its name comes.
    QTemporaryDir dir;
    const QStringList left{kStore + QStringLiteral(".json.~tarvelo-save-AbC123"),
                           QStringLiteral("rating-prompt.json.~tarvelo-save-x9Y8z7")};
    const QStringList kept{kStore + QStringLiteral(".json"),
                           kStore + QStringLiteral(".damaged-20261224-101010-123.json"),
                           kStore + QStringLiteral(".json.backup"),
                           kStore + QStringLiteral(".json.AbC123"),
                           QStringLiteral("notes.json.2024Q1"),
                           QStringLiteral("notes.json.txt"),
                           QStringLiteral("photo.json.bak"),
                           kStore + QStringLiteral(".json.~tarvelo-save-AbC12"),
                           kStore + QStringLiteral(".json.~tarvelo-save-AbC1234"),
                           kStore + QStringLiteral(".json.~tarvelo-save-AbC1-3"),
                           kStore + QStringLiteral(".json.~tarvelo-save-AbC12\u00e9"),
                           kStore + QStringLiteral(".json~tarvelo-save-AbC123"),
                           QStringLiteral(".json.~tarvelo-save-AbC123")};
    for (const QString &name : left + kept) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{}");
    }
    // A link with the temporary's name is the user's, and so is its target.
    const QString linked = kStore + QStringLiteral(".json.~tarvelo-save-Link01");
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("notes.json.txt")), dir.filePath(linked)));
    QCOMPARE(StoreFile::removeStaleTemporaries(dir.path()), 2);
    QStringList now = QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden);
    QStringList expected = kept + QStringList{linked};
    now.sort();
    expected.sort();
    QCOMPARE(now, expected);

    // The app's own save leaves no name behind and none of the user's files.
    QVERIFY(StoreFile::save(dir.filePath(kStore + QStringLiteral(".json")), "{\"lang\":\"ur\"}").saved());
    now = QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden);
    now.sort();
    QCOMPARE(now, expected);
    QCOMPARE(readFile(dir.filePath(kStore + QStringLiteral(".json"))), QByteArray("{\"lang\":\"ur\"}"));
}

void TestHostileFiles::damagedCopiesAreKeptOncePerContentAndBounded()
{
    QTemporaryDir dir;
    FileStoreBackend backend(dir.path());
    const auto damage = [&](const QByteArray &bytes) {
        QFile file(backend.pathOf(kStore));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    // A launch that finds the store damaged and changes nothing, so that the
    // next launch finds the same bytes.
    const auto launch = [&] {
        DebugTrace trace;
        SettingsStores stores(backend, trace);
        QVERIFY(!stores.open(kStore));
        QVERIFY(stores.open(kStore));
    };
    const auto copies = [&] { return backend.copiesOf(kStore); };
    // The user's own files beside the store are no copies of it.
    const QStringList own{kStore + QStringLiteral(".old.json"), kStore + QStringLiteral(".json.backup")};
    for (const QString &name : own) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4 * 1024 * 1024, 'u'));
    }

    // Four launches on one damaged store: one copy.
    const QByteArray first(3 * 1024 * 1024, '\x01');
    damage(first);
    for (int i = 0; i < 4; ++i)
        launch();
    QCOMPARE(copies().size(), 1);
    QCOMPARE(readFile(copies().first().filePath()), first);
    const QString firstCopy = copies().first().fileName();

    // A copy of the same size but other bytes is another content.
    QByteArray second = first;
    second[1000] = '\x02';
    damage(second);
    launch();
    QCOMPARE(copies().size(), 2);

    // Distinct damage, launch after launch: the oldest copies go first, and
    // what stays is at most five copies and 16 MB.
    for (char mark = 'a'; mark < 'h'; ++mark) {
        QTest::qWait(2); // each copy's stamp is its own millisecond
        damage(QByteArray(3 * 1024 * 1024, mark));
        launch();
    }
    const QFileInfoList now = copies();
    qint64 bytes = 0;
    for (const QFileInfo &copy : now)
        bytes += copy.size();
    QCOMPARE(now.size(), 5);
    QVERIFY2(bytes <= 16 * 1024 * 1024, qPrintable(QString::number(bytes)));
    QVERIFY(!QFileInfo::exists(dir.filePath(firstCopy)));
    QCOMPARE(readFile(now.last().filePath()), QByteArray(3 * 1024 * 1024, 'g'));

    // One damaged store bigger than all of that together is still kept: the
    // newest copy is the only one the bytes have; it pushes the others out.
    QTest::qWait(2);
    damage(QByteArray(20 * 1024 * 1024, 'z'));
    launch();
    QCOMPARE(copies().size(), 1);
    QCOMPARE(copies().first().size(), 20 * 1024 * 1024);
    for (const QString &name : own)
        QCOMPARE(QFileInfo(dir.filePath(name)).size(), 4 * 1024 * 1024);
}

void TestHostileFiles::brokenListFiles_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: no file
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("says"); // a developer-log line that tells, or empty

    const QByteArray shipped = readFile(QStringLiteral(TARVELO_HOSTILE_PACK "/self_advert/app_list.xml"));
    QByteArray many("\xef\xbb\xbf<root>\n");
    for (int i = 1; i <= 1000; ++i)
        many += QStringLiteral("<app title=\"App %1\" type=\"free\" logo=\"self_advert/logo/%1.png\">"
                               "<app_url><![CDATA[https://play.example-store.test/store/apps/details?id=test.app%1]]></app_url></app>\n\n")
                    .arg(i).toUtf8();
    many += "</root>\n";
    const QByteArray hugeTitle = "\xef\xbb\xbf<root><app title=\"" + QByteArray(100000, 'W')
                                 + "\" type=\"free\" logo=\"self_advert/logo/x.png\"><app_url><![CDATA[https://example.test/]]></app_url></app></root>";

    QTest::newRow("missing") << QByteArray() << 0 << "IO Error: Unable to load xml file.";
    QTest::newRow("not well-formed") << QByteArray("\xef\xbb\xbf<root><app title=\"x\"><app_url>") << 0
                                     << "is not well-formed";
    QTest::newRow("without byte-order mark") << shipped.mid(3) << 3 << "";
    QTest::newRow("1,000 rows") << many << 1000 << "";
    QTest::newRow("huge title") << hugeTitle << 1 << "";
}

void TestHostileFiles::brokenListFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);
    QFETCH(QString, says);

    PackCopy pack;
    if (bytes.isNull())
        QFile::remove(pack.path(QStringLiteral("self_advert/app_list.xml")));
    else
        pack.write(QStringLiteral("self_advert/app_list.xml"), bytes);
    LogCapture log;
    // In the window, so that the strip's rows are laid out and drawn too.
    ShellHarness h(pack.setup());
    QVERIFY(h.app().start());
    h.toReader();
    StageInput input(h.app());
    input.settle();

    auto *strip = qobject_cast<MoreAppsStrip *>(h.book()->element(QStringLiteral("moreApps")));
    QVERIFY(strip);
    QCOMPARE(strip->rows().size(), rows);
    if (!says.isEmpty())
        QVERIFY2(traceMentions(h, says) || log.mentions(says), qPrintable(log.lines.join(QLatin1Char('\n'))));
    double x = 0;
    for (const MoreAppsStrip::Row &row : strip->rows()) {
        QCOMPARE(row.x, x);
        QVERIFY(row.width >= MoreAppsStrip::kMinLabelWidth);
        x += row.width + MoreAppsStrip::kRowGap;
    }
    if (rows > 0)
        QCOMPARE(strip->backgroundWidth(), strip->rows().last().x + strip->rows().last().width);
    // The reader goes on working: the strip scrolls and the page turns.
    input.swipe(QPointF(600, 1000), QPointF(100, 1000));
    input.settle();
    h.book()->showPage(2);
    QCOMPARE(h.book()->page(), 2);
}

void TestHostileFiles::brokenRecordings_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("says"); // besides the file's name
    QTest::newRow("missing") << "missing" << "no such file";
    QTest::newRow("truncated") << "truncated" << "cut short";
    QTest::newRow("not Opus") << "not Opus" << "not an Ogg Opus stream";
    QTest::newRow("empty") << "empty" << "not an Ogg Opus stream";
    QTest::newRow("MP3") << "MP3" << "not an Ogg Opus stream";
}

void TestHostileFiles::brokenRecordings()
{
    // The track of page 2 runs on the app clock without its sound, its cues
    // act, and it hands over to page 3, which recites by itself.
    QFETCH(QString, damage);
    QFETCH(QString, says);
    PackCopy pack;
    const QString recording = QStringLiteral("recitation/audio/rahman-1.opus");
    const QByteArray whole = pack.read(recording);
    QVERIFY(!whole.isEmpty());
    if (damage == QLatin1String("missing")) {
        QVERIFY(QFile::remove(pack.path(recording)));
    } else if (damage == QLatin1String("truncated")) {
        pack.write(recording, whole.left(whole.size() / 3));
    } else if (damage == QLatin1String("empty")) {
        pack.write(recording, QByteArray());
    } else if (damage == QLatin1String("MP3")) {
        pack.write(recording, QByteArray("ID3\x04\x00\x00\x00\x00\x00\x00\xff\xfb\x90\x64", 14) + QByteArray(2000, '\x55'));
    } else {
        pack.write(recording, QByteArray("RIFF\x24\x00\x00\x00WAVEfmt this is not an Ogg Opus stream", 48));
    }

    LogCapture log;
    ShellHarness h(pack.setup());
    h.toReader();
    h.book()->showPage(2);
    h.book()->tap(QStringLiteral("btn1"));
    QVERIFY(trackRunning(h));
    QVERIFY2(advanceUntil(h, [&h] { return h.book()->page() == 3; }, 15000), "the broken recording never handed over");
    QVERIFY(advanceUntil(h, [&h] { return trackRunning(h); }, 1000));
    // One warning names the file and libopusfile's reason (or the place).
    const bool told = std::any_of(log.lines.begin(), log.lines.end(), [&](const QString &line) {
        return line.startsWith(QStringLiteral("tarvelo.recitation")) && line.contains(pack.path(recording))
               && line.contains(says);
    });
    QVERIFY2(told, qPrintable(log.lines.join(QLatin1Char('\n'))));
}

void TestHostileFiles::recordingDamagedInTheMiddle()
{
    // Decoded as a sound device would pull it (on virtual time the app skips
    // the samples nobody hears): the gap or the stop is a warning with the
    // file and the place.
    PackCopy pack;
    const QString recording = QStringLiteral("recitation/audio/rahman-1.opus");
    QByteArray damaged = pack.read(recording);
    for (qsizetype i = damaged.size() * 2 / 5; i < damaged.size() * 3 / 5; ++i)
        damaged[i] = char(i * 37);
    pack.write(recording, damaged);

    LogCapture log;
    OpusRecording opus;
    QVERIFY(opus.openFile(pack.path(recording)));
    std::vector<qint16> out(size_t(opus.lengthSamples()));
    const qint64 got = opus.read(out.data(), opus.lengthSamples());
    QVERIFY(got <= opus.lengthSamples());
    const bool told = std::any_of(log.lines.begin(), log.lines.end(), [&](const QString &line) {
        return line.contains(pack.path(recording)) && line.contains(QStringLiteral(" s (sample "));
    });
    QVERIFY2(told, qPrintable(log.lines.join(QLatin1Char('\n'))));
}

void TestHostileFiles::cueRowOutOfOrder()
{
    // A row whose second verse ends before it starts is left out with a trace
    // line; its page shows and stays silent, the other tracks play.
    PackCopy pack;
    pack.write(QStringLiteral("recitation/cues.tsv"),
               "group\tnumber\tpage\tK\tF\tend_kind\tstarts\tcues\n"
               "rahman\t1\t2\t2\t120\tRunOn\t5 65\t60 50\n"
               "alham\t1\t3\t1\t100\tHalt\t10\t90\n");
    ShellHarness h(pack.setup());
    h.toReader();
    QVERIFY(traceMentions(h, QStringLiteral("cue row 2 (rahman 1): verse 2 breaks the order of frames")));

    h.book()->showPage(2);
    h.book()->tap(QStringLiteral("btn1"));
    h.advance(8000);
    QCOMPARE(h.book()->page(), 2);
    QVERIFY(!trackRunning(h));

    h.book()->showPage(3);
    h.book()->tap(QStringLiteral("btn1"));
    QVERIFY(trackRunning(h));
}

void TestHostileFiles::packsWithBadNumbers_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("field"); // in the manifest, or a page's path in the book
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("says");

    QTest::newRow("frameRate 0") << "manifest" << "frameRate" << QJsonValue(0) << "manifest frameRate is 0";
    QTest::newRow("frameRate -24") << "manifest" << "frameRate" << QJsonValue(-24) << "manifest frameRate is -24";
    QTest::newRow("frameRate 1e9") << "manifest" << "frameRate" << QJsonValue(1e9) << "manifest frameRate";
    QTest::newRow("frameRate 23.5") << "manifest" << "frameRate" << QJsonValue(23.5) << "manifest frameRate is 23.5";
    QTest::newRow("frameRate a text") << "manifest" << "frameRate" << QJsonValue("24") << "manifest frameRate is \"24\"";
    QTest::newRow("sampleRate 0") << "manifest" << "sampleRate" << QJsonValue(0) << "manifest sampleRate is 0";
    QTest::newRow("sampleRate -48000") << "manifest" << "sampleRate" << QJsonValue(-48000) << "manifest sampleRate";
    QTest::newRow("verse text of 10 MB") << "book" << "text" << QJsonValue(QString(10 * 1024 * 1024, QChar(0x0628)))
                                         << "book page 2: segment 1 text of 10485760 characters";
    QTest::newRow("label of 1 MB") << "book" << "label" << QJsonValue(QString(1024 * 1024, QLatin1Char('x')))
                                   << "book page 2: label of 1048576 characters";
}

void TestHostileFiles::packsWithBadNumbers()
{
    // The pack is refused at load with a line that names the field; the app
    // does not start (main says so and ends with status 1).
    QFETCH(QString, file);
    QFETCH(QString, field);
    QFETCH(QJsonValue, value);
    QFETCH(QString, says);
    PackCopy pack;
    if (file == QLatin1String("manifest")) {
        QJsonObject manifest = QJsonDocument::fromJson(pack.read(QStringLiteral("recitation/manifest.json"))).object();
        manifest.insert(field, value);
        pack.write(QStringLiteral("recitation/manifest.json"), json(manifest));
    } else {
        QJsonObject book = QJsonDocument::fromJson(pack.read(QStringLiteral("pack/book.json"))).object();
        QJsonArray pages = book.value(QStringLiteral("pages")).toArray();
        QJsonObject page = pages.at(1).toObject();
        if (field == QLatin1String("text")) {
            QJsonArray segments = page.value(QStringLiteral("segments")).toArray();
            QJsonObject segment = segments.at(0).toObject();
            segment.insert(QStringLiteral("text"), value);
            segments.replace(0, segment);
            page.insert(QStringLiteral("segments"), segments);
        } else {
            page.insert(field, value);
        }
        pages.replace(1, page);
        book.insert(QStringLiteral("pages"), pages);
        pack.write(QStringLiteral("pack/book.json"), json(book));
    }
    ShellHarness h(pack.setup());
    QVERIFY(!h.app().start());
    QVERIFY2(h.app().contentError().contains(says), qPrintable(h.app().contentError()));
    QVERIFY(traceMentions(h, QStringLiteral("content: ") + says));
    // The clock keeps a rate it can run at.
    QCOMPARE(h.app().clock().frameRate(), 24);
}

void TestHostileFiles::tajweedSpanPastTheText()
{
    // Spans that lie outside their segment's text colour nothing; the page is
    // laid out and drawn as if they were not there.
    PackCopy pack;
    QJsonObject book = QJsonDocument::fromJson(pack.read(QStringLiteral("pack/book.json"))).object();
    QJsonArray pages = book.value(QStringLiteral("pages")).toArray();
    QJsonObject page = pages.at(1).toObject();
    QJsonArray segments = page.value(QStringLiteral("segments")).toArray();
    QJsonObject segment = segments.at(0).toObject();
    segment.insert(QStringLiteral("tajweed"), QJsonArray{QJsonArray{1, 2147483647, 2147483647}, QJsonArray{2, 3, 2147483647},
                                                         QJsonArray{3, -4, 1}, QJsonArray{4, 5, 2}});
    segments.replace(0, segment);
    page.insert(QStringLiteral("segments"), segments);
    pages.replace(1, page);
    book.insert(QStringLiteral("pages"), pages);
    pack.write(QStringLiteral("pack/book.json"), json(book));

    ShellHarness h(pack.setup());
    QVERIFY(h.app().start());
    h.toReader();
    h.book()->showPage(2);
    QVERIFY(h.book()->layout());
    StageInput input(h.app());
    input.settle();
    QCOMPARE(h.book()->page(), 2);
}

void TestHostileFiles::oddPackFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("stands"); // fifo, /dev/zero, missing, 33 MB
    QTest::addColumn<QString>("refused"); // the pack's refusal, or empty when the app runs

    const QStringList files{QStringLiteral("pack/book.json"),           QStringLiteral("pack/book.bin"),
                            QStringLiteral("recitation/cues.tsv"),      QStringLiteral("recitation/manifest.json"),
                            QStringLiteral("tajweed/rules.json"),
                            QStringLiteral("captions/captions.json"),   QStringLiteral("captions/captions.bin"),
                            QStringLiteral("self_advert/app_list.xml"), QStringLiteral("meaning/surah-055.json")};
    for (const QString &file : files) {
        QString refused;
        if (file.startsWith(QLatin1String("pack/book.")))
            refused = QStringLiteral("book (%1) is not a regular file").arg(file);
        else if (file.startsWith(QLatin1String("captions/")))
            refused = QStringLiteral("captions (%1) is not a regular file").arg(file);
        for (const QString &stands : {QStringLiteral("fifo"), QStringLiteral("/dev/zero")})
            QTest::addRow("%s a %s", qPrintable(file), qPrintable(stands)) << file << stands << refused;
    }
    QTest::newRow("captions missing") << "captions/captions.json" << "missing"
                                      << "captions (captions/captions.json) is missing";
    QTest::newRow("book of 33 MB") << "pack/book.json" << "33 MB"
                                   << "book (pack/book.json) is too large (the limit is 32 MB)";
    QTest::newRow("binary book of 33 MB") << "pack/book.bin" << "33 MB"
                                          << "book (pack/book.bin) is too large (the limit is 32 MB)";
}

void TestHostileFiles::oddPackFiles()
{
    // Each file the app reads from a pack, as a FIFO (which would block a
    // plain read) or a link to /dev/zero (which would never end): the app
    // neither hangs nor reads without end. Without the book or the captions
    // the pack is refused, saying why; without the others it runs.
    QFETCH(QString, file);
    QFETCH(QString, stands);
    QFETCH(QString, refused);

    PackCopy pack;
    const QString path = pack.path(file);
    QFile::remove(path);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    if (stands == QLatin1String("fifo"))
        makeOdd(Odd::Fifo, path);
    else if (stands == QLatin1String("/dev/zero"))
        makeOdd(Odd::DevZero, path);
    else if (stands == QLatin1String("33 MB"))
        pack.write(file, QByteArray(33 * 1024 * 1024, ' '));

    LogCapture log;
    ShellHarness h(pack.setup());
    if (!refused.isEmpty()) {
        QVERIFY(!h.app().start());
        QCOMPARE(h.app().contentError(), refused);
        return;
    }
    QVERIFY(h.app().start());
    h.toReader();
    h.book()->showPage(2);
    QCOMPARE(h.book()->page(), 2);
    // The verse sheet reads its chapter's meanings when it opens.
    auto *sheet = qobject_cast<VerseSheet *>(h.book()->element(VerseSheet::NAME));
    QVERIFY(sheet);
    sheet->open(1);
    QVERIFY(sheet->isVisible());
    if (file.startsWith(QLatin1String("meaning/")))
        QVERIFY(!sheet->hasMeanings());
    if (file.startsWith(QLatin1String("self_advert/"))) {
        h.book()->showPage(1);
        auto *strip = qobject_cast<MoreAppsStrip *>(h.book()->element(QStringLiteral("moreApps")));
        QVERIFY(strip);
        QCOMPARE(strip->rows().size(), 0);
        QVERIFY(traceMentions(h, QStringLiteral("IO Error")));
    }
}

void TestHostileFiles::settingsFolderThatIsAFile()
{
    // A regular file where the settings folder belongs is said to be one,
    // not taken for a damaged store; nothing is kept aside or written.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("settings"));
    QFile file(folder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("the user's");
    file.close();
    FileStoreBackend backend(folder);
    DebugTrace trace;
    SettingsStores stores(backend, trace);
    QList<StoreFile::SaveOutcome> heard;
    stores.setSaveListener([&heard](const QString &, const StoreFile::SaveOutcome &outcome) { heard.append(outcome); });
    QVERIFY(!stores.open(kStore));
    QVERIFY(!stores.open(kStore));
    QCOMPARE(heard.size(), 1);
    QCOMPARE(heard.first().result, StoreFile::SaveResult::Failed);
    const QString said = trace.lines().join(QLatin1Char('\n'));
    QVERIFY2(said.contains(QStringLiteral("the settings folder is a regular file")), qPrintable(said));
    QVERIFY2(!said.contains(QStringLiteral("damaged")), qPrintable(said));
    QCOMPARE(readFile(folder), QByteArray("the user's"));
}

QTEST_MAIN(TestHostileFiles)
#include "test_hostilefiles.moc"
