// One run of the app per settings folder, as a user meets it: the real app
// started on a folder whose lock file is missing, stale, damaged, from
// another computer or not a file at all; the hand-over socket under a flood
// of connections, out of file descriptors, and with its name taken.
#include "apprun.h"
#include "app/handover.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <vector>

using namespace tarvelo;
using namespace tarvelo::testing;

namespace {

const QString kLock = QStringLiteral("tarvelo.lock");

// What a lock written by QLockFile holds: pid, app, host, machine, boot.
QByteArray lockText(qint64 pid, const QString &app, const QString &host, const QByteArray &machine,
                    const QByteArray &boot)
{
    return QByteArray::number(pid) + '\n' + app.toUtf8() + '\n' + host.toUtf8() + '\n' + machine + '\n' + boot + '\n';
}

enum class Place {
    Empty,
    RandomBytes,
    OtherProgram,  // a live process, but not of this app
    EarlierBoot,   // a live run of this app, named by a lock from before the computer last started
    OtherComputer,
    Fifo,
    DevZeroLink,
    DanglingLink,
    EmptyFolder,
    FullFolder,
};

// A plain client of the hand-over socket, as any local program can be one.
int connectTo(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int openDescriptors(qint64 pid)
{
    return int(QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::Files | QDir::System).size());
}

// The file-descriptor limit of this process, put back when the case ends.
struct DescriptorLimit
{
    DescriptorLimit() { ::getrlimit(RLIMIT_NOFILE, &saved); }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &saved); }
    bool set(rlim_t soft)
    {
        rlimit limit = saved;
        limit.rlim_cur = std::min(soft, saved.rlim_max);
        return ::setrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur == soft;
    }
    rlimit saved {};
};

// Another user's process: a program run under uid and gid 65534 (needs root;
// the system's own python3, which python3-pyatspi brings).
QProcess *asNobody(QObject *parent, const QStringList &command)
{
    auto *process = new QProcess(parent);
    process->start(QStringLiteral("setpriv"),
                   QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                               QStringLiteral("--clear-groups"), QStringLiteral("--")}
                       + command);
    return process;
}

} // namespace

Q_DECLARE_METATYPE(Place)

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void badLocks_data();
    void badLocks();
    void floodOfConnectionsLeavesTheHandOverWorking();
    void failedAcceptKeepsListening();
    void nameTakenByAFileOfAnotherOwner();
    void socketServedByAnotherUserIsNotAsked();
    void anotherComputerAsksInAWindow_data();
    void anotherComputerAsksInAWindow();
};

void TestSingleInstance::badLocks_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("says"); // in the log

    const QStringList none;
    QTest::newRow("empty (a power cut)") << Place::Empty << none << true << "the lock names no run";
    QTest::newRow("random bytes") << Place::RandomBytes << none << true << "the lock names no run";
    QTest::newRow("a process of another program") << Place::OtherProgram << none << true << "";
    QTest::newRow("from an earlier boot") << Place::EarlierBoot << none << true << "before this computer last started";
    QTest::newRow("another computer") << Place::OtherComputer << none << false
                                      << "on the computer \"faraway-laptop\". Close it there";
    QTest::newRow("another computer, taken over")
        << Place::OtherComputer << QStringList{QStringLiteral("--take-over")} << true << "taking over the lock";
    QTest::newRow("FIFO") << Place::Fifo << none << true << "a FIFO stood in the lock's place";
    QTest::newRow("link to /dev/zero") << Place::DevZeroLink << none << true << "a link stood in the lock's place";
    QTest::newRow("dangling link") << Place::DanglingLink << none << true << "a link stood in the lock's place";
    QTest::newRow("empty folder") << Place::EmptyFolder << none << true << "an empty folder stood";
    QTest::newRow("folder with a file") << Place::FullFolder << none << true << "running without the one-run lock";
}

