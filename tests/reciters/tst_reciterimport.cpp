// Taking a reciter in from a folder: both layouts, every format, the checks
// that refuse bad files and hostile timing tables, and the library that
// keeps what came in.
#include "content/contentpack.h"
#include "core/settingskeys.h"
#include "recitation/audio/codecs/soundfilerecording.h"
#include "recitation/chapterverses.h"
#include "recitation/reciters/reciterimport.h"
#include "recitation/reciters/reciterlibrary.h"
#include "recitation/reciters/recitersurahs.h"
#include "recitation/reciters/timingtable.h"
#include "core/clock.h"
#include "recitation/audio/nullaudiooutput.h"
#include "recitation/recitationaudio.h"
#include "recitation/reciters/reciterpanel.h"
#include "recitation/reciters/recitervoices.h"

#include <QSignalSpy>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>
#include <vector>

using namespace tarvelo;

namespace {

// Builds source folders from fixture recordings, imports them and checks both the returned result
// and the files left in the library. init() gives a test an empty library in a temporary folder,
// and import() joins it with the verse counts and chapters of the content pack loaded once at the
// start. Small helpers write timing tables as CSV or SQLite, and toneOf() tells by pitch whether
// decoded sound is the right sound. The last two tests take the same road from outside, through
// the command line and through the reciter panel.
const QString kFixtures = QStringLiteral(TARVELO_RECITER_FIXTURES);

// Makes the folders above the target first, as QFile::copy does not. It also refuses to replace an
// existing file, so a name can be copied in once.
void copyInto(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    QVERIFY2(QFile::copy(from, to), qPrintable(from + " -> " + to));
}

// An existing file is emptied first, which keepsTheLibraryAndTheChoice() uses to damage an index.
// The file is closed on return, so the bytes are there for the next reader.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The strongest frequency of a stretch of mono samples, by counting zero crossings.
double toneOf(const std::vector<qint16> &samples)
{
    // Counts changes between negative and not negative; a sample of exactly 0 belongs to the
    // second group, so touching zero from above adds nothing.
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
    // A wave crosses zero twice per period. At 200 Hz, half a second (24000 samples) holds about
    // 200 crossings: 200 / 2 / 0.5 gives 200 again.
    return crossings / 2.0 / (double(samples.size()) / Recording::kSampleRate);
}

// Verses are numbered by position from 1 and times are in milliseconds: {0, 2000} becomes the
// header line, then 67,1,0 and 67,2,2000.
QByteArray chapterCsv(const QList<qint64> &starts)
{
    QByteArray csv = "sura,ayah,time\n";
    for (int i = 0; i < starts.size(); ++i)
        csv += QByteArray::number(67) + ',' + QByteArray::number(i + 1) + ',' + QByteArray::number(starts[i]) + '\n';
    return csv;
}

// Creates the table timings and lets fill, a whole SQL statement, put in the rows, so a caller can
// insert five rows or a million.
void writeSqlite(const QString &path, const QString &fill)
{
    // The path is part of the connection name, so two databases in different places do not share a
    // connection.
    const QString name = QStringLiteral("fixture-") + path;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE timings(sura INTEGER, ayah INTEGER, time INTEGER)")));
        QVERIFY2(q.exec(fill), qPrintable(fill));
        db.close();
    }
    // Done after the inner block, when db and q are gone: Qt warns that a connection is still in
    // use if it is removed while such objects exist.
    QSqlDatabase::removeDatabase(name);
}

} // namespace

class TestReciterImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void decodesEveryFormat_data();
    void decodesEveryFormat();
    void takesPerVerseFolders_data();
    void takesPerVerseFolders();
    void takesChapterFilesWithATable_data();
    void takesChapterFilesWithATable();
    void refusesHostileTables_data();
    void refusesHostileTables();
    void keepsTheLibraryAndTheChoice();
    void commandLinePrintsASummary();
    void thePanelAddsAFolder();

