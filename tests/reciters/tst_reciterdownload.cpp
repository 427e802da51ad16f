// Downloading a reciter from an address pattern, against an HTTP server of
// the test's own on 127.0.0.1 that serves ranges and misbehaves on demand:
// resumes after a dropped connection, a stall, a server error and a kill,
// fetching nothing twice; refuses what cannot be trusted; stops on a full
// disk keeping what is whole; fetches a tapped verse first; pauses,
// resumes and cancels.
#include "content/contentpack.h"
#include "core/clock.h"
#include "recitation/chapterverses.h"
#include "recitation/reciters/reciterdownload.h"
#include "recitation/reciters/reciterlibrary.h"
#include "recitation/reciters/recitersurahs.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

using namespace tarvelo;

namespace {

// Runs the downloader against a local Python server, either as the whole application in a second
// process or as a ReciterDownload object in this one. init() gives a test an empty folder tree,
// serve() fills the served root with copies of one MP3, and Server reports its port through one
// file and its answers through another. The first part of a request path, such as ok, drop or
// slow, selects how the server behaves. Between them the tests compare what the app said, what
// lies in the settings folder and what the server logged; the logged byte counts show whether
// anything was sent twice.
const QString kFixtures = QStringLiteral(TARVELO_RECITER_FIXTURES);
const QString kServer = QStringLiteral(TARVELO_RECITER_SERVER);

// The test's own server, ended by its process id.
class Server
{
public:
    // Blocks until the server has written its port file, so a test can build addresses right after
    // construction. If the file does not appear, the port stays 0, which fetchesEveryVerseOnce()
    // checks for.
    Server(const QString &root, const QString &dir)
        : m_log(dir + "/server.log")
    {
        const QString portFile = dir + "/port";
        // Leftovers go before the start: an old port file would end the wait below at once with a
        // dead port, and an old log would add its bytes to the new counts.
        QFile::remove(portFile);
        QFile::remove(m_log);
        m_process.start("python3", {kServer, root, portFile, m_log});
        // At most 200 rounds of 20 ms, about 4 seconds. qWait keeps the event loop running
        // meanwhile.
        for (int i = 0; i < 200 && !QFileInfo::exists(portFile); ++i)
            QTest::qWait(20);
        QFile file(portFile);
        if (file.open(QIODevice::ReadOnly))
            m_port = file.readAll().toInt();
    }
    // The wait after the signal lets the server end before m_process is destroyed, since a
    // QProcess destroyed while running kills its child itself.
    ~Server()
    {
        // processId() is 0 when nothing runs, and kill() with 0 would signal the test's own
        // process group.
        if (m_process.processId() > 0)
            ::kill(pid_t(m_process.processId()), SIGTERM);
        m_process.waitForFinished(5000);
    }
    int port() const { return m_port; }
    // The port is filled in before the path, so a percent sign in the path cannot be taken for a
    // place marker.
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path); }
    // The answers it gave, in order.
    QList<QJsonObject> answers() const
    {
        // The log is read afresh at every call, so a test can ask while the server is still
        // running. A line that does not parse gives an empty object, which matches no path.
        QList<QJsonObject> list;
        QFile file(m_log);
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    list.append(QJsonDocument::fromJson(line).object());
        }
        return list;
    }
    // Bytes of file the server sent, over every answer.
    qint64 sentOf(const QString &file) const
    {
        qint64 sent = 0;
        // The slash makes the whole file name match: 067001.mp3 does not count a request for
        // x067001.mp3. A resumed file adds up over its answers, so 8000 bytes and then 11000 give
        // 19000; a sum above the file's size means something was sent twice.
        for (const QJsonObject &a : answers())
            if (a.value("path").toString().endsWith('/' + file))
                sent += a.value("sent").toInteger();
        return sent;
    }

private:
    QProcess m_process;
    QString m_log;
    int m_port = 0;
};

} // namespace

class TestReciterDownload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void fetchesEveryVerseOnce_data();
    void fetchesEveryVerseOnce();
    void fetchesChapterFilesWithTheirTable();
    void aKilledDownloadGoesOnWhereItStopped();
    void refusesWhatCannotBeTrusted_data();
    void refusesWhatCannotBeTrusted();
    void aFullDiskStopsAndKeepsWhatIsWhole();
    void theTappedVerseComesFirst();
    void pausesResumesAndCancels();
    void downloadsFromThePanel();