void TestSingleInstance::badLocks()
{
    QFETCH(Place, place);
    QFETCH(QStringList, options);
    QFETCH(bool, starts);
    QFETCH(QString, says);

    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings"));
    QVERIFY(QDir().mkpath(settings));
    const QString lock = QDir(settings).filePath(kLock);
    const QByteArray lockName = QFile::encodeName(lock);
    const QString host = QSysInfo::machineHostName();
    const QByteArray machine = QSysInfo::machineUniqueId();
    const QByteArray boot = QSysInfo::bootUniqueId();

    // A live process the lock may name, ended by its pid.
    std::unique_ptr<QProcess> other;
    std::unique_ptr<QTemporaryDir> otherSettings;
    const auto startOther = [&](const QString &program, const QStringList &arguments) {
        other = std::make_unique<QProcess>();
        other->start(program, arguments);
        QVERIFY(other->waitForStarted());
    };
    switch (place) {
    case Place::Empty: writeFile(lock, QString()); break;
    case Place::RandomBytes: {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < 300; ++i)
            file.putChar(char((i * 97 + 13) & 0xff));
        break;
    }
    case Place::OtherProgram:
        startOther(QStringLiteral("sleep"), {QStringLiteral("60")});
        writeFile(lock, QString::fromUtf8(lockText(other->processId(), QStringLiteral("tarvelo"), host, machine, boot)));
        break;
    case Place::EarlierBoot: {
        otherSettings = std::make_unique<QTemporaryDir>();
        const QString waits = writeFile(otherSettings->filePath(QStringLiteral("waits.txt")), QStringLiteral("wait 60000\n"));
        startOther(QStringLiteral(TARVELO_APP), {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                                 QStringLiteral("--settings-dir"), otherSettings->path(),
                                                 QStringLiteral("--script"), waits});
        writeFile(lock, QString::fromUtf8(lockText(other->processId(), QStringLiteral("tarvelo"), host, machine,
                                                   QByteArray("00000000-0000-0000-0000-000000000000"))));
        break;
    }
    case Place::OtherComputer:
        writeFile(lock, QString::fromUtf8(lockText(4242, QStringLiteral("tarvelo"), QStringLiteral("faraway-laptop"),
                                                   QByteArray("0123456789abcdef0123456789abcdef"),
                                                   QByteArray("11111111-2222-3333-4444-555555555555"))));
        break;
    case Place::Fifo: QVERIFY(::mkfifo(lockName.constData(), 0600) == 0); break;
    case Place::DevZeroLink: QVERIFY(QFile::link(QStringLiteral("/dev/zero"), lock)); break;
    case Place::DanglingLink: QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone/tarvelo.lock")), lock)); break;
    case Place::EmptyFolder: QVERIFY(QDir().mkpath(lock)); break;
    case Place::FullFolder:
        QVERIFY(QDir().mkpath(lock));
        writeFile(QDir(lock).filePath(QStringLiteral("mine.txt")), QStringLiteral("the user's"));
        break;
    }

    const QString chooses = writeFile(dir.filePath(QStringLiteral("chooses.txt")),
                                      QStringLiteral("wait 700\ntap btnUrdu\nwait 300\n"));
    Run run(settings, chooses, options);
    const bool ended = run.finish(30000);
    if (other) {
        other->kill();
        other->waitForFinished();
    }
    QVERIFY2(ended, run.log.constData());
    QVERIFY2(says.isEmpty() || run.log.contains(says.toUtf8()), run.log.constData());
    QVERIFY2(!run.log.contains("already running"), run.log.constData());
    if (starts) {
        QCOMPARE(run.process.exitCode(), 0);
        QCOMPARE(storeIn(settings).value(QStringLiteral("lang")).toString(), QStringLiteral("ur"));
    } else {
        // Told what to do, and nothing of this run reached the folder.
        QCOMPARE(run.process.exitCode(), 1);
        QVERIFY2(run.log.contains("--take-over"), run.log.constData());
        QVERIFY(storeIn(settings).isEmpty());
        QVERIFY(QFileInfo(lock).isFile());
    }
    if (place == Place::FullFolder)
        QVERIFY(QFileInfo::exists(QDir(lock).filePath(QStringLiteral("mine.txt"))));
    if (place == Place::DevZeroLink)
        QVERIFY(QFileInfo(QStringLiteral("/dev/zero")).exists());
}