private:
    ReciterImport::Result import(const QString &folder, const QString &name = QStringLiteral("Test reciter"));

    ContentPack m_pack;
    std::unique_ptr<ChapterVerses> m_verses;
    // Holds both the source folders and the library, and is deleted with its content when the next
    // test replaces it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Starts empty for every test and data row, so reciter ids such as qari-one do not depend on
    // what ran before.
    std::unique_ptr<ReciterLibrary> m_library;
};

void TestReciterImport::initTestCase()
{
    QVERIFY(m_pack.load(QStringLiteral(":/content"), nullptr));
    m_verses = std::make_unique<ChapterVerses>(m_pack);
    // The expected summaries say "of 30 verses", so a pack with another count is caught here and
    // not in every later test.
    QCOMPARE(m_verses->verseCount(67), 30);
}

// The library lies under data/reciters and the tests put their recordings beside it, so a source
// is not part of the library it is imported into.
void TestReciterImport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_library = std::make_unique<ReciterLibrary>(m_dir->filePath(QStringLiteral("data/reciters")), nullptr);
}

// Makes a new importer for each call, so two imports in one test share nothing but the library and
// the book. bookSurahs() sets which chapters count.
ReciterImport::Result TestReciterImport::import(const QString &folder, const QString &name)
{
    ReciterImport importer(*m_library, *m_verses, bookSurahs(m_pack));
    return importer.run(folder, name);
}

// Every file has its own length and pitch, so a decoder that returned the wrong sound or played at
// the wrong speed would miss at least one of the two numbers.
void TestReciterImport::decodesEveryFormat_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("hertz");
    QTest::newRow("mp3, 44.1 kHz stereo") << "067001.mp3" << 1.5 << 200.0;
    QTest::newRow("ogg opus") << "067002.opus" << 1.2 << 400.0;
    QTest::newRow("ogg vorbis") << "067003.ogg" << 1.3 << 600.0;
    QTest::newRow("flac") << "067004.flac" << 1.4 << 800.0;
    QTest::newRow("wav, 22.05 kHz") << "067005.wav" << 1.1 << 1000.0;
}

void TestReciterImport::decodesEveryFormat()
{
    QFETCH(QString, file);
    QFETCH(double, seconds);
    QFETCH(double, hertz);
    SoundFileRecording recording;
    QVERIFY2(recording.openFile(kFixtures + "/verses/" + file), qPrintable(recording.errorString()));
    // At 48 kHz whatever the file's rate; an encoder's padding adds at most a few tens of ms.
    QVERIFY2(std::abs(recording.lengthSamples() / 48000.0 - seconds) < 0.08,
             qPrintable(QString::number(recording.lengthSamples())));
    // Room for the whole recording, so the next line shows that the announced length can really be
    // read, in a single call.
    std::vector<qint16> all(size_t(recording.lengthSamples()));
    QCOMPARE(recording.read(all.data(), qint64(all.size())), qint64(all.size()));
    QVERIFY(recording.errorString().isEmpty());
    // Skips the first 0.2 s (9600 samples), where an encoder may leave padding, and takes the next
    // 0.5 s. That ends at 33600 samples, inside even the shortest file of 1.1 s, about 52800.
    const std::vector<qint16> middle(all.begin() + 9600, all.begin() + 9600 + 24000);
    QVERIFY2(std::abs(toneOf(middle) - hertz) < hertz * 0.03, qPrintable(QString::number(toneOf(middle))));
    // A seek lands where a straight run had the same tone.
    QVERIFY(recording.seek(24000));
    // A tenth of a second is a coarse measure: one crossing more or less shifts the result by 5
    // Hz, against 1 Hz over the half second above. That is why 5 percent is allowed here and 3
    // percent there.
    std::vector<qint16> again(4800);
    QCOMPARE(recording.read(again.data(), 4800), qint64(4800));
    QVERIFY(std::abs(toneOf(again) - hertz) < hertz * 0.05);
}

void TestReciterImport::takesPerVerseFolders_data()
{
    QTest::addColumn<bool>("chapterFolders");
    QTest::newRow("one folder") << false;
    QTest::newRow("a folder per chapter") << true;
}

