#include "core/clock.h"
#include "fakeaudiooutput.h"
#include "recitation/audio/audioengine.h"
#include "recitation/audio/deferredaudiooutput.h"
#include "recitation/audio/nullaudiooutput.h"
#include "recitation/audio/codecs/opusrecording.h"

#include <QFile>
#include <QtTest>

#include <memory>
#include <vector>

using namespace tarvelo;

namespace {

const QString kFixtures = QStringLiteral(TARVELO_AUDIO_FIXTURES);
constexpr qint64 kToneLength = 480777;
constexpr qint64 kLongLength = 600500 * 48;
constexpr int kFrameRate = 24;
constexpr double kFrameMs = 1000.0 / kFrameRate;

std::shared_ptr<OpusRecording> openRecording(const char *name)
{
    auto recording = std::make_shared<OpusRecording>();
    if (!recording->openFile(kFixtures + u'/' + QLatin1String(name)))
        qWarning() << recording->errorString();
    return recording;
}

std::vector<qint16> decodeRange(const char *name, qint64 from, qint64 count)
{
    OpusRecording recording;
    recording.openFile(kFixtures + u'/' + QLatin1String(name));
    recording.seek(from);
    std::vector<qint16> out(static_cast<size_t>(count));
    out.resize(static_cast<size_t>(recording.read(out.data(), count)));
    return out;
}

QList<AudioEvent::Kind> kinds(const AudioEngine &engine)
{
    QList<AudioEvent::Kind> out;
    for (const AudioEvent &event : engine.events())
        out.append(event.kind);
    return out;
}

// The recitation's trace lines while it lives.
class TraceCapture
{
public:
    TraceCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&TraceCapture::handle);
    }
    ~TraceCapture() { qInstallMessageHandler(m_previous); }
    int count(const QRegularExpression &line) const
    {
        return int(std::count_if(s_lines.begin(), s_lines.end(), [&](const QString &l) { return line.match(l).hasMatch(); }));
    }

private:
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        if (QLatin1String(context.category) == QLatin1String("tarvelo.recitation"))
            s_lines.append(message);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// An engine on a virtual clock, with the output the test asks for.
struct Rig
{
    explicit Rig(bool nullOutput)
        : clock(AppClock::Mode::Virtual, kFrameRate)
    {
        std::unique_ptr<AudioOutput> output;
        if (nullOutput) {
            output = std::make_unique<NullAudioOutput>(clock);
        } else {
            auto owned = std::make_unique<FakeAudioOutput>();
            fake = owned.get();
            output = std::move(owned);
        }
        engine = std::make_unique<AudioEngine>(clock, std::move(output));
        QObject::connect(&clock, &AppClock::frameTick, [this] {
            tickPositions.push_back(engine->positionSamples());
            tickTimes.push_back(clock.nowMs());
            tickPaced.push_back(engine->isSounding());
        });
    }

    AppClock clock;
    FakeAudioOutput *fake = nullptr;
    std::unique_ptr<AudioEngine> engine;
    std::vector<qint64> tickPositions;
    std::vector<double> tickTimes;
    std::vector<bool> tickPaced;
};

} // namespace

Q_DECLARE_METATYPE(QList<double>)

class TestAudioEngine : public QObject
{
    Q_OBJECT

private slots:
    void ticksFollowTheHeardSamplesWithoutDrift_data();
    void ticksFollowTheHeardSamplesWithoutDrift();
    void framesCountFromTheRecordingsStart_data();
    void framesCountFromTheRecordingsStart();
    void stopAllCutsTheSoundAndTheClockGoesOn();
    void playReplacesWhatSoundsWithoutAGap();
    void soundingRecordingOutlivesItsOwner();
    void endOfDataEndsTheRunOnItsLastFrame();
    void outputFailureEndsTheRun();
    void aMissingSoundOutputIsTriedAgainAndTheRunGoesOn();
    void anOutageIsTracedOnce_data();
    void anOutageIsTracedOnce();
    void unplayableRecordingIsReportedNotPlayed();
};

void TestAudioEngine::ticksFollowTheHeardSamplesWithoutDrift_data()
{
    QTest::addColumn<QList<double>>("steps");
    QTest::newRow("frame by frame") << QList<double>{kFrameMs};
    QTest::newRow("real-time pump") << QList<double>{4.0};
    QTest::newRow("uneven") << QList<double>{7.3, 100.0, 0.5, 333.3, kFrameMs, 61.0};
    QTest::newRow("one long wait") << QList<double>{kLongLength / 48.0 + 2000.0};
}