private:
    // Runs the command line; its output.
    QString download(const QString &pattern, const QString &settings, int *exitCode, QProcess *keep = nullptr);
    // QFile::copy does not overwrite, so a verse can be served once per test. A failed copy marks
    // the test as failed but returns from this helper alone.
    void serve(const QStringList &verses);

    ContentPack m_pack;
    // Built once from m_pack in initTestCase() and shared by the tests that make a ReciterDownload
    // themselves.
    std::unique_ptr<ChapterVerses> m_verses;
    // Replaced before every test and data row; dropping the old object deletes its folder with the
    // downloads in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The folder the server hands out, kept apart from the settings folder, so served and
    // downloaded files can be compared.
    QString m_root;
};

void TestReciterDownload::initTestCase()
{
    QVERIFY(m_pack.load(QStringLiteral(":/content"), nullptr));
    m_verses = std::make_unique<ChapterVerses>(m_pack);
}

void TestReciterDownload::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_root = m_dir->filePath("served");
    QDir().mkpath(m_root);
}

void TestReciterDownload::serve(const QStringList &verses)
{
    // The same MP3 under each verse's name.
    for (const QString &verse : verses)
        QVERIFY(QFile::copy(kFixtures + "/verses/067001.mp3", m_root + '/' + verse + ".mp3"));
}

// With keep, the app is started in the caller's process object and the call returns at once with
// an empty string; exitCode is not touched and may be null. Without keep, it waits up to two
// minutes, and exitCode must point to an int, which becomes -1 after a crash.
QString TestReciterDownload::download(const QString &pattern, const QString &settings, int *exitCode, QProcess *keep)
{
    QProcess local;
    QProcess &app = keep ? *keep : local;
    // Progress and error text land in one string, so a test can search it without knowing which
    // channel a message came by.
    app.setProcessChannelMode(QProcess::MergedChannels);
    // The name is the same in every call, so the files end up in reciters/fetched-qari, and a
    // second run with the same settings folder meets the first run's reciter.
    app.start(QStringLiteral(TARVELO_APP), {"-platform", "offscreen", "--download-reciter", pattern, "--reciter-name",
                                             "Fetched Qari", "--settings-dir", settings});
    if (keep)
        return {};
    app.waitForFinished(120000);
    *exitCode = app.exitStatus() == QProcess::NormalExit ? app.exitCode() : -1;
    return QString::fromUtf8(app.readAll());
}

void TestReciterDownload::fetchesEveryVerseOnce_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("verses");
    QTest::addColumn<bool>("resumed"); // each file came in two answers, the second a range
    QTest::newRow("a good server") << "ok" << QStringList{"067001", "067002", "067003"} << false;
    QTest::newRow("dropped connections") << "drop" << QStringList{"067001", "067002", "067003"} << true;
    // This row passes only if the log counts no sent bytes for an error answer, because the sum
    // per file must equal the file's size exactly. The number of tries is left open.
    QTest::newRow("server errors") << "flaky" << QStringList{"067001", "067002"} << false;
    QTest::newRow("a stall") << "stall" << QStringList{"067004"} << true;
}