// Mixes good files, bad files, a foreign chapter and a text file in one source, and expects the
// same result whether they lie flat or in a chapter's folder.
void TestReciterImport::takesPerVerseFolders()
{
    QFETCH(bool, chapterFolders);
    const QString source = m_dir->filePath(QStringLiteral("source"));
    // The subfolder is called Al-Mulk, without a number, so the chapter has to come from the file
    // names.
    const QString sub = chapterFolders ? QStringLiteral("/Al-Mulk/") : QStringLiteral("/");
    for (const QString &dir : {QStringLiteral("verses"), QStringLiteral("bad")}) {
        for (const QString &file : QDir(kFixtures + '/' + dir).entryList(QDir::Files))
            copyInto(kFixtures + '/' + dir + '/' + file, source + sub + file);
    }
    // Lies at the top in both rows, so with chapter folders the import has to look at the top as
    // well as one level down.
    copyInto(kFixtures + "/other/001001.wav", source + "/001001.wav");
    // Must show up nowhere: the ignored count below stays 1 and the rejected list stays at the
    // three bad recordings.
    writeFile(source + "/cover.txt", "not a recording");

    const ReciterImport::Result result = import(source);
    QVERIFY2(result.usable, qPrintable(result.error));
    const Reciter &reciter = result.reciter;
    QCOMPARE(reciter.layout, Reciter::Layout::PerVerse);
    QCOMPARE(reciter.versesHeld(), 5);
    QCOMPARE(result.ignored, 1); // 001001.wav: a chapter the book does not hold
    // Every bad file is named with its reason.
    QCOMPARE(reciter.rejected.size(), 3);
    // Compared by position below, so the rejections have to come in the order of their file names.
    QStringList reasons;
    for (const Rejection &r : reciter.rejected)
        reasons.append(QStringLiteral("%1 %2").arg(r.file, r.reason));
    // Just the beginning is compared, which leaves the details after the reason free to change.
    QVERIFY2(reasons[0].startsWith("067006.mp3 too short"), qPrintable(reasons[0]));
    QVERIFY2(reasons[1].startsWith("067007.mp3 does not decode"), qPrintable(reasons[1]));
    QVERIFY2(reasons[2].startsWith("067008.mp3 cut short"), qPrintable(reasons[2]));
    QVERIFY(result.summary.join('\n').contains("chapter 67: 5 of 30 verses; missing 6-30"));
    // The files were copied under names made from their numbers, the source left as it was.
    const QString folder = m_library->folderOf(reciter.id);
    // The complete list, sorted by name: no rejected file, no text file and no leftover may be in
    // the library's folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"067001.mp3", "067002.opus", "067003.ogg", "067004.flac",
                                                                "067005.wav", "index.json"}));
    // Equal bytes show that the file was copied as it is and not encoded again.
    QFile copied(folder + "/067004.flac"), original(source + sub + "067004.flac");
    QVERIFY(copied.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), original.readAll());
    // A rejected file also stays in the source; an import does not move or delete anything there.
    QVERIFY(QFileInfo::exists(source + sub + "067006.mp3"));
    // The size is that of the five recordings alone, with index.json left out.
    QCOMPARE(reciter.bytes, QFileInfo(folder + "/067001.mp3").size() + QFileInfo(folder + "/067002.opus").size()
                                + QFileInfo(folder + "/067003.ogg").size() + QFileInfo(folder + "/067004.flac").size()
                                + QFileInfo(folder + "/067005.wav").size());
}

void TestReciterImport::takesChapterFilesWithATable_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("csv") << "timings.csv";
    QTest::newRow("json") << "timings.json";
    QTest::newRow("sqlite") << "timings.sqlite";
}