void TestAudioEngine::ticksFollowTheHeardSamplesWithoutDrift()
{
    QFETCH(QList<double>, steps);
    Rig rig(true);
    auto recording = openRecording("long.opus");
    QCOMPARE(recording->lengthSamples(), kLongLength);
    rig.engine->play(recording, 0);

    const double endMs = kLongLength / 48.0 + 2000.0;
    for (int i = 0; rig.clock.nowMs() < endMs; ++i)
        rig.clock.advance(steps[i % steps.size()]);

    // Ten minutes of sound: every frame boundary of it is one tick, each at most
    // one frame after the sound crossed it, the last as close as the first.
    const qint64 frames = kLongLength / AudioEngine::kSamplesPerFrame;
    qint64 paced = 0;
    qint64 worstLate = 0;
    for (size_t i = 0; i < rig.tickPositions.size() && rig.tickPaced[i]; ++i) {
        const qint64 boundary = qint64(i + 1) * AudioEngine::kSamplesPerFrame;
        const qint64 late = rig.tickPositions[i] - boundary;
        if (late < 0 || late >= AudioEngine::kSamplesPerFrame)
            QFAIL(qPrintable(QStringLiteral("tick %1 came %2 samples after its boundary").arg(i + 1).arg(late)));
        worstLate = std::max(worstLate, late);
        ++paced;
    }
    // The last boundary (the end of the data) may fall due after the sound ended.
    QVERIFY2(paced == frames || paced == frames - 1, qPrintable(QString::number(paced)));
    QCOMPARE(qint64(rig.tickPositions.size()) >= frames, true);
    QCOMPARE(rig.tickPositions[frames - 1], kLongLength);
    const double lastPacedMs = rig.tickTimes[frames - 1];
    QVERIFY(std::abs(lastPacedMs - kLongLength / 48.0) < kFrameMs);

    // Then the steady clock takes over: one tick a frame from the end on.
    QVERIFY(!rig.engine->isSounding());
    QVERIFY(!rig.engine->pacing());
    QCOMPARE(kinds(*rig.engine), (QList{AudioEvent::Kind::Play, AudioEvent::Kind::EndOfData}));
    const qint64 steadyTicks = qint64(rig.tickPositions.size()) - frames;
    QVERIFY2(std::abs(steadyTicks - qint64((rig.clock.nowMs() - lastPacedMs) / kFrameMs)) <= 1,
             qPrintable(QString::number(steadyTicks)));
    qInfo() << "worst lateness" << worstLate << "samples over" << frames << "frames";
}

void TestAudioEngine::framesCountFromTheRecordingsStart_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("firstBoundary");
    QTest::newRow("on frame 1") << qint64(0) << qint64(2000);
    QTest::newRow("inside frame 1") << qint64(1000) << qint64(2000);
    QTest::newRow("last sample of frame 1") << qint64(1999) << qint64(2000);
    QTest::newRow("on frame 2") << qint64(2000) << qint64(4000);
    QTest::newRow("inside frame 62") << qint64(123457) << qint64(124000);
}

void TestAudioEngine::framesCountFromTheRecordingsStart()
{
    QFETCH(qint64, start);
    QFETCH(qint64, firstBoundary);
    Rig rig(false);
    rig.engine->play(openRecording("tones.opus"), start);
    QVERIFY(rig.engine->pacing());
    QCOMPARE(rig.engine->positionSamples(), start);

    // A frame is due exactly when the heard sound reaches a boundary, not before.
    QCOMPARE(rig.fake->play(firstBoundary - start - 1), firstBoundary - start - 1);
    QCOMPARE(rig.engine->takeDueFrames(), 0);
    rig.fake->play(1);
    QCOMPARE(rig.engine->positionSamples(), firstBoundary);
    QCOMPARE(rig.engine->takeDueFrames(), 1);
    QCOMPARE(rig.engine->takeDueFrames(), 0);
    rig.fake->play(AudioEngine::kSamplesPerFrame - 1);
    QCOMPARE(rig.engine->takeDueFrames(), 0);
    // Three boundaries heard between two looks: three frames due.
    rig.fake->play(1 + 2 * AudioEngine::kSamplesPerFrame);
    QCOMPARE(rig.engine->takeDueFrames(), 3);
    QCOMPARE(AudioEngine::frameAtSample(rig.engine->positionSamples()),
             AudioEngine::frameAtSample(firstBoundary) + 3);

    const AudioEvent &play = rig.engine->events().constFirst();
    QCOMPARE(play.kind, AudioEvent::Kind::Play);
    QCOMPARE(play.recordingId, QStringLiteral("tones"));
    QCOMPARE(play.sample, start);
    QCOMPARE(play.frame, AudioEngine::frameAtSample(start));
}