// Runs the app once per server mode and requires the same end state each time: whole files, no
// partial ones and a byte count equal to the size.
void TestReciterDownload::fetchesEveryVerseOnce()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, verses);
    QFETCH(bool, resumed);
    serve(verses);
    Server server(m_root, m_dir->path());
    QVERIFY(server.port() > 0);
    int exitCode = 0;
    const QString out = download(server.url("/" + mode + "/{sss}{aaa}.mp3"), m_dir->filePath("settings"), &exitCode);
    QCOMPARE(exitCode, 0);
    // Chapter 67 has 30 verses and the server holds at most three of them here, so the missing
    // ones must not turn the run into a failure: the exit code above is still 0.
    QVERIFY2(out.contains(QStringLiteral("chapter 67: %1 of 30 verses").arg(verses.size())), qPrintable(out.right(3000)));
    // One size serves for every verse, because serve() copies the same MP3 under each name.
    const qint64 size = QFileInfo(m_root + '/' + verses.first() + ".mp3").size();
    for (const QString &verse : verses) {
        const QString name = verse + ".mp3";
        // Nothing was fetched twice, and the file is whole.
        QCOMPARE(server.sentOf(name), size);
        QCOMPARE(QFileInfo(m_dir->filePath("settings/reciters/fetched-qari/" + name)).size(), size);
        if (resumed) {
            QList<QJsonObject> tries;
            for (const QJsonObject &a : server.answers())
                if (a.value("path").toString().endsWith(name))
                    tries.append(a);
            QCOMPARE(tries.size(), 2);
            // The second request must begin at the byte where the first answer ended: after 8000
            // bytes sent, the range is bytes=8000-. A lower start would fetch bytes again, a
            // higher one would leave a hole.
            QCOMPARE(tries[1].value("range").toString(), QStringLiteral("bytes=%1-").arg(tries[0].value("sent").toInteger()));
        }
    }
    QVERIFY(QDir(m_dir->filePath("settings/reciters/fetched-qari")).entryList({"*.part"}).isEmpty());
    // The verses the server lacks are named.
    QVERIFY(out.contains("not on the server (HTTP 404)"));
}

// The sound comes over a connection that drops and the table over a good one, so the chapter file
// has to be resumed before its five timed verses can be counted.
void TestReciterDownload::fetchesChapterFilesWithTheirTable()
{
    QVERIFY(QFile::copy(kFixtures + "/chapter/067.flac", m_root + "/067.flac"));
    QFile table(m_root + "/timings.csv");
    QVERIFY(table.open(QIODevice::WriteOnly));
    // Start times in milliseconds for five verses, two seconds apart. With no rows for verses 6 to
    // 30, the summary must list those as missing.
    table.write("sura,ayah,time\n67,1,0\n67,2,2000\n67,3,4000\n67,4,6000\n67,5,8000\n");
    // Closing flushes the rows to the disk before the server can be asked for them.
    table.close();
    Server server(m_root, m_dir->path());
    QProcess app;
    app.setProcessChannelMode(QProcess::MergedChannels);
    // Started directly, since download() has no parameter for the timing table.
    app.start(QStringLiteral(TARVELO_APP),
              {"-platform", "offscreen", "--download-reciter", server.url("/drop/{sss}.flac"), "--reciter-timings",
               server.url("/ok/timings.csv"), "--reciter-name", "Chapter Qari", "--settings-dir", m_dir->filePath("settings")});
    QVERIFY(app.waitForFinished(60000));
    const QString out = QString::fromUtf8(app.readAll());
    QVERIFY2(app.exitCode() == 0, qPrintable(out.right(2000)));
    QVERIFY2(out.contains("chapter 67: 5 of 30 verses; missing 6-30"), qPrintable(out.right(2000)));
    // The chapter file came in two answers (the connection dropped), never twice.
    QCOMPARE(server.sentOf("067.flac"), QFileInfo(m_root + "/067.flac").size());
    // A second library object reads the folder the app wrote, which shows that the timings were
    // stored and not just printed.
    ReciterLibrary library(m_dir->filePath("settings/reciters"), nullptr);
    QCOMPARE(library.reciters().size(), 1);
    QCOMPARE(library.reciters().first().timings.value(67), QList<qint64>({0, 2000, 4000, 6000, 8000}));
}