// The same five start times go in as CSV, JSON or SQLite and must give the same reciter.
void TestReciterImport::takesChapterFilesWithATable()
{
    QFETCH(QString, table);
    const QString source = m_dir->filePath(QStringLiteral("source"));
    copyInto(kFixtures + "/chapter/067.flac", source + "/067.flac");
    const QString path = source + '/' + table;
    // The JSON table has one more row, for chapter 1, which has no sound file here. Such a row
    // must not spoil the chapter that does.
    if (table.endsWith(".csv"))
        writeFile(path, chapterCsv({0, 2000, 4000, 6000, 8000}));
    else if (table.endsWith(".json"))
        writeFile(path, R"([{"sura":67,"ayah":1,"time":0},{"sura":67,"ayah":2,"time":2000},{"sura":67,"ayah":3,"time":4000},
                           {"sura":67,"ayah":4,"time":6000},{"sura":67,"ayah":5,"time":8000},{"sura":1,"ayah":1,"time":0}])");
    else
        writeSqlite(path, "INSERT INTO timings VALUES (67,1,0),(67,2,2000),(67,3,4000),(67,4,6000),(67,5,8000)");

    const ReciterImport::Result result = import(source);
    QVERIFY2(result.usable, qPrintable(result.error));
    const Reciter &reciter = result.reciter;
    QCOMPARE(reciter.layout, Reciter::Layout::PerChapter);
    QCOMPARE(reciter.versesHeld(), 5);
    QCOMPARE(reciter.timings.value(67), QList<qint64>({0, 2000, 4000, 6000, 8000}));
    // A verse runs from its own start to the start of the next: verse 3 from 4000 to 6000 ms.
    QCOMPARE(*reciter.spanOf({67, 3}), std::make_pair(qint64(4000), qint64(6000)));
    // The last verse runs to the file's end.
    QCOMPARE(reciter.spanOf({67, 5})->second, qint64(10000));
    // Verse 6 exists in the book but has no row in the table, so the reciter must not claim it
    // although the chapter file is there.
    QVERIFY(!reciter.has({67, 6}));
    QVERIFY(QFileInfo::exists(m_library->folderOf(reciter.id) + "/067.flac"));
}

void TestReciterImport::refusesHostileTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QByteArray>("content"); // CSV rows, or for .sqlite the SQL that fills it
    QTest::addColumn<QString>("reason");
    // Verse 3 starts half a second before verse 2, which would give verse 2 a negative length.
    QTest::newRow("falling times") << "t.csv" << chapterCsv({0, 2000, 1500, 6000, 8000})
                                   << "the times fall: verse 2 starts at 2.00 s, verse 3 at 1.50 s";
    QTest::newRow("times past the end") << "t.csv" << chapterCsv({0, 2000, 4000, 6000, 12000})
                                        << "verse 5 starts at 12.00 s, past the file's end (10.00 s)";
    // 16 s is also past the end of this 10 s file, so the row fixes which reason is given for a
    // first verse.
    QTest::newRow("far from the start") << "t.csv" << chapterCsv({16000, 17000})
                                        << "verse 1 starts at 16.00 s, not near the file's start";
    // These two tables have no header line; the reasons expected show that their rows are read all
    // the same.
    QTest::newRow("a skipped verse") << "t.csv" << QByteArray("67,1,0\n67,3,4000\n") << "the timing table skips verse 2";
    QTest::newRow("a verse twice") << "t.csv" << QByteArray("67,1,0\n67,1,100\n") << "verse 1 is timed twice";
    // The rows are made inside SQLite by a recursive query, and the refusal comes from the limit
    // of 10000 rows.
    QTest::newRow("a million rows, sqlite")
        << "t.sqlite"
        << QByteArray("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 1000000) "
                      "INSERT INTO timings SELECT 67, x, x * 10 FROM n")
        << "no timing table could be used: t.sqlite: the table has more than 10000 rows";
    // The CSV counterpart is refused by its size. Even the shortest row, 67,1,1 with its line end,
    // takes 7 bytes, so a million rows are well above 2 MB.
    QByteArray million;
    for (int i = 1; i <= 1000000; ++i)
        million += "67," + QByteArray::number(i % 286) + ',' + QByteArray::number(i) + '\n';
    QTest::newRow("a million rows, csv") << "t.csv" << million
                                         << "no timing table could be used: t.csv: unreadable, or larger than 2 MB";
    // Empty content stands for a file that is no database; refusesHostileTables() then writes
    // plain text under the .sqlite name.
    QTest::newRow("not a table") << "t.sqlite" << QByteArray() << "no timing table could be used: t.sqlite: no table timings";
}