void TestAudioEngine::stopAllCutsTheSoundAndTheClockGoesOn()
{
    Rig rig(true);
    auto recording = openRecording("tones.opus");
    rig.engine->play(recording, 0);
    rig.clock.advance(1000);
    QCOMPARE(rig.tickPositions.size(), size_t(kFrameRate));
    QCOMPARE(rig.engine->positionSamples(), qint64(48000));

    rig.engine->stopAll();
    QVERIFY(!rig.engine->isSounding());
    QVERIFY(!rig.engine->pacing());
    QVERIFY(!rig.engine->recording());
    QVERIFY(!rig.engine->output().isActive());
    const AudioEvent &stop = rig.engine->events().constLast();
    QCOMPARE(stop.kind, AudioEvent::Kind::StopAll);
    QCOMPARE(stop.appMs, 1000.0);
    QCOMPARE(stop.recordingId, QStringLiteral("tones"));
    QCOMPARE(stop.sample, qint64(48000));

    // Silence does not stop time: the steady clock ticks on, nothing more is heard.
    rig.clock.advance(1000);
    QVERIFY(qAbs(int(rig.tickPositions.size()) - 2 * kFrameRate) <= 1);
    QCOMPARE(rig.engine->positionSamples(), qint64(48000));

    // A stop with nothing sounding is still a stop, and harmless.
    rig.engine->stopAll();
    QCOMPARE(rig.engine->events().constLast().kind, AudioEvent::Kind::StopAll);
    QVERIFY(rig.engine->events().constLast().recordingId.isEmpty());

    // The same recording can be heard again from wherever its track has got to.
    const qint64 resume = AudioEngine::frameStartSample(49);
    rig.engine->play(recording, resume);
    rig.clock.advance(kFrameMs);
    QCOMPARE(rig.engine->positionSamples(), resume + AudioEngine::kSamplesPerFrame);
    QCOMPARE(rig.tickPaced.back(), true);
    QCOMPARE(kinds(*rig.engine), (QList{AudioEvent::Kind::Play, AudioEvent::Kind::StopAll,
                                        AudioEvent::Kind::StopAll, AudioEvent::Kind::Play}));
}

void TestAudioEngine::playReplacesWhatSoundsWithoutAGap()
{
    Rig rig(false);
    rig.fake->keepHeard(true);
    auto recording = openRecording("tones.opus");
    rig.engine->play(recording, 0);
    rig.fake->play(5000);
    // A loop jump back, then one forward past the end of what was heard.
    rig.engine->play(recording, 100000);
    QCOMPARE(rig.engine->positionSamples(), qint64(100000));
    rig.fake->play(3000);
    rig.engine->play(recording, 300001);
    rig.fake->play(2500);

    std::vector<qint16> expected = decodeRange("tones.opus", 0, 5000);
    for (const auto &[from, count] : {std::pair{qint64(100000), qint64(3000)}, std::pair{qint64(300001), qint64(2500)}}) {
        const std::vector<qint16> part = decodeRange("tones.opus", from, count);
        expected.insert(expected.end(), part.begin(), part.end());
    }
    // What was heard is the old sound up to the jump and the new one straight
    // after: not a sample missing, doubled or out of place.
    QCOMPARE(rig.fake->heard().size(), expected.size());
    QVERIFY(rig.fake->heard() == expected);
    QCOMPARE(rig.fake->startCount(), 3);
    QCOMPARE(rig.engine->positionSamples(), qint64(302501));
    QCOMPARE(kinds(*rig.engine), (QList{AudioEvent::Kind::Play, AudioEvent::Kind::Play, AudioEvent::Kind::Play}));
}

