// Kills the app with SIGKILL at random moments while it writes its settings
// store, and checks after every kill that the store opens and holds either
// what was stored before the last write or what that write stored; the same
// for the memorising store of the reviews and the store of the notes. The
// app taps the language buttons, then the loop switch and the bookmark marker
// in a tight loop, then reveals a verse and marks it, again and again, and
// every other time adds to the note on that verse. Two apps run at once,
// each on its own settings folder.
// Beside it: a second launch on a folder in use hands over to the running
// app, and the lock of a killed run is taken over.
#include "apprun.h"
#include "core/settingsstore.h"
#include "core/storebackend.h"
#include "notes/notebook.h"
#include "platform/trace.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace tarvelo;
using namespace tarvelo::testing;

namespace {

constexpr int kLanes = 2;
// The stores the script writes: the shared one, the memorising one and the
// notes.
const QStringList kStores{kStore, QStringLiteral("memorise"), NoteBook::STORE};
// What each note save of a run types into the note on 55:1, so the note
// read back after a kill is the whole text of some save: the note the run
// began with and, at the cursor, these pieces one after another up to one
// of them. Short, so that a thousand runs stay under the longest note.
const QStringList kNotePieces{QStringLiteral("ی1"), QStringLiteral("य2"), QStringLiteral("r3"), QStringLiteral("ر4"),
                              QStringLiteral("र5")};
constexpr int kFirstFlushTimeoutMs = 10000;

QString writeScript(const QString &folder)
{
    // The language buttons on the start screen, then into the reader (page 1
    // carries the loop switch and the bookmark component) for the loop switch
    // and the marker; a marker tap lands once its transition is over.
    QString script = QStringLiteral("wait 700\n");
    for (int i = 0; i < 3; ++i)
        script += QStringLiteral("tap btnUrdu\ntap btnHindi\ntap btnEnglish\n");
    script += QStringLiteral("tap btnPlay\nwait 700\n");
    for (int i = 0; i < 10; ++i)
        script += QStringLiteral("tap mcLoop\ntap mcBookMark\nwait 300\n");
    // Page 3 in hide mode: each mark saves the reviews, each level the level.
    script += QStringLiteral("tap btnNext\nwait 600\ntap btnNext\nwait 600\ntap btnMemorise\n");
    // Every other time, out of hide mode, the verse's sheet adds to its note
    // and saves it.
    for (int i = 0; i < 10; ++i) {
        script += QStringLiteral("tap hv55_1\ntap btnKnew\ntap btnHideLevel\ntap btnMemorise\n");
        if (i % 2 == 1)
            script += QStringLiteral("hold btnCon1/btn1 600\ntap mcVerseSheet/btnNote\ntype %1\n"
                                     "tap mcVerseSheet/btnSaveNote\ntap btnSheetClose\n").arg(kNotePieces[i / 2]);
        script += QStringLiteral("tap btnMemorise\nwait 100\n");
    }
    const QString path = folder + QStringLiteral("/writes.txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(script.toUtf8());
    return path;
}

// One run of the app that writes its store as fast as the script taps.
struct Victim
{
    QProcess process;
    QByteArray log;
    // By store: the digest of the last flush that finished, and of a flush
    // that began and did not finish.
    QHash<QString, QString> lastCompleted;
    QHash<QString, QString> inProgress;
    qint64 killAtMs = -1;  // on the lane's clock, once writes are under way

    void start(const QString &settings, const QString &script)
    {
        process.setProgram(QStringLiteral(TARVELO_APP));
        process.setArguments({QStringLiteral("-platform"), QStringLiteral("offscreen"),
                              QStringLiteral("--virtual-time"), QStringLiteral("--settings-dir"), settings,
                              QStringLiteral("--script"), script});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tarvelo.store.debug=true"));
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{category}: %{message}"));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        process.setProcessEnvironment(env);
        process.start();
    }
    void readLog() { log += process.readAllStandardError(); }
    bool writing() const { return log.contains("flushed"); }

    void followFlushes()
    {
        const QStringList lines = QString::fromUtf8(log).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.size() != 4 || words[0] != QLatin1String("tarvelo.store:"))
                continue;
            if (words[1] == QLatin1String("flush")) {
                inProgress.insert(words[2], words[3]);
            } else if (words[1] == QLatin1String("flushed")) {
                if (words[3] == QLatin1String("true"))
                    lastCompleted.insert(words[2], inProgress.value(words[2]));
                inProgress.remove(words[2]);
            }
        }
    }
};

// One settings folder and the runs of the app on it, one after another:
// every run starts from the store the one before left.
struct Lane
{
    explicit Lane(quint32 seed) : random(seed), script(writeScript(dir.path())) {}

