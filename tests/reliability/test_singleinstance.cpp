// One run of the app per settings folder, as a user meets it: the real app
// started on a folder whose lock file is missing, stale, damaged, from
// another computer or not a file at all.
#include "apprun.h"

#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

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

} // namespace

Q_DECLARE_METATYPE(Place)

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void badLocks_data();
    void badLocks();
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

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