void TestAudioEngine::soundingRecordingOutlivesItsOwner()
{
    Rig rig(false);
    auto recording = openRecording("tones.opus");
    const std::weak_ptr<OpusRecording> watch = recording;
    rig.engine->play(recording, 0);
    // The page that held it is gone, as when a hand-over discards the old page
    // before the new one silences everything.
    recording.reset();
    QVERIFY(!watch.expired());
    QCOMPARE(rig.fake->play(4000), qint64(4000));
    rig.engine->stopAll();
    QVERIFY(watch.expired());
}

void TestAudioEngine::endOfDataEndsTheRunOnItsLastFrame()
{
    Rig rig(false);
    rig.engine->play(openRecording("tones.opus"), kToneLength - 3000);
    QCOMPARE(rig.fake->play(5000), qint64(3000));

    QVERIFY(!rig.engine->isSounding());
    QVERIFY(!rig.engine->output().isActive());
    QCOMPARE(rig.engine->positionSamples(), kToneLength);
    const AudioEvent &end = rig.engine->events().constLast();
    QCOMPARE(end.kind, AudioEvent::Kind::EndOfData);
    QCOMPARE(end.sample, kToneLength);
    QVERIFY2(end.detail.isEmpty(), qPrintable(end.detail));
    // The frames the last samples crossed (478000 and 480000) are still owed to
    // the clock, so it keeps asking until it has them.
    QVERIFY(rig.engine->pacing());
    QCOMPARE(rig.engine->takeDueFrames(), 2);
    QVERIFY(!rig.engine->pacing());
}

void TestAudioEngine::outputFailureEndsTheRun()
{
    Rig rig(false);
    rig.engine->play(openRecording("tones.opus"), 0);
    rig.fake->play(2500);
    rig.fake->fail(QStringLiteral("device unplugged"));
    QVERIFY(!rig.engine->isSounding());
    QCOMPARE(rig.engine->positionSamples(), qint64(2500));
    QCOMPARE(rig.engine->takeDueFrames(), 1);
    QVERIFY(!rig.engine->pacing());
    QCOMPARE(rig.engine->events().constLast().kind, AudioEvent::Kind::OutputFailed);
    QCOMPARE(rig.engine->events().constLast().detail, QStringLiteral("device unplugged"));
    // The steady clock drives the frames again.
    rig.clock.advance(1000);
    QVERIFY(qAbs(int(rig.tickPositions.size()) - kFrameRate) <= 1);
}

void TestAudioEngine::aMissingSoundOutputIsTriedAgainAndTheRunGoesOn()
{
    // The sound device as the opener finds it, one answer after another: a
    // device (a fake the test plays by hand), or none.
    AppClock clock(AppClock::Mode::Virtual, kFrameRate);
    bool deviceThere = true;
    QList<FakeAudioOutput *> devices;
    int opened = 0;
    auto output = std::make_unique<DeferredAudioOutput>(clock, [&]() -> DeferredAudioOutput::Opened {
        ++opened;
        if (!deviceThere)
            return {std::make_unique<NullAudioOutput>(clock), QStringLiteral("no sound device")};
        auto device = std::make_unique<FakeAudioOutput>();
        devices.append(device.get());
        return {std::move(device), {}};
    });
    QList<bool> told;
    connect(output.get(), &DeferredAudioOutput::soundOutputChanged, this,
            [&told](bool available) { told.append(available); });
    AudioEngine engine(clock, std::move(output));

    engine.play(openRecording("long.opus"), 0);
    QCOMPARE(devices.size(), 1);
    devices[0]->play(48000);
    QCOMPARE(engine.positionSamples(), qint64(48000));

    // The device goes away mid-verse: the run goes on silently on the clock,
    // from where it was heard, and the user is told once.
    deviceThere = false;
    devices[0]->fail(QStringLiteral("the sound device stopped (error 4)"));
    QVERIFY(engine.isSounding());
    QCOMPARE(told, QList<bool>{false});
    clock.advance(1000);
    QVERIFY(qAbs(engine.positionSamples() - 96000) <= AudioEngine::kSamplesPerFrame);
    // Tried again while the run goes on, without telling it again.
    clock.advance(5000);
    QVERIFY(opened >= 3);
    QCOMPARE(told, QList<bool>{false});

    // Back: the run moves over to the device where it was, and that is told.
    deviceThere = true;
    const qint64 before = engine.positionSamples();
    clock.advance(DeferredAudioOutput::kRetryMs);
    QCOMPARE(devices.size(), 2);
    QCOMPARE(devices[1]->startCount(), 1);
    QCOMPARE(told, (QList<bool>{false, true}));
    const qint64 switched = engine.positionSamples();
    QVERIFY(switched >= before);
    QVERIFY(switched <= before + 48 * DeferredAudioOutput::kRetryMs + AudioEngine::kSamplesPerFrame);
    devices[1]->play(4800);
    QCOMPARE(engine.positionSamples(), switched + 4800);

    // Gone while nothing plays: the next recitation opens it again.
    engine.stopAll();
    devices[1]->fail(QStringLiteral("gone"));
    engine.play(openRecording("tones.opus"), 0);
    QCOMPARE(devices.size(), 3);
    QCOMPARE(devices[2]->startCount(), 1);
    QCOMPARE(told, (QList<bool>{false, true}));
}

