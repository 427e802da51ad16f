// The sound server goes away for five seconds in the middle of a recitation
// and comes back. The server is a private one of this test's own
// (tools/sound-server.sh: its own folder and socket, ended by its process id).
#include "core/clock.h"
#include "recitation/audio/audioengine.h"
#include "recitation/audio/audiooutputfactory.h"
#include "recitation/audio/deferredaudiooutput.h"
#include "recitation/audio/codecs/opusrecording.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarvelo;

namespace {

const QString kFixtures = QStringLiteral(TARVELO_AUDIO_FIXTURES);
const QString kServerScript = QStringLiteral(TARVELO_SOURCE_DIR "/tools/sound-server.sh");

} // namespace

class TestSoundServerAway : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void soundComesBackWithTheServer();

private:
    bool server(const QString &command);
    // The recitation streams the server is playing now.
    int streamsOnServer();

    QTemporaryDir m_dir;
};

bool TestSoundServerAway::server(const QString &command)
{
    return QProcess::execute(QStringLiteral("sh"), {kServerScript, command, m_dir.filePath(QStringLiteral("server"))})
           == 0;
}

int TestSoundServerAway::streamsOnServer()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0)
        return -1;
    return int(pactl.readAllStandardOutput().count("media.name = \"Recitation\""));
}

void TestSoundServerAway::initTestCase()
{
    QVERIFY(server(QStringLiteral("start")));
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(m_dir.filePath(QStringLiteral("server/native"))));
}

void TestSoundServerAway::cleanupTestCase()
{
    server(QStringLiteral("stop"));
}

void TestSoundServerAway::soundComesBackWithTheServer()
{
    AppClock clock(AppClock::Mode::Real, 24);
    auto output = std::make_unique<DeferredAudioOutput>(
        clock, [&clock] { return openAudioOutput(clock, {QStringLiteral(TARVELO_AUDIO_PLUGIN_DIR)}); });
    QList<bool> told;
    connect(output.get(), &DeferredAudioOutput::soundOutputChanged, this,
            [&told](bool available) { told.append(available); });
    AudioEngine engine(clock, std::move(output));
    clock.start();
    auto recording = std::make_shared<OpusRecording>();
    QVERIFY(recording->openFile(kFixtures + QStringLiteral("/long.opus")));
    engine.play(recording, 0);
    QTRY_COMPARE_WITH_TIMEOUT(streamsOnServer(), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(engine.positionSamples() > 9600, 5000);

    // Away: the recitation goes on silently on the clock, and that is told once.
    QVERIFY(server(QStringLiteral("stop")));
    QTRY_COMPARE_WITH_TIMEOUT(told, QList<bool>{false}, 5000);
    const qint64 away = engine.positionSamples();
    QTest::qWait(5000);
    QVERIFY(engine.isSounding());
    QVERIFY2(engine.positionSamples() > away + 48000 * 3, qPrintable(QString::number(engine.positionSamples() - away)));
    QCOMPARE(told, QList<bool>{false});

    // Back: the same run sounds again through the server, and that is told.
    QVERIFY(server(QStringLiteral("start")));
    QTRY_COMPARE_WITH_TIMEOUT(told, (QList<bool>{false, true}), 3 * DeferredAudioOutput::kRetryMs + 5000);
    QTRY_COMPARE_WITH_TIMEOUT(streamsOnServer(), 1, 5000);
    const qint64 back = engine.positionSamples();
    QTRY_VERIFY_WITH_TIMEOUT(engine.positionSamples() > back + 9600, 5000);
    QVERIFY(engine.isSounding());

    // And a recitation started later sounds from the start.
    engine.stopAll();
    QTRY_COMPARE_WITH_TIMEOUT(streamsOnServer(), 0, 5000);
    engine.play(recording, 0);
    QTRY_COMPARE_WITH_TIMEOUT(streamsOnServer(), 1, 5000);
    QCOMPARE(told, (QList<bool>{false, true}));
}

QTEST_GUILESS_MAIN(TestSoundServerAway)
#include "tst_soundserveraway.moc"