// SIGKILL leaves the app no moment to tidy up, so the later runs can go on only from what was
// already on the disk.
void TestReciterDownload::aKilledDownloadGoesOnWhereItStopped()
{
    const QStringList verses{"067001", "067002", "067003", "067004"};
    serve(verses);
    Server server(m_root, m_dir->path());
    const QString settings = m_dir->filePath("settings");
    const QString pattern = server.url("/slow/{sss}{aaa}.mp3");
    QProcess first;
    // Returns as soon as the app is started; the null exit code is allowed because first is passed
    // as keep.
    download(pattern, settings, nullptr, &first);
    // Killed while the first file comes in, then again while the third does.
    const QString firstPart = settings + "/reciters/fetched-qari/067001.mp3.part";
    // Waits up to 10 seconds for 4096 bytes. A missing file has size 0, so the loop also covers
    // the time before it is created. The files are about 19 KiB, so the kill falls well inside the
    // transfer.
    for (int i = 0; i < 1000 && QFileInfo(firstPart).size() < 4096; ++i)
        QTest::qWait(10);
    QVERIFY(QFileInfo(firstPart).size() >= 4096);
    ::kill(pid_t(first.processId()), SIGKILL);
    // The process must have ended before first is used again: QProcess refuses to start while it
    // is still running.
    QVERIFY(first.waitForFinished(5000));
    download(pattern, settings, nullptr, &first);
    const QString third = settings + "/reciters/fetched-qari/067003.mp3.part";
    for (int i = 0; i < 1000 && QFileInfo(third).size() < 4096; ++i)
        QTest::qWait(10);
    QVERIFY(QFileInfo(third).size() >= 4096);
    ::kill(pid_t(first.processId()), SIGKILL);
    QVERIFY(first.waitForFinished(5000));
    // Measured after the app has ended, so the size can no longer change and the next run's range
    // can be compared with it exactly.
    const qint64 partBefore = QFileInfo(third).size();

    int exitCode = 0;
    const QString out = download(pattern, settings, &exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY2(out.contains("chapter 67: 4 of 30 verses"), qPrintable(out.right(2000)));
    // The files that were whole were not asked for again; the one cut off
    // was asked for from the byte it had (what was in flight when the app
    // died is all the server sent twice).
    const qint64 size = QFileInfo(m_root + "/067001.mp3").size();
    // 067001 and 067003 are left out, since each was cut off by a kill and may have had bytes on
    // the way.
    for (const QString &verse : {"067002", "067004"})
        QCOMPARE(server.sentOf(verse + QStringLiteral(".mp3")), size);
    for (const QString &verse : verses)
        QCOMPARE(QFileInfo(settings + "/reciters/fetched-qari/" + verse + ".mp3").size(), size);
    bool rangeAsked = false, firstResumed = false;
    for (const QJsonObject &a : server.answers()) {
        rangeAsked = rangeAsked || (a.value("path").toString().endsWith("067003.mp3")
                                    && a.value("range").toString() == QStringLiteral("bytes=%1-").arg(partBefore));
        // Any range will do for 067001, as its size was not measured after the kill. The log has
        // to write null where no range was asked for: a missing key gives an undefined value,
        // which isNull() does not match.
        firstResumed = firstResumed || (a.value("path").toString().endsWith("067001.mp3") && !a.value("range").isNull());
    }
    QVERIFY(rangeAsked);
    QVERIFY(firstResumed);
    // The same reciter went on: no second one beside it.
    QCOMPARE(QDir(settings + "/reciters").entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"fetched-qari"});
}

void TestReciterDownload::refusesWhatCannotBeTrusted_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("https");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");
    // Three hops pass and nine in the next row do not, so the limit lies somewhere from three to
    // eight.
    QTest::newRow("a few redirects") << "/hop/3/{sss}{aaa}.mp3" << false << 0 << "chapter 67: 1 of 30 verses";
    QTest::newRow("too many redirects") << "/hop/9/{sss}{aaa}.mp3" << false << 1 << "too many or unsafe redirects";
    QTest::newRow("an answer without end") << "/endless/{sss}{aaa}.mp3" << false << 1 << "larger than 32 MB";
    // The x in front gives names the served folder does not hold, so no verse can arrive and the
    // run ends with 1.
    QTest::newRow("nothing there") << "/ok/x{sss}{aaa}.mp3" << false << 1 << "no verse came in whole";
    // The https address points at the port that speaks plain HTTP, so no secure connection can be
    // set up.
    QTest::newRow("no trusted connection") << "/ok/{sss}{aaa}.mp3" << true << 1 << "secure connection cannot be trusted";
    // A pattern that is no web address ends with 2, apart from the 1 of a download that was tried
    // and brought nothing.
    QTest::newRow("not an address") << "ftp://127.0.0.1/{sss}{aaa}.mp3" << false << 2 << "not an http or https address";
}

