#include "core/clock.h"
#include "fakeaudiooutput.h"
#include "recitation/audio/audioengine.h"
#include "recitation/audio/recording.h"
#include "recitation/recitationaudio.h"
#include "recitation/tracksound.h"

#include <QTest>

using namespace tarvelo;

namespace {

// alpha-1 of the recitation fixture: 110 frames, 220000 samples.
const QString kRecording = QStringLiteral(TARVELO_RECITATION_PACK "/recitation/audio/alpha-1.opus");
constexpr qint64 kLength = 110 * 2000;

struct Rig
{
    Rig()
        : clock(AppClock::Mode::Virtual, 24)
    {
        auto fake = std::make_unique<FakeAudioOutput>();
        output = fake.get();
        audio = std::make_unique<RecitationAudio>(clock, std::move(fake));
    }

    AppClock clock;
    FakeAudioOutput *output = nullptr;
    std::unique_ptr<RecitationAudio> audio;
};

} // namespace

class TestEngineTrackSound : public QObject
{
    Q_OBJECT

private slots:
    void playsFromTheFirstSampleOfTheFrame_data();
    void playsFromTheFirstSampleOfTheFrame();
    void stopSilencesOnlyItsOwnRecording();
    void globalSilenceIsACutTheTrackCanUndo();
    void nothingSoundsPastTheEndOfTheRecording();
    void missingRecordingIsSilence();
    void soundGoesWithItsTrack();
};

void TestEngineTrackSound::playsFromTheFirstSampleOfTheFrame_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<qint64>("sample");
    QTest::newRow("frame 1") << 1 << qint64(0);
    QTest::newRow("frame 5") << 5 << qint64(8000);
    QTest::newRow("last frame") << 110 << qint64(218000);
}

void TestEngineTrackSound::playsFromTheFirstSampleOfTheFrame()
{
    QFETCH(int, frame);
    QFETCH(qint64, sample);
    Rig rig;
    auto sound = rig.audio->soundFor(kRecording);
    sound->play(frame);
    QVERIFY(rig.audio->engine().isSounding());
    QCOMPARE(rig.audio->engine().positionSamples(), sample);
    QCOMPARE(rig.audio->engine().recording()->id(), QStringLiteral("alpha-1"));
    rig.output->play(1000);
    QCOMPARE(rig.audio->engine().positionSamples(), std::min(sample + 1000, kLength));
}

void TestEngineTrackSound::stopSilencesOnlyItsOwnRecording()
{
    Rig rig;
    auto first = rig.audio->soundFor(kRecording);
    auto second = rig.audio->soundFor(kRecording);
    second->play(10);
    first->play(20);
    // Parking the page's second track must not cut what the first one plays.
    second->stop();
    QVERIFY(rig.audio->engine().isSounding());
    QCOMPARE(rig.audio->engine().positionSamples(), 19 * 2000);
    first->stop();
    QVERIFY(!rig.audio->engine().isSounding());
}

void TestEngineTrackSound::globalSilenceIsACutTheTrackCanUndo()
{
    Rig rig;
    auto sound = rig.audio->soundFor(kRecording);
    sound->play(30);
    rig.output->play(3000);
    QVERIFY(!sound->wasCut());
    rig.audio->stopAll();
    QVERIFY(!rig.audio->engine().isSounding());
    QVERIFY(sound->wasCut());
    const auto &events = rig.audio->events().events();
    QCOMPARE(events.last().kind, QStringLiteral("stopAll"));
    QCOMPARE(events.last().track, QStringLiteral("alpha-1"));
    QCOMPARE(events.last().frame, AudioEngine::frameAtSample(29 * 2000 + 3000));

    sound->play(32);
    QVERIFY(!sound->wasCut());
    QCOMPARE(rig.audio->engine().positionSamples(), 31 * 2000);
    // A track that was halted before the silence has nothing to bring back.
    sound->stop();
    rig.audio->stopAll();
    QVERIFY(!sound->wasCut());
}

void TestEngineTrackSound::nothingSoundsPastTheEndOfTheRecording()
{
    Rig rig;
    auto sound = rig.audio->soundFor(kRecording);
    sound->play(111);
    QVERIFY(!rig.audio->engine().isSounding());
    rig.audio->stopAll();
    QVERIFY(!sound->wasCut());

    // Run out by itself: no cut, so nothing is played again.
    sound->play(109);
    rig.output->play(5000);
    QVERIFY(!rig.audio->engine().isSounding());
    QVERIFY(!sound->wasCut());
}

void TestEngineTrackSound::missingRecordingIsSilence()
{
    Rig rig;
    auto sound = rig.audio->soundFor(QStringLiteral(TARVELO_RECITATION_PACK "/recitation/audio/none-1.opus"));
    sound->play(5);
    QVERIFY(!rig.audio->engine().isSounding());
    QVERIFY(rig.audio->engine().events().isEmpty());
    QCOMPARE(rig.output->startCount(), 0);
    rig.audio->stopAll();
    QVERIFY(!sound->wasCut());
}

void TestEngineTrackSound::soundGoesWithItsTrack()
{
    Rig rig;
    auto sound = rig.audio->soundFor(kRecording);
    sound->play(5);
    QVERIFY(rig.audio->engine().isSounding());
    sound.reset();
    QVERIFY(!rig.audio->engine().isSounding());
}

QTEST_GUILESS_MAIN(TestEngineTrackSound)
#include "tst_enginetracksound.moc"