void TestSingleInstance::floodOfConnectionsLeavesTheHandOverWorking()
{
    // The running app may hold 64 descriptors; 1,100 connections are held
    // open on its hand-over socket, and a later launch still gets through.
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings"));
    const QString waits = writeFile(dir.filePath(QStringLiteral("waits.txt")),
                                    QStringLiteral("wait 700\nwaitfor trace mentions \"brought to the front\"\n"));
    const QString chooses = writeFile(dir.filePath(QStringLiteral("chooses.txt")),
                                      QStringLiteral("wait 700\ntap btnUrdu\nwait 300\n"));
    QProcessEnvironment debug;
    debug.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tarvelo.instance.debug=true"));
    Run running(settings, waits, {}, debug);
    QVERIFY(running.process.waitForStarted());
    const qint64 pid = running.process.processId();
    const rlimit few{64, 64};
    QVERIFY(::prlimit(pid_t(pid), RLIMIT_NOFILE, &few, nullptr) == 0);
    QVERIFY2(running.waitForLog("hand-over socket at", 15000), running.log.constData());
    const QString path = HandOver::places(settings).first();
    QVERIFY2(running.log.contains(path.toUtf8()), running.log.constData());
    const int before = openDescriptors(pid);

    DescriptorLimit limit;
    QVERIFY(limit.set(1100 + 64));
    std::vector<int> flood;
    for (int i = 0; i < 1100; ++i) {
        if (const int fd = connectTo(path); fd >= 0)
            flood.push_back(fd);
        if (i % 50 == 0)
            QTest::qWait(1); // the app takes some in between
    }
    QVERIFY2(flood.size() >= 16, qPrintable(QString::number(flood.size())));
    QTest::qWait(200);
    const int during = openDescriptors(pid);
    // A connection or two may be on its way in or out at the moment of looking.
    QVERIFY2(during <= before + HandOverServer::kMaxOpen + 2,
             qPrintable(QStringLiteral("%1 descriptors before, %2 during the flood").arg(before).arg(during)));

    // The flood still held, a later launch hands over.
    Run later(settings, chooses);
    QVERIFY2(later.finish(20000), later.log.constData());
    QVERIFY2(later.log.contains("its window was brought to the front"), later.log.constData());
    QCOMPARE(later.process.exitCode(), 0);
    for (const int fd : flood)
        ::close(fd);
    QVERIFY2(running.finish(20000), running.log.constData());
    QCOMPARE(running.process.exitCode(), 0);
    QVERIFY(storeIn(settings).value(QStringLiteral("lang")).isUndefined());
}

void TestSingleInstance::failedAcceptKeepsListening()
{
    // This process runs out of descriptors with a connection waiting: the
    // connection is turned away, the socket keeps listening, and the next
    // one is heard once descriptors are free again.
    QTemporaryDir dir;
    HandOverServer server;
    QString detail;
    QVERIFY(server.listen(HandOver::places(dir.path()), &detail));
    QSignalSpy raised(&server, &HandOverServer::raiseAsked);

    DescriptorLimit limit;
    QVERIFY(limit.set(rlim_t(openDescriptors(::getpid())) + 8));
    std::vector<int> fillers;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        fillers.push_back(fd);
    QVERIFY(!fillers.empty());
    ::close(fillers.back()); // room for the client's end only
    fillers.pop_back();
    const int first = connectTo(server.path());
    QVERIFY(first >= 0);
    QVERIFY(::write(first, "raise\n", 6) == 6);
    char byte = 0;
    QVERIFY(QTest::qWaitFor([&] { return ::read(first, &byte, 1) == 0; }, 5000));
    QCOMPARE(raised.count(), 0);
    ::close(first);
    for (const int fd : fillers)
        ::close(fd);

    const int second = connectTo(server.path());
    QVERIFY(second >= 0);
    QVERIFY(::write(second, "raise\n", 6) == 6);
    QVERIFY(raised.wait(5000));
    QByteArray answer;
    QVERIFY(QTest::qWaitFor([&] {
        char chunk[16];
        const ssize_t got = ::read(second, chunk, sizeof chunk);
        if (got > 0)
            answer.append(chunk, got);
        return answer.contains('\n');
    }, 5000));
    QCOMPARE(answer, QByteArray("raised\n"));
    ::close(second);
}