    // Only the store, the script and the lock file of the killed run stay
    // from one run to the next, so every run takes over a stale lock. A copy
    // of the store kept aside would mean a run found it damaged. A
    // half-written temporary file of the store's atomic save is what a kill
    // in the middle of a flush leaves; it is counted and left for the next
    // run, which must have removed it by the time it is killed in turn.
    // Everything else the app keeps there goes (its rating prompt's launch
    // count, which would soon put a prompt over the start screen).
    bool startsClean()
    {
        QDir folder(dir.path());
        QStringList temporaries;
        for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
            const auto storeFile = std::find_if(kStores.cbegin(), kStores.cend(), [&name](const QString &store) {
                return name.startsWith(store + QStringLiteral(".json"));
            });
            if (name == QLatin1String("tarvelo.lock") || folder.filePath(name) == script
                || (storeFile != kStores.cend() && name == *storeFile + QStringLiteral(".json")))
                continue;
            if (storeFile != kStores.cend()) {
                if (seenTemporaries.contains(name)) {
                    qWarning("%s, left by an interrupted save, outlived the next run", qPrintable(name));
                    return false;
                }
                ++halfWrittenLeft;
                temporaries.append(name);
                continue;
            }
            if (std::any_of(kStores.cbegin(), kStores.cend(), [&name](const QString &s) { return name.startsWith(s); })) {
                qWarning("%s is left beside the store", qPrintable(name));
                return false;
            }
            folder.remove(name);
        }
        seenTemporaries = temporaries;
        return true;
    }

    QTemporaryDir dir;
    QRandomGenerator random;
    QString script;
    QElapsedTimer clock;
    std::unique_ptr<Victim> victim;
    // By store, the digest of what the last run left on disk.
    QHash<QString, QString> onDisk;
    // The note on 55:1 the last run left.
    QString note;
    int kills = 0;
    int killedMidFlush = 0;
    int halfWrittenLeft = 0;
    QStringList seenTemporaries;
};

// How long a run writes before it ends by itself, measured on one whole run.
qint64 writingSpan(const QString &script)
{
    QTemporaryDir settings;
    Victim victim;
    victim.start(settings.path(), script);
    QElapsedTimer since;
    while (victim.process.state() != QProcess::NotRunning || victim.process.bytesAvailable()) {
        victim.process.waitForReadyRead(20);
        victim.readLog();
        if (victim.writing() && !since.isValid())
            since.start();
    }
    return since.isValid() ? since.elapsed() : 0;
}

} // namespace

class TestKillSaves : public QObject
{
    Q_OBJECT

private slots:
    void killsNeverLoseOrDamageTheStore();
    void secondLaunchOnTheSameFolderHandsOver();
    void lockOfAKilledRunIsTakenOver();
};

void TestKillSaves::killsNeverLoseOrDamageTheStore()
{
    const int rounds = qEnvironmentVariableIntValue("TARVELO_KILL_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("TARVELO_KILL_ROUNDS") : 1000;
    std::vector<std::unique_ptr<Lane>> lanes;
    for (int i = 0; i < kLanes; ++i)
        lanes.push_back(std::make_unique<Lane>(20261223 + i));
    // Kill moments spread over the whole time a run writes, not only its start.
    const qint64 span = writingSpan(lanes.front()->script);
    QVERIFY2(span > 0, "a whole run of the script never wrote its store");
    qInfo("a whole run writes for %lld ms", static_cast<long long>(span));

    int started = 0;
    int finished = 0;
    while (finished < rounds) {
        for (auto &lane : lanes) {
            if (!lane->victim && started < rounds) {
                QVERIFY(lane->startsClean());
                lane->victim = std::make_unique<Victim>();
                lane->victim->start(lane->dir.path(), lane->script);
                QVERIFY(lane->victim->process.waitForStarted());
                lane->clock.start();
                ++started;
            }
        }
        for (auto &lane : lanes) {
            Victim *victim = lane->victim.get();
            if (!victim)
                continue;
            victim->readLog();
            if (victim->killAtMs < 0) {
                if (victim->writing())
                    victim->killAtMs = lane->clock.elapsed() + qint64(lane->random.bounded(double(span) * 0.9));
                else
                    QVERIFY2(lane->clock.elapsed() < kFirstFlushTimeoutMs && victim->process.state() == QProcess::Running,
                             qPrintable(QStringLiteral("a run never wrote its store: %1").arg(QString::fromUtf8(victim->log))));
                continue;
            }
            if (lane->clock.elapsed() < victim->killAtMs)
                continue;

            victim->process.kill();
            victim->process.waitForFinished();
            victim->readLog();
            victim->followFlushes();
            ++lane->kills;
            if (!victim->inProgress.isEmpty())
                ++lane->killedMidFlush;
            const int round = finished++;

            FileStoreBackend backend(lane->dir.path());
            DebugTrace trace;
            SettingsStores stores(backend, trace);
            for (const QString &name : kStores) {
                // The shared store is written at every run's start, before
                // any kill; the memorising one only once a run gets to it.
                QFile file(QDir(lane->dir.path()).filePath(name + QStringLiteral(".json")));
                const bool exists = file.open(QIODevice::ReadOnly);
                QVERIFY2(exists || name != kStore, qPrintable(QStringLiteral("round %1: store lost").arg(round)));
                const QString digest = exists
                    ? QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex())
                    : QString();
                file.close();
                const QString before = victim->lastCompleted.value(name, lane->onDisk.value(name));
                QVERIFY2(digest == before || (victim->inProgress.contains(name) && digest == victim->inProgress.value(name)),
                         qPrintable(QStringLiteral("round %1: store %2 holds neither the old nor the new value")
                                        .arg(round).arg(name)));
                QVERIFY2(!exists || stores.open(name),
                         qPrintable(QStringLiteral("round %1: store %2 does not open").arg(round).arg(name)));
                lane->onDisk.insert(name, digest);
            }
            const NoteBook notes([&stores] { return stores.open(NoteBook::STORE); }, [] { return QDateTime(); });
            const QString note = notes.note(QStringLiteral("55:1")).value_or(VerseNote{}).text;
            // The editor opens with the cursor at the start of the note; before
            // or after, what a run typed stays in one piece.
            QString typed;
            bool isASave = note == lane->note;
            for (const QString &piece : kNotePieces) {
                typed += piece;
                isASave = isASave || note == (typed + lane->note).left(NoteBook::kMaxLength)
                          || note == (lane->note + typed).left(NoteBook::kMaxLength);
            }
            QVERIFY2(isASave, qPrintable(QStringLiteral("round %1: the note read back is \"%2\", after \"%3\"")
                                             .arg(round).arg(note.right(40), lane->note.right(40))));
            lane->note = note;
            lane->victim.reset();
        }
        QTest::qWait(1);
    }

    int killedMidFlush = 0;
    int halfWrittenLeft = 0;
    for (const auto &lane : lanes) {
        QVERIFY(lane->startsClean());
        killedMidFlush += lane->killedMidFlush;
        halfWrittenLeft += lane->halfWrittenLeft;
    }
    qInfo("%d kills survived, %d of them in the middle of a flush; %d left a temporary file of the save behind",
          finished, killedMidFlush, halfWrittenLeft);
}