void TestReciterImport::refusesHostileTables()
{
    QFETCH(QString, table);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString source = m_dir->filePath(QStringLiteral("source"));
    copyInto(kFixtures + "/chapter/067.flac", source + "/067.flac");
    // Real SQL goes through writeSqlite(); CSV rows and the false database are written as plain
    // bytes.
    if (table.endsWith(".sqlite") && !content.isEmpty())
        writeSqlite(source + '/' + table, QString::fromUtf8(content));
    else
        writeFile(source + '/' + table, content.isEmpty() ? QByteArray("SQLite format 3 but not really") : content);

    const ReciterImport::Result result = import(source);
    QVERIFY(!result.usable);
    // A bad time is reported as the chapter file's rejection, an unusable table as the error of
    // the whole import. The message is taken from whichever was filled.
    const QString said = result.reciter.rejected.isEmpty() ? result.error : result.reciter.rejected.first().reason;
    QVERIFY2(said.startsWith(reason), qPrintable(said));
    // Nothing of a refused reciter stays behind.
    QVERIFY(QDir(m_library->root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    // Checked in memory after the folder was checked on the disk, since a refused reciter must
    // appear in neither.
    QVERIFY(m_library->reciters().isEmpty());
}

// Follows two reciters of the same name from import through a new library object, a damaged index
// and removal.
void TestReciterImport::keepsTheLibraryAndTheChoice()
{
    const QString source = m_dir->filePath(QStringLiteral("source"));
    copyInto(kFixtures + "/verses/067004.flac", source + "/067004.flac");
    const QString first = import(source, "Qari One").reciter.id;
    // The same name again must not overwrite the first reciter; the second gets a number after its
    // id, while both keep the name Qari One.
    const QString second = import(source, "Qari One").reciter.id;
    QCOMPARE(first, QStringLiteral("qari-one"));
    QCOMPARE(second, QStringLiteral("qari-one-2"));
    // A name cannot lead out of the library's folder.
    QCOMPARE(m_library->newId("../../etc"), QStringLiteral("etc"));

    // Another run reads the same library from the disk, in the order it came in.
    ReciterLibrary again(m_library->root(), nullptr);
    QCOMPARE(again.reciters().size(), 2);
    QCOMPARE(again.reciters()[0].id, first);
    QCOMPARE(again.reciters()[1].name, QStringLiteral("Qari One"));
    // The key is chapter times 1000 plus verse: 67 * 1000 + 4 is 67004.
    QCOMPARE(again.reciters()[1].files.value(67004), QStringLiteral("067004.flac"));
    // A damaged index is passed over, never taken as a reciter.
    writeFile(m_library->folderOf(first) + "/index.json", "{ broken");
    // again has already read the good index, so the damage shows only after a reload. The one
    // reciter left is the second.
    again.reload();
    QCOMPARE(again.reciters().size(), 1);

    // Removal has to take the folder on the disk as well as the entry in memory; otherwise the
    // reciter would return at the next reload.
    QVERIFY(again.remove(second));
    QVERIFY(!QFileInfo::exists(m_library->folderOf(second)));
    QVERIFY(again.reciters().isEmpty());
}

void TestReciterImport::commandLinePrintsASummary()
{
    const QString source = m_dir->filePath(QStringLiteral("source"));
    for (const QString &file : QDir(kFixtures + "/verses").entryList(QDir::Files))
        copyInto(kFixtures + "/verses/" + file, source + '/' + file);
    // One bad file beside the five good ones gives the six in "3 of 6" and the single rejection in
    // the summary.
    copyInto(kFixtures + "/bad/067006.mp3", source + "/067006.mp3");
    QProcess app;
    // Kept apart because the channel matters here: the summary belongs on standard output, and the
    // second run's reason on standard error.
    app.setProcessChannelMode(QProcess::SeparateChannels);
    app.start(QStringLiteral(TARVELO_APP),
              {"--import-reciter", source, "--reciter-name", "Command Qari", "--settings-dir", m_dir->filePath("data"),
               "-platform", "offscreen"});
    QVERIFY(app.waitForFinished(60000));
    const QString out = QString::fromUtf8(app.readAllStandardOutput());
    QCOMPARE(app.exitCode(), 0);
    QVERIFY2(out.contains("checking 067003.ogg (3 of 6)"), qPrintable(out));
    // The total of 574 is that of all the book's chapters, since the command line is not limited
    // to chapter 67.
    QVERIFY2(out.contains("Command Qari (per-verse): 5 of 574 verses, 1 rejected"), qPrintable(out));
    QVERIFY2(out.contains("rejected 067006.mp3 (verse 6): too short"), qPrintable(out));
    QVERIFY(QFileInfo::exists(m_dir->filePath("data/reciters/command-qari/index.json")));

    // A folder with nothing usable ends with status 1 and the reason.
    QProcess empty;
    // The source is the settings folder of the run above. Its recordings lie two levels down, in
    // reciters/command-qari, and must not be found there. The separate data2 keeps this run away
    // from the first library.
    empty.start(QStringLiteral(TARVELO_APP), {"--import-reciter", m_dir->filePath("data"), "--reciter-name", "X",
                                                     "--settings-dir", m_dir->filePath("data2"), "-platform", "offscreen"});
    QVERIFY(empty.waitForFinished(60000));
    QCOMPARE(empty.exitCode(), 1);
    QVERIFY(QString::fromUtf8(empty.readAllStandardError()).contains("holds no files of the book's chapters"));
}

// Stands in for the interface around the panel: it answers the request for a folder itself and
// follows the import until the new reciter is chosen.
void TestReciterImport::thePanelAddsAFolder()
{
    const QString source = m_dir->filePath(QStringLiteral("Folder Qari"));
    copyInto(kFixtures + "/verses/067004.flac", source + "/067004.flac");
    AppClock clock(AppClock::Mode::Virtual, 24);
    RecitationAudio audio(clock, std::make_unique<NullAudioOutput>(clock));
    // Sets the chapters on the library directly, because this test does not go through the
    // import() helper.
    m_library->setSurahs(bookSurahs(m_pack));
    // The text functions return their keys, so the checks below compare keys such as reciterAdded
    // and do not depend on a language.
    ReciterVoices voices(*m_library, audio, m_pack, clock, [](const QString &key) { return key; });
    ReciterPanel panel(*m_library, voices, *m_verses, clock,
                       [](const QString &key, const QString &) { return key; }, [] { return QStringLiteral("en"); });
    // The panel does not open a dialog itself; it asks for one by this signal, exactly once per
    // tap.
    QSignalSpy asked(&panel, &ReciterPanel::folderWanted);
    panel.tap("btnAddReciter");
    QCOMPARE(asked.size(), 1);
    // The folder dialog's answer: taken in beside the interface, then chosen.
    QSignalSpy done(&panel, &ReciterPanel::importDone);
    panel.importFolder(QUrl::fromLocalFile(source));
    // Still true right after the call, so the import has not blocked it; the result comes later
    // through the event loop, which done.wait() runs.
    QVERIFY(panel.importing());
    QVERIFY(done.wait(30000));
    QVERIFY(!panel.importing());
    // Another row stands before the imported reciter, which is at index 1.
    QCOMPARE(panel.rows().size(), 2);
    // No name was given, so the reciter is called after its folder.
    QCOMPARE(panel.rows().at(1).toMap().value("name").toString(), QStringLiteral("Folder Qari"));
    QVERIFY(panel.rows().at(1).toMap().value("chosen").toBool());
    QCOMPARE(panel.status(), QStringLiteral("reciterAdded"));
    // The panel's row and the voices must agree: the choice has reached the object that works with
    // the audio, not just the list.
    QCOMPARE(voices.voiceName(), QStringLiteral("Folder Qari"));
}

QTEST_GUILESS_MAIN(TestReciterImport)
#include "tst_reciterimport.moc"