void TestSingleInstance::nameTakenByAFileOfAnotherOwner()
{
    // Someone else's file at the socket's name in the settings folder: left
    // as it is; the app listens at its next place and a later launch finds it.
    if (::geteuid() != 0)
        QSKIP("giving a file to another owner needs root");
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings"));
    QVERIFY(QDir().mkpath(settings));
    const QString taken = HandOver::places(settings).first();
    writeFile(taken, QStringLiteral("not the app's"));
    QVERIFY(::chown(QFile::encodeName(taken).constData(), 65534, 65534) == 0);

    const QString waits = writeFile(dir.filePath(QStringLiteral("waits.txt")),
                                    QStringLiteral("wait 700\nwaitfor trace mentions \"brought to the front\"\n"));
    const QString chooses = writeFile(dir.filePath(QStringLiteral("chooses.txt")), QStringLiteral("wait 300\n"));
    Run running(settings, waits);
    QVERIFY2(running.waitForLog("taken by a file of user 65534; left alone", 15000), running.log.constData());
    Run later(settings, chooses);
    QVERIFY2(later.finish(20000), later.log.constData());
    QVERIFY2(later.log.contains("its window was brought to the front"), later.log.constData());
    QVERIFY2(running.finish(20000), running.log.constData());
    QCOMPARE(running.process.exitCode(), 0);
    struct stat info {};
    QVERIFY(::lstat(QFile::encodeName(taken).constData(), &info) == 0);
    QVERIFY(S_ISREG(info.st_mode) && info.st_uid == 65534);
}

void TestSingleInstance::socketServedByAnotherUserIsNotAsked()
{
    // A socket of this user's name and owner, but another user listens on
    // it (a name swapped in under the app): the later launch checks whom it
    // talks to and says nothing to it.
    if (::geteuid() != 0)
        QSKIP("a process of another user needs root");
    QTemporaryDir open;
    QVERIFY(QFile::setPermissions(open.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                   | QFileDevice::ReadOther | QFileDevice::WriteOther
                                                   | QFileDevice::ExeOther));
    const QString bound = open.filePath(QStringLiteral("s"));
    const QString heard = open.filePath(QStringLiteral("heard"));
    std::unique_ptr<QProcess> squatter(asNobody(nullptr, {
        QStringLiteral("/usr/bin/python3"), QStringLiteral("-c"),
        QStringLiteral("import socket,sys\n"
                       "s=socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen()\n"
                       "c,_=s.accept(); c.settimeout(5); data=b''\n"
                       "try:\n"
                       "  while True:\n"
                       "    b=c.recv(100)\n"
                       "    if not b: break\n"
                       "    data+=b\n"
                       "except Exception: pass\n"
                       "open(sys.argv[2],'wb').write(data)\n"),
        bound, heard}));
    QVERIFY(squatter->waitForStarted());
    QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(bound); }, 5000));
    QTemporaryDir settings;
    const QString place = HandOver::places(settings.path()).first();
    QVERIFY(QFile::rename(bound, place));
    QVERIFY(::lchown(QFile::encodeName(place).constData(), ::geteuid(), ::getegid()) == 0);

    QString detail;
    QCOMPARE(HandOver::askToRaise({place}, 500, &detail), HandOver::Answer::NoAnswer);
    QVERIFY2(detail.contains(QStringLiteral("served by another user; not asked")), qPrintable(detail));
    QVERIFY(squatter->waitForFinished(10000));
    QCOMPARE(QFile(heard).size(), 0);
    QVERIFY(QFile::exists(heard));
}

