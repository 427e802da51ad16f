#include "core/clock.h"
#include "recitation/audio/audioengine.h"
#include "recitation/audio/audiooutputfactory.h"
#include "recitation/audio/deviceaudiooutput.h"
#include "recitation/audio/nullaudiooutput.h"
#include "recitation/audio/codecs/opusrecording.h"

#include <QElapsedTimer>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QtTest>

#include <vector>

using namespace tarvelo;

namespace {
const QString kFixtures = QStringLiteral(TARVELO_AUDIO_FIXTURES);
const QStringList kPluginFolders = {QStringLiteral(TARVELO_AUDIO_PLUGIN_DIR)};
constexpr qint64 kToneLength = 480777;
constexpr int kFrameRate = 24;
} // namespace

// Plays through a real sound device: under CTest the null sink of the run's own
// sound server (tools/sound-server.sh), named by PULSE_SERVER.
class TestAudioDevice : public QObject
{
    Q_OBJECT

private slots:
    void playsAtTheDevicesPaceAndPacesTheFrames();
    void withoutThePluginPlaysSilently();
};

void TestAudioDevice::playsAtTheDevicesPaceAndPacesTheFrames()
{
    QVERIFY2(!QMediaDevices::defaultAudioOutput().isNull(), "no sound device: the test sound server did not answer");

    // The sound server is played to directly on GLib's event loop, and through
    // Qt Multimedia when Qt runs without GLib (QT_NO_GLIB, the test's second run).
    const bool withoutGlib = qEnvironmentVariableIsSet("QT_NO_GLIB");
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(withoutGlib ? QStringLiteral("^sound device: .*, through Qt Multimedia$")
                                                                   : QStringLiteral("^sound device: .*, through the sound server$")));
    AppClock clock(AppClock::Mode::Real, kFrameRate);
    AudioEngine engine(clock, createAudioOutput(clock, kPluginFolders));
    QVERIFY2(qobject_cast<DeviceAudioOutput *>(&engine.output()), "the sound device was not chosen");
    std::vector<qint64> tickPositions;
    std::vector<double> tickTimes;
    connect(&clock, &AppClock::frameTick, this, [&] {
        tickPositions.push_back(engine.positionSamples());
        tickTimes.push_back(clock.nowMs());
    });
    clock.start();

    auto recording = std::make_shared<OpusRecording>();
    QVERIFY(recording->openFile(kFixtures + "/tones.opus"));
    const qint64 start = kToneLength - 72000; // the last 1.5 s
    engine.play(recording, start);

    // The device takes the samples as it plays them: neither all at once nor
    // not at all, but at 48 kHz by the wall clock.
    QTRY_VERIFY_WITH_TIMEOUT(engine.positionSamples() > start + 4800, 3000);
    QElapsedTimer wall;
    wall.start();
    const qint64 from = engine.positionSamples();
    QTest::qWait(600);
    const double rate = (engine.positionSamples() - from) * 1000.0 / wall.elapsed();
    QVERIFY2(rate > 48000 * 0.8 && rate < 48000 * 1.2, qPrintable(QString::number(rate)));

    QTRY_VERIFY_WITH_TIMEOUT(!engine.isSounding(), 5000);
    QCOMPARE(engine.positionSamples(), kToneLength);
    const AudioEvent &end = engine.events().constLast();
    QCOMPARE(end.kind, AudioEvent::Kind::EndOfData);
    QVERIFY(!engine.output().isActive());
    QTRY_VERIFY(!engine.pacing());

    // Every frame boundary from the start to the end was one tick, each when
    // the sound had reached it and at most a frame later.
    const qint64 first = start / AudioEngine::kSamplesPerFrame + 1;
    const qint64 last = kToneLength / AudioEngine::kSamplesPerFrame;
    QVERIFY(qint64(tickPositions.size()) >= last - first + 1);
    for (qint64 i = 0; i <= last - first; ++i) {
        const qint64 boundary = (first + i) * AudioEngine::kSamplesPerFrame;
        const qint64 late = tickPositions[i] - boundary;
        QVERIFY2(late >= 0 && late < AudioEngine::kSamplesPerFrame,
                 qPrintable(QStringLiteral("boundary %1 ticked %2 samples late").arg(boundary).arg(late)));
    }
    // Whatever ticked after that came from the steady clock, after the end.
    for (size_t i = last - first + 1; i < tickTimes.size(); ++i)
        QVERIFY(tickTimes[i] > end.appMs);

    // A run shorter than the device's buffer gets out and ends too.
    engine.play(recording, kToneLength - 500);
    QTRY_VERIFY_WITH_TIMEOUT(!engine.isSounding(), 2000);
    QCOMPARE(engine.positionSamples(), kToneLength);
    QCOMPARE(engine.events().constLast().kind, AudioEvent::Kind::EndOfData);
}

void TestAudioDevice::withoutThePluginPlaysSilently()
{
    // With no audio device plugin where it is looked for, recordings play on
    // the clock, as with no sound device, and one line says why.
    AppClock clock(AppClock::Mode::Real, kFrameRate);
    const QString empty = QDir::temp().filePath(QStringLiteral("tarvelo-no-plugin"));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^no sound device plugin .*: recordings play silently")));
    AudioEngine engine(clock, createAudioOutput(clock, {empty}));
    QVERIFY(qobject_cast<NullAudioOutput *>(&engine.output()));
    clock.start();
    auto recording = std::make_shared<OpusRecording>();
    QVERIFY(recording->openFile(kFixtures + "/tones.opus"));
    engine.play(recording, kToneLength - 4800);
    QTRY_VERIFY_WITH_TIMEOUT(!engine.isSounding(), 2000);
    QCOMPARE(engine.positionSamples(), kToneLength);
}

QTEST_GUILESS_MAIN(TestAudioDevice)
#include "tst_audiodevice.moc"