void TestKillSaves::secondLaunchOnTheSameFolderHandsOver()
{
    // The first run bookmarks page 1 and waits to be asked to the front; the
    // second, on the same folder, would choose Urdu but only hands over.
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings"));
    const QString first = writeFile(dir.filePath(QStringLiteral("first.txt")),
                                    QStringLiteral("wait 700\ntap btnPlay\nwait 700\ntap mcBookMark\n"
                                                   "waitfor trace mentions \"brought to the front\"\n"));
    const QString second = writeFile(dir.filePath(QStringLiteral("second.txt")),
                                     QStringLiteral("wait 700\ntap btnUrdu\nwait 300\n"));
    Run running(settings, first);
    // The fresh bookmark list, then the bookmark.
    QVERIFY2(running.waitForLog("flushed lumqen_android_free true", 15000, 2), running.log.constData());
    const QJsonObject before = storeIn(settings);

    Run later(settings, second);
    QVERIFY2(later.finish(10000), later.log.constData());
    QCOMPARE(later.process.exitCode(), 0);
    QVERIFY2(later.log.contains("already running"), later.log.constData());

    // The running app was asked to the front (its script waits for that),
    // and nothing of the second launch reached the store.
    QVERIFY2(running.finish(20000), running.log.constData());
    QCOMPARE(running.process.exitCode(), 0);
    QCOMPARE(storeIn(settings), before);
    QVERIFY(!storeIn(settings).contains(QStringLiteral("lang")));
    QVERIFY(storeIn(settings).value(QStringLiteral("arrBookMe")).toArray().at(1).toBool());
}

void TestKillSaves::lockOfAKilledRunIsTakenOver()
{
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings"));
    const QString waits = writeFile(dir.filePath(QStringLiteral("waits.txt")),
                                    QStringLiteral("wait 700\ntap btnHindi\nwait 60000\n"));
    const QString chooses = writeFile(dir.filePath(QStringLiteral("chooses.txt")),
                                      QStringLiteral("wait 700\ntap btnUrdu\nwait 300\n"));
    {
        Run killed(settings, waits);
        QVERIFY2(killed.waitForLog("flushed lumqen_android_free true", 15000), killed.log.constData());
        killed.process.kill();
        killed.process.waitForFinished();
    }
    QVERIFY(QFileInfo::exists(QDir(settings).filePath(QStringLiteral("tarvelo.lock"))));
    Run next(settings, chooses);
    QVERIFY2(next.finish(20000), next.log.constData());
    QCOMPARE(next.process.exitCode(), 0);
    QVERIFY2(!next.log.contains("already running"), next.log.constData());
    QCOMPARE(storeIn(settings).value(QStringLiteral("lang")).toString(), QStringLiteral("ur"));
}

QTEST_GUILESS_MAIN(TestKillSaves)
#include "test_killsaves.moc"