void TestSingleInstance::anotherComputerAsksInAWindow_data()
{
    QTest::addColumn<QString>("lang");  // in the store
    QTest::addColumn<QString>("title"); // of the window, in that language
    QTest::addColumn<QString>("keys");  // what the user presses there
    QTest::addColumn<bool>("starts");

    QTest::newRow("Urdu, open here anyway")
        << "ur" << QStringLiteral("ترویلو دوسرے کمپیوٹر پر کھلا ہے") << "Return" << true;
    QTest::newRow("Hindi, quit") << "hi" << QStringLiteral("तरवेलो दूसरे कंप्यूटर पर खुला है") << "Tab Return" << false;
}

// Started from the launcher, the user reads no terminal: a lock of another
// computer is told in a window in the language of the store, which is only
// read, and "Open here anyway" takes the folder over as --take-over does.
void TestSingleInstance::anotherComputerAsksInAWindow()
{
    QFETCH(QString, lang);
    QFETCH(QString, title);
    QFETCH(QString, keys);
    QFETCH(bool, starts);

    QProcess xvfb;
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                       QStringLiteral("0"), QStringLiteral("1024x768x24")});
    QVERIFY(xvfb.waitForStarted());
    QString display;
    for (int i = 0; i < 100 && !display.endsWith(QLatin1Char('\n')); ++i) {
        xvfb.waitForReadyRead(100);
        display += QString::fromLatin1(xvfb.readAllStandardOutput());
    }
    display = QLatin1Char(':') + display.trimmed();
    QVERIFY2(display.size() > 1, "Xvfb gave no display number");
    const auto endXvfb = qScopeGuard([&] {
        xvfb.kill();
        xvfb.waitForFinished();
    });

    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings"));
    QVERIFY(QDir().mkpath(settings));
    const QString storeText = QStringLiteral("{\"lang\": \"%1\"}").arg(lang);
    const QString store = writeFile(QDir(settings).filePath(kStore + QStringLiteral(".json")), storeText);
    const QString lock = writeFile(QDir(settings).filePath(kLock),
                                   QString::fromUtf8(lockText(4242, QStringLiteral("tarvelo"), QStringLiteral("faraway-laptop"),
                                                              QByteArray("0123456789abcdef0123456789abcdef"),
                                                              QByteArray("11111111-2222-3333-4444-555555555555"))));
    const QString waits = writeFile(dir.filePath(QStringLiteral("waits.txt")), QStringLiteral("wait 500\n"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    QProcess app;
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QStringLiteral(TARVELO_APP), {QStringLiteral("--settings-dir"), settings, QStringLiteral("--no-open"),
                                            QStringLiteral("--script"), waits});
    QVERIFY(app.waitForStarted());
    const auto endApp = qScopeGuard([&] {
        if (app.state() != QProcess::NotRunning) {
            app.kill();
            app.waitForFinished();
        }
    });

    const auto xdotool = [&](const QStringList &arguments) {
        QProcess tool;
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(20000)) {
            tool.kill();
            tool.waitForFinished();
        }
        return QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    // The window is found by its title, so only the store's language finds it.
    const QStringList windows = xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"), title});
    QVERIFY2(!windows.isEmpty(), app.readAll().constData());
    QVERIFY(app.state() == QProcess::Running);
    xdotool(QStringList{QStringLiteral("windowfocus"), QStringLiteral("--sync"), windows.constFirst(), QStringLiteral("key")}
            + keys.split(QLatin1Char(' ')));
    QVERIFY(app.waitForFinished(30000));
    const QByteArray log = app.readAll();
    // The line for a terminal stays.
    QVERIFY2(log.contains("on the computer \"faraway-laptop\""), log.constData());
    if (starts) {
        QCOMPARE(app.exitCode(), 0);
        QVERIFY2(log.contains("taking over the lock"), log.constData());
        // The run held the folder and gave it up at its end.
        QVERIFY(!QFileInfo::exists(lock));
    } else {
        QCOMPARE(app.exitCode(), 1);
        QVERIFY(QFileInfo(lock).isFile());
        QCOMPARE(QDir(settings).entryList(QDir::Files).size(), 2);
        QFile file(store);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), storeText);
    }
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