void TestAudioEngine::anOutageIsTracedOnce_data()
{
    QTest::addColumn<bool>("foundAtFirst");
    QTest::newRow("none at the first recitation") << false;
    QTest::newRow("gone mid-verse") << true;
}

void TestAudioEngine::anOutageIsTracedOnce()
{
    // However often the device is tried while it is missing, the trace says
    // once that recordings play silently, and once that it is back.
    QFETCH(bool, foundAtFirst);
    AppClock clock(AppClock::Mode::Virtual, kFrameRate);
    bool deviceThere = foundAtFirst;
    FakeAudioOutput *device = nullptr;
    int opened = 0;
    TraceCapture trace;
    const QRegularExpression silent(QStringLiteral("^no sound device: .*: recordings play silently on the app clock$"));
    const QRegularExpression back(QStringLiteral("^the sound output is back$"));
    auto output = std::make_unique<DeferredAudioOutput>(clock, [&]() -> DeferredAudioOutput::Opened {
        ++opened;
        if (!deviceThere)
            return {std::make_unique<NullAudioOutput>(clock), QStringLiteral("no sound device: no server")};
        auto fake = std::make_unique<FakeAudioOutput>();
        device = fake.get();
        return {std::move(fake), {}};
    });
    AudioEngine engine(clock, std::move(output));
    engine.play(openRecording("long.opus"), 0);
    if (foundAtFirst) {
        deviceThere = false;
        device->fail(QStringLiteral("no sound device: the server went away"));
    }
    clock.advance(5 * DeferredAudioOutput::kRetryMs + 100);
    QVERIFY(opened >= 5);
    QCOMPARE(trace.count(silent), 1);
    QCOMPARE(trace.count(back), 0);

    deviceThere = true;
    clock.advance(DeferredAudioOutput::kRetryMs);
    QVERIFY(engine.isSounding());
    clock.advance(3 * DeferredAudioOutput::kRetryMs);
    QCOMPARE(trace.count(silent), 1);
    QCOMPARE(trace.count(back), 1);
}

void TestAudioEngine::unplayableRecordingIsReportedNotPlayed()
{
    Rig rig(false);
    auto missing = std::make_shared<OpusRecording>();
    QVERIFY(!missing->openFile(kFixtures + "/absent-1.opus"));
    rig.engine->play(openRecording("tones.opus"), 0);
    rig.fake->play(100);
    rig.engine->play(missing, 4000);

    // What sounded is cut, as by any new start, and the failure is on record.
    QVERIFY(!rig.engine->isSounding());
    QVERIFY(!rig.engine->pacing());
    QCOMPARE(rig.fake->startCount(), 1);
    QCOMPARE(kinds(*rig.engine), (QList{AudioEvent::Kind::Play, AudioEvent::Kind::Play, AudioEvent::Kind::EndOfData}));
    const AudioEvent &end = rig.engine->events().constLast();
    QCOMPARE(end.recordingId, QStringLiteral("absent-1"));
    QCOMPARE(end.sample, qint64(4000));
    QVERIFY2(end.detail.contains("no such file"), qPrintable(end.detail));

    rig.engine->play(nullptr, 0);
    QVERIFY(!rig.engine->isSounding());
    QCOMPARE(rig.engine->events().constLast().kind, AudioEvent::Kind::EndOfData);
}

QTEST_GUILESS_MAIN(TestAudioEngine)
#include "tst_audioengine.moc"