void TestReciterDownload::refusesWhatCannotBeTrusted()
{
    QFETCH(QString, path);
    QFETCH(bool, https);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    serve({"067001"});
    Server server(m_root, m_dir->path());
    // A path that already has a scheme is used as it stands; the others get the server's address
    // put in front.
    QString pattern = path.contains("://") ? path : server.url(path);
    if (https)
        pattern.replace("http://", "https://");
    int code = 0;
    const QString out = download(pattern, m_dir->filePath("settings"), &code);
    // The text is checked before the exit code, so a failure shows what the app printed.
    QVERIFY2(out.contains(said), qPrintable(out.right(2000)));
    QCOMPARE(code, exitCode);
    // Nothing but the verses' own names is ever written.
    const QStringList written = QDir(m_dir->filePath("settings/reciters/fetched-qari")).entryList(QDir::Files);
    // A missing folder gives an empty list, so a refusal before anything was written passes too. A
    // partial file such as 067001.mp3.part is allowed to remain.
    for (const QString &file : written)
        QVERIFY2(file == "index.json" || QRegularExpression("^\\d{6}\\.mp3(\\.part)?$").match(file).hasMatch(), qPrintable(file));
}

void TestReciterDownload::aFullDiskStopsAndKeepsWhatIsWhole()
{
    const QString settings = m_dir->filePath("small");
    QDir().mkpath(settings);
    // A disk of 64 KiB: the index and two files of about 19 KiB, not three.
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", settings}) != 0)
        QSKIP("no tmpfs can be mounted here");
    // Unmounts on every way out, a failed check included. It is declared before server and
    // library, so it is destroyed after them, and before the temporary folder is removed.
    struct Unmount {
        QString at;
        ~Unmount() { QProcess::execute("umount", {at}); }
    } unmount{settings};
    serve({"067001", "067002", "067003", "067004", "067005"});
    // The port file and log go to the outer folder, not the small disk, so the server can still
    // log once that is full.
    Server server(m_root, m_dir->path());
    int code = 0;
    const QString out = download(server.url("/ok/{sss}{aaa}.mp3"), settings, &code);
    QVERIFY2(out.contains("stopped: the disk is full"), qPrintable(out.right(2000)));
    QCOMPARE(code, 0); // what is whole can be used
    ReciterLibrary library(settings + "/reciters", nullptr);
    QCOMPARE(library.reciters().size(), 1);
    const Reciter &reciter = library.reciters().first();
    // The bounds are loose on purpose of the check: at least one verse came in, and not the five
    // that were served.
    QVERIFY(reciter.versesHeld() >= 1 && reciter.versesHeld() < 5);
    // Every file it counts is whole.
    const qint64 size = QFileInfo(m_root + "/067001.mp3").size();
    // The files are looked up through the index's own names, so an entry for a missing or cut file
    // would show as a different size.
    for (const QString &file : reciter.files)
        QCOMPARE(QFileInfo(settings + "/reciters/" + reciter.id + '/' + file).size(), size);
}

void TestReciterDownload::theTappedVerseComesFirst()
{
    serve({"067001", "067002", "067003", "067004", "067005"});
    Server server(m_root, m_dir->path());
    AppClock clock(AppClock::Mode::Real, 24);
    clock.start();
    ReciterLibrary library(m_dir->filePath("settings/reciters"), nullptr);
    // Limits the reciter to chapter 67, which is why the total further down is 30 and not the
    // whole book.
    library.setSurahs({67});
    ReciterDownload download(library, *m_verses, clock, server.url("/ok/{sss}{aaa}.mp3"), {}, "Fetched Qari");
    // Connected before start(), so the first arrival cannot be missed.
    QSignalSpy arrived(&download, &ReciterDownload::versesArrived);
    download.start();
    // Called without returning to the event loop after start(), so the first request is already
    // chosen and the wish applies to the next one.
    download.prioritise({67, 5});
    QSignalSpy finished(&download, &ReciterDownload::finished);
    QVERIFY(finished.wait(60000));
    QCOMPARE(download.state(), ReciterDownload::State::Done);
    // 67:1 was under way; 67:5 came next.
    QCOMPARE(arrived.at(0).at(0).value<QList<int>>(), QList<int>{67001});
    QCOMPARE(arrived.at(1).at(0).value<QList<int>>(), QList<int>{67005});
    // Five files arrived out of 30 verses wanted. The 25 the server lacks do not count as done,
    // yet the state is still Done.
    QCOMPARE(download.done(), 5);
    QCOMPARE(download.report().value("state").toString(), QStringLiteral("done"));
    QCOMPARE(download.report().value("total").toInt(), 30);
}

// Uses the slow path so that a file is still coming in when pause and cancel are called.
void TestReciterDownload::pausesResumesAndCancels()
{
    serve({"067001", "067002", "067003"});
    Server server(m_root, m_dir->path());
    AppClock clock(AppClock::Mode::Real, 24);
    clock.start();
    ReciterLibrary library(m_dir->filePath("settings/reciters"), nullptr);
    library.setSurahs({67});
    ReciterDownload download(library, *m_verses, clock, server.url("/slow/{sss}{aaa}.mp3"), {}, "Fetched Qari");
    QSignalSpy arrived(&download, &ReciterDownload::versesArrived);
    download.start();
    QVERIFY(arrived.wait(20000));
    download.pause();
    QCOMPARE(download.state(), ReciterDownload::State::Paused);
    const qsizetype asked = server.answers().size();
    // Long enough for a download that ignored the pause to move on; the count must still be 1
    // afterwards.
    QTest::qWait(400);
    QCOMPARE(download.done(), 1);
    download.resume();
    // wait() needs a new signal after the call, so this is the second verse and not the first one
    // again.
    QVERIFY(arrived.wait(20000));
    QCOMPARE(download.done(), 2);
    QVERIFY(server.answers().size() >= asked);
    // A cancel keeps the whole files and drops the one under way.
    QTest::qWait(150);
    download.cancel();
    QCOMPARE(download.state(), ReciterDownload::State::Cancelled);
    const QString folder = library.folderOf(download.reciter().id);
    QVERIFY(QDir(folder).entryList({"*.part"}).isEmpty());
    QCOMPARE(QDir(folder).entryList({"*.mp3"}).size(), 2);
}

// Drives the real interface through a script file. The pause button is tapped twice because it
// also resumes. Verse 67:1 must play from the new folder while the rest may still be loading. The
// end shows 4 of 574, since here the whole book is wanted and not just chapter 67.
void TestReciterDownload::downloadsFromThePanel()
{
    serve({"067001", "067002", "067003", "067004"});
    Server server(m_root, m_dir->path());
    const QString settings = m_dir->filePath("settings");
    // The app makes the folder name from the name typed in the script: Panel Qari becomes
    // panel-qari.
    const QString folder = settings + "/reciters/panel-qari/";
    // In real time: the transfers take the time they take.
    const QString script = QStringLiteral(R"(wait 700
tap btnPlay
wait 600
tap btnPage
type 019
tap btnGo
wait 600
tap btnListening
tap btnReciters
expect download null
tap btnDownloadReciter
expect visible contains "mcReciterDownloadForm"
tap txtReciterPatternInput
type %1
tap txtReciterNameInput
type Panel Qari
tap reciterDownloadStart
expect visible lacks "mcReciterDownloadForm"
expect download.state "running"
waitfor download.done 1
expect reciter "Panel Qari"
expect visible contains "mcReciterDownload"
grab %2
tap reciterDownloadPause
expect download.state "paused"
tap reciterDownloadPause
expect download.state "running"
tap recitersClose
tap listeningClose
tap btn1
expect soundFile "%3"
waitfor download.state "done"
expect download.done 4
expect download.total 574
expect download.name "Panel Qari"
)")
                               .arg(server.url("/slow/{sss}{aaa}.mp3"), m_dir->filePath("download.png"), folder + "067001.mp3");
    QFile file(m_dir->filePath("panel.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(script.toUtf8());
    // Closed before the app starts, so the whole script is on the disk when it is read.
    file.close();
    QProcess app;
    app.start(QStringLiteral(TARVELO_APP),
              {"-platform", "offscreen", "--no-open", "--settings-dir", settings, "--script", file.fileName()});
    // The script's waitfor steps run in real time, hence the generous two minutes.
    QVERIFY(app.waitForFinished(120000));
    const QByteArray err = app.readAllStandardError();
    // A failed expectation has to end the app with a code other than 0; the end of its error
    // output then says which one.
    QVERIFY2(app.exitCode() == 0, err.right(800).constData());
    QVERIFY(QFileInfo(m_dir->filePath("download.png")).size() > 0);
}

// The test itself needs no display: the interface runs in the app's own process on the offscreen
// platform.
QTEST_GUILESS_MAIN(TestReciterDownload)
#include "tst_reciterdownload.moc"
