#include "app/appshell.h"
#include "core/clock.h"
#include "core/captions.h"
#include "fakeaudiooutput.h"
#include "fakemediasession.h"
#include "readerrig.h"
#include "recitation/audio/audioengine.h"
#include "recitation/listeningcontroller.h"
#include "recitation/listeningsettings.h"
#include "recitation/mediacontrols.h"
#include "recitation/recitationaudio.h"
#include "recitation/recitationtrack.h"

#include <QJsonDocument>
#include <QTest>

#include <algorithm>

using namespace tarvelo;

namespace {

// Pages 2-4 hold chapter 67 (2: 67:1 | 67:2-3 | 67:4, 3: 67:5 | 67:6 | 67:6-7,
// 4: 67:8 | 67:9, ending in a halt); page 5 holds chapter 55.
const QString kPack = QStringLiteral(TARVELO_LISTENING_PACK);

// What a recitation is heard to do: the segments it reaches the end of, as
// "page:verse", with "~" where a pause of a second or more came before the
// next start.
class Hearing : public QObject
{
public:
    explicit Hearing(ReaderRig &rig) : m_rig(rig)
    {
        connect(m_rig.book(), &PageBook::pageEntered, this, &Hearing::hook);
        hook();
    }

    int cues() const { return int(m_cues.size()); }

    QString tokens() const
    {
        // Starts come from the recitation's log, cues from the tracks.
        QList<std::pair<double, QString>> all;
        for (const auto &cue : m_cues)
            all.append(cue);
        for (const RecitationEvents::Event &event : m_rig.events())
            if (event.kind == QLatin1String("start") && event.timeMs >= m_fromMs)
                all.append({event.timeMs, QString()});
        std::stable_sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QStringList out;
        double lastCue = -1;
        for (const auto &[ms, token] : all) {
            if (!token.isEmpty()) {
                out << token;
                lastCue = ms;
            } else if (lastCue >= 0 && ms - lastCue >= 900) {
                out << QStringLiteral("~");
            }
        }
        return out.join(QLatin1Char(' '));
    }

    void from(double ms) { m_fromMs = ms; }

private:
    void hook()
    {
        RecitationTrack *track = m_rig.track();
        if (!track)
            return;
        connect(track, &RecitationTrack::cueReached, this, [this](int verse) {
            m_cues.append({m_rig.app().clock().nowMs(), QStringLiteral("%1:%2").arg(m_rig.book()->page()).arg(verse)});
        });
    }

    ReaderRig &m_rig;
    QList<std::pair<double, QString>> m_cues;
    double m_fromMs = 0;
};

ListeningSettings::Range rangeOf(const QString &text)
{
    // "67:2-67:5"
    if (text.isEmpty())
        return {};
    const QStringList ends = text.split(QLatin1Char('-'));
    const QStringList from = ends.at(0).split(QLatin1Char(':'));
    const QStringList to = ends.at(1).split(QLatin1Char(':'));
    return {from.at(0).toInt(), from.at(1).toInt(), to.at(1).toInt()};
}

// alpha-1 of the recitation fixture, on a track of its own: verses from
// frames 5, 30, 55, 80 to cues 25, 50, 75, 100; 110 frames.
TrackCues alphaCues()
{
    TrackCues cues;
    cues.track = {QStringLiteral("alpha"), 1};
    cues.page = 2;
    cues.frames = 110;
    cues.endKind = EndKind::Halt;
    cues.starts = {5, 30, 55, 80};
    cues.cues = {25, 50, 75, 100};
    return cues;
}

} // namespace

class TestListening : public QObject
{
    Q_OBJECT

private slots:
    void repeatRangeAndGap_data();
    void repeatRangeAndGap();
    void pauseHoldsTheSample_data();
    void pauseHoldsTheSample();
    void pauseInTheReaderLosesNoCue();
    void pauseHoldsThePauseBeforeARepeat();
    void speedChangesWhileReciting();
    void mediaControlsShowAndSteerTheRecitation();
    void mediaNextAfterAPagesLastSegment_data();
    void mediaNextAfterAPagesLastSegment();
    void settingsAreKeptAndBadOnesSetAside();
    void panelOffersThePagesVerses();
    void panelMarksWhatIsSet_data();
    void panelMarksWhatIsSet();
};

void TestListening::repeatRangeAndGap_data()
{
    QTest::addColumn<bool>("loop");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("tapPage");
    QTest::addColumn<int>("tapVerse");
    QTest::addColumn<QString>("heard");
    QTest::addColumn<QString>("ends");

    // Endless cases are watched for ten cues.
    QTest::newRow("defaults: the loop repeats endlessly")
        << true << 0 << 0 << "" << 2 << 2 << "2:2 2:2 2:2 2:2 2:2 2:2 2:2 2:2 2:2 2:2" << "2 reciting";
    QTest::newRow("three times, then on as if the loop were off")
        << true << 3 << 0 << "" << 2 << 2 << "2:2 2:2 2:2 2:3 3:1 3:2 3:3 4:1 4:2" << "4 still";
    QTest::newRow("once is the loop off")
        << true << 1 << 0 << "" << 3 << 2 << "3:2 3:3 4:1 4:2" << "4 still";
    QTest::newRow("a count without the loop changes nothing")
        << false << 3 << 0 << "" << 3 << 2 << "3:2 3:3 4:1 4:2" << "4 still";
    QTest::newRow("endless with a pause before each repeat")
        << true << 0 << 2000 << "" << 2 << 1 << "2:1 ~ 2:1 ~ 2:1 ~ 2:1 ~ 2:1 ~ 2:1 ~ 2:1 ~ 2:1 ~ 2:1 ~ 2:1" << "2 reciting";
    QTest::newRow("twice with a pause, then on")
        << true << 2 << 1000 << "" << 3 << 3 << "3:3 ~ 3:3 4:1 4:2" << "4 still";
    QTest::newRow("tap before the range starts at its first verse; over a page and back")
        << false << 2 << 0 << "67:2-67:5" << 2 << 1 << "2:2 2:3 3:1 2:2 2:3 3:1" << "3 still";
    QTest::newRow("tap inside the range starts there; repeats from its start")
        << false << 2 << 0 << "67:3-67:8" << 3 << 1 << "3:1 3:2 3:3 4:1 2:2 2:3 3:1 3:2 3:3 4:1" << "4 still";
    QTest::newRow("a verse split over two segments ends with the second")
        << false << 3 << 0 << "67:6-67:6" << 3 << 2 << "3:2 3:3 3:2 3:3 3:2 3:3" << "3 still";
    QTest::newRow("tap after the range on its page, with a pause")
        << false << 2 << 1000 << "67:1-67:1" << 2 << 3 << "2:1 ~ 2:1" << "2 still";
    QTest::newRow("range on a later page, entered from the tap's page")
        << false << 2 << 1000 << "67:8-67:9" << 2 << 1 << "4:1 4:2 ~ 4:1 4:2" << "4 still";
    QTest::newRow("endless range over a page with a pause")
        << false << 0 << 1000 << "67:4-67:5" << 2 << 1 << "2:3 3:1 ~ 2:3 3:1 ~ 2:3 3:1 ~ 2:3 3:1 ~ 2:3 3:1" << "3 reciting";
    QTest::newRow("the range, not the loop switch, is what repeats")
        << true << 2 << 0 << "67:2-67:3" << 2 << 2 << "2:2 2:2" << "2 still";
    QTest::newRow("a range of another chapter leaves this one alone")
        << false << 2 << 0 << "55:1-55:3" << 3 << 2 << "3:2 3:3 4:1 4:2" << "4 still";
}

void TestListening::repeatRangeAndGap()
{
    QFETCH(bool, loop);
    QFETCH(int, repeat);
    QFETCH(int, gapMs);
    QFETCH(QString, range);
    QFETCH(int, tapPage);
    QFETCH(int, tapVerse);
    QFETCH(QString, heard);
    QFETCH(QString, ends);

    ReaderRig rig(kPack);
    rig.toReader();
    if (loop)
        rig.tapPage(QStringLiteral("mcLoop"));
    QCOMPARE(rig.state().LOOPING, loop);
    ListeningController &listening = rig.app().listening();
    QVERIFY(listening.settings()->setRepeat(repeat));
    QVERIFY(listening.settings()->setGapMs(gapMs));
    QVERIFY(listening.settings()->setRange(rangeOf(range)));
    rig.toPage(tapPage);

    Hearing hearing(rig);
    hearing.from(rig.app().clock().nowMs());
    rig.tapPage(QStringLiteral("btn%1").arg(tapVerse));
    rig.advanceUntil([&] { return hearing.cues() >= 10 || !listening.isReciting(); }, 120000);
    if (!listening.isReciting())
        rig.advance(3000); // nothing more comes
    QCOMPARE(hearing.tokens(), heard);
    QCOMPARE(QStringLiteral("%1 %2").arg(rig.book()->page()).arg(listening.isReciting() ? "reciting" : "still"), ends);
}

void TestListening::pauseHoldsTheSample_data()
{
    QTest::addColumn<qint64>("heardBeforePause"); // samples from the start of verse 1 (sample 8000)
    QTest::addColumn<bool>("looping");
    QTest::addColumn<QString>("cuesWhilePausing");
    QTest::addColumn<int>("heldFrame");
    QTest::addColumn<qint64>("heldSample");
    QTest::addColumn<QString>("allCues");

    QTest::newRow("inside a segment") << qint64(20500) << false << "" << 15 << qint64(28500) << "1 2 3 4";
    // The sound has crossed into the cue frame but no tick has told the track.
    QTest::newRow("on the cue frame's first sample") << qint64(40000) << false << "1" << 25 << qint64(48000)
                                                     << "1 2 3 4";
    QTest::newRow("on the cue frame, looping: the jump is held") << qint64(40000) << true << "1" << 5
                                                                 << qint64(8000) << "1 1 2 3 4";
}

void TestListening::pauseHoldsTheSample()
{
    QFETCH(qint64, heardBeforePause);
    QFETCH(bool, looping);
    QFETCH(QString, cuesWhilePausing);
    QFETCH(int, heldFrame);
    QFETCH(qint64, heldSample);
    QFETCH(QString, allCues);

    AppClock clock(AppClock::Mode::Virtual, 24);
    AppState state;
    auto owned = std::make_unique<FakeAudioOutput>();
    FakeAudioOutput *output = owned.get();
    RecitationAudio audio(clock, std::move(owned));
    RecitationTrack track(alphaCues(),
                          audio.soundFor(QStringLiteral(TARVELO_RECITATION_PACK "/recitation/audio/alpha-1.opus")),
                          clock, state, [] {});
    QStringList cues;
    connect(&track, &RecitationTrack::cueReached, this, [&cues](int verse) { cues << QString::number(verse); });
    state.LOOPING = looping;
    state.FRAME_STR = QStringLiteral("_1");

    track.startAt(QStringLiteral("_1"));
    const double frameMs = 1000.0 / 24;
    for (qint64 left = heardBeforePause; left > 0;) {
        const qint64 step = std::min<qint64>(left, 1500);
        output->play(step);
        left -= step;
        if (left > 0)
            clock.advance(frameMs);
    }
    track.pause();
    QCOMPARE(cues.join(QLatin1Char(' ')), cuesWhilePausing);
    QVERIFY(track.isPaused());
    QCOMPARE(track.frame(), heldFrame);
    QVERIFY(!audio.engine().isSounding());
    QCOMPARE(audio.engine().events().last().kind, AudioEvent::Kind::Pause);
    QCOMPARE(audio.engine().events().last().sample, heldSample);

    clock.advance(1000); // held: no frame moves, nothing sounds
    QCOMPARE(track.frame(), heldFrame);
    QCOMPARE(cues.join(QLatin1Char(' ')), cuesWhilePausing);

    state.LOOPING = false;
    track.resume();
    QVERIFY(!track.isPaused());
    QCOMPARE(audio.engine().events().last().kind, AudioEvent::Kind::Play);
    QCOMPARE(audio.engine().events().last().sample, heldSample);
    for (int guard = 0; track.isRunning() && guard < 400; ++guard) {
        output->play(1500);
        clock.advance(frameMs);
    }
    QCOMPARE(cues.join(QLatin1Char(' ')), allCues);
}

void TestListening::pauseInTheReaderLosesNoCue()
{
    // The same recitation heard straight through and with a pause in each
    // verse: the same cues, once each, on the same frames of the sound.
    const auto run = [](bool pausing) {
        ReaderRig rig(kPack);
        rig.toReader();
        rig.toPage(3);
        Hearing hearing(rig);
        QList<int> cueFrames;
        QObject::connect(rig.track(), &RecitationTrack::cueReached, rig.track(),
                         [&rig, &cueFrames] { cueFrames << rig.track()->frame(); });
        rig.tapPage(QStringLiteral("btn1"));
        ListeningController &listening = rig.app().listening();
        for (int verse = 1; pausing && verse <= 3; ++verse) {
            rig.advanceToFrame(5 + 20 * (verse - 1) + 7);
            listening.pauseHandler();
            const int held = rig.track()->frame();
            rig.advance(1500);
            if (!listening.isPaused() || rig.track()->frame() != held || rig.track()->isSounding())
                return QStringLiteral("not held");
            listening.pauseHandler();
        }
        rig.advanceToPage(4);
        QStringList frames;
        for (int frame : cueFrames)
            frames << QString::number(frame);
        return hearing.tokens() + QStringLiteral(" @ ") + frames.join(QLatin1Char(' '));
    };
    QCOMPARE(run(true), run(false));
    QCOMPARE(run(false), QStringLiteral("3:1 3:2 3:3 @ 20 40 60"));
}

void TestListening::pauseHoldsThePauseBeforeARepeat()
{
    ReaderRig rig(kPack);
    rig.toReader();
    rig.tapPage(QStringLiteral("mcLoop"));
    ListeningController &listening = rig.app().listening();
    listening.settings()->setGapMs(2000);
    rig.toPage(2);
    rig.tapPage(QStringLiteral("btn1"));
    QVERIFY(rig.advanceUntil([&] { return listening.heard() == 1; }));
    rig.advance(500);
    listening.pause();
    QVERIFY(listening.isPaused());
    rig.advance(5000);
    QVERIFY(!rig.track()->isRunning());
    listening.resume();
    // What was left of the pause before the repeat, then the verse again.
    rig.advance(1400);
    QVERIFY(!rig.track()->isRunning());
    rig.advance(200);
    QVERIFY(rig.track()->isRunning());
    QCOMPARE(rig.track()->verse(), 1);
}

void TestListening::speedChangesWhileReciting()
{
    // Slowed to half at frame 10 and sped to 1.5× at frame 30: every cue on
    // its frame, once, with the sound inside that frame, at the time the
    // speeds make.
    ReaderRig rig(kPack);
    rig.toReader();
    rig.toPage(3);
    ListeningSettings &settings = *rig.app().listening().settings();
    QStringList heard;
    QObject::connect(rig.track(), &RecitationTrack::cueReached, rig.track(), [&](int verse) {
        const qint64 sample = rig.engine().positionSamples();
        const int frame = rig.track()->frame();
        const bool inFrame = sample >= AudioEngine::frameStartSample(frame)
                             && sample < AudioEngine::frameStartSample(frame + 1);
        heard << QStringLiteral("%1@%2%3 %4ms").arg(verse).arg(frame).arg(inFrame ? "" : " off its sound")
                     .arg(qRound(rig.app().clock().nowMs() / 100.0) * 100);
    });
    rig.tapPage(QStringLiteral("btn1"));
    const double start = rig.app().clock().nowMs();
    QVERIFY(rig.advanceToFrame(10));
    settings.setSpeed(0.5);
    QVERIFY(rig.advanceToFrame(30));
    settings.setSpeed(1.5);
    QVERIFY(rig.advanceToPage(4));
    const auto at = [start](double ms) { return qRound((start + ms) / 100.0) * 100; };
    // Frames 5-10 at 1×, 10-30 at 0.5×, 30-60 at 1.5×.
    const double frame = 1000.0 / 24;
    QCOMPARE(heard, (QStringList{QStringLiteral("1@20 %1ms").arg(at(5 * frame + 10 * 2 * frame)),
                                 QStringLiteral("2@40 %1ms").arg(at(5 * frame + 20 * 2 * frame + 10 * frame / 1.5)),
                                 QStringLiteral("3@60 %1ms").arg(at(5 * frame + 20 * 2 * frame + 30 * frame / 1.5))}));
    QCOMPARE(rig.engine().speed(), 1.5);
}

void TestListening::mediaControlsShowAndSteerTheRecitation()
{
    ReaderRig rig(kPack);
    rig.toReader();
    Captions captions;
    QVERIFY(captions.load(kPack + QStringLiteral("/captions/captions.json")));
    FakeMediaSession session;
    MediaControls controls(session, rig.app().listening(), rig.app().pack(), [&captions](int surah) {
        return captions.text(QStringLiteral("surah%1").arg(surah), QStringLiteral("en"));
    });
    rig.toPage(2);
    QCOMPARE(session.status, MediaSession::Status::Stopped);

    rig.tapPage(QStringLiteral("btn2"));
    rig.advance(200);
    QCOMPARE(session.status, MediaSession::Status::Playing);
    QCOMPARE(session.track.title, QStringLiteral("Surah Al-Mulk 67:2–3"));
    QCOMPARE(session.track.album, QStringLiteral("Tarvelo"));
    QCOMPARE(session.track.artist, QStringLiteral("Test Voice"));
    QCOMPARE(session.track.lengthUs, qint64(70) * 1000000 / 24);
    QCOMPARE(session.positionUs(), qint64(rig.track()->frame() - 1) * 1000000 / 24);

    emit session.pauseRequested();
    QCOMPARE(session.status, MediaSession::Status::Paused);
    QVERIFY(rig.track()->isPaused());
    emit session.playPauseRequested();
    QCOMPARE(session.status, MediaSession::Status::Playing);
    emit session.rateRequested(0.8); // the nearest speed offered
    QCOMPARE(rig.app().listening().settings()->speed(), 0.75);
    QCOMPARE(session.rate, 0.75);

    emit session.nextRequested();
    rig.advance(100);
    QCOMPARE(rig.track()->verse(), 3);
    QCOMPARE(session.track.title, QStringLiteral("Surah Al-Mulk 67:4"));
    // Within two seconds of a segment's start, Previous goes to the one
    // before; on the first, to its start.
    emit session.previousRequested();
    rig.advance(100);
    QCOMPARE(rig.track()->verse(), 2);
    emit session.previousRequested();
    rig.advance(100);
    QCOMPARE(rig.track()->verse(), 1);
    rig.advance(300);
    emit session.previousRequested();
    QCOMPARE(rig.track()->frame(), 5);

    emit session.stopRequested();
    QCOMPARE(session.status, MediaSession::Status::Stopped);
    QVERIFY(!rig.track()->isRunning());
}

void TestListening::mediaNextAfterAPagesLastSegment_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pageAfter");
    QTest::addColumn<int>("verseAfter");

    QTest::newRow("on to the next page") << 2 << 3 << 1;
    QTest::newRow("over a page that halts at its end") << 4 << 5 << 1;
    // Page 5 is the book's last text page.
    QTest::newRow("the book's last text page") << 5 << 5 << 2;
}

void TestListening::mediaNextAfterAPagesLastSegment()
{
    QFETCH(int, page);
    QFETCH(int, pageAfter);
    QFETCH(int, verseAfter);

    ReaderRig rig(kPack);
    rig.toReader();
    FakeMediaSession session;
    MediaControls controls(session, rig.app().listening(), rig.app().pack(), [](int) { return QString(); });
    rig.toPage(page);
    const int last = rig.track()->cues().verseCount();
    rig.tapPage(QStringLiteral("btn%1").arg(last));
    rig.advance(200);
    QCOMPARE(rig.track()->verse(), last);
    int entries = 0;
    connect(rig.book(), &PageBook::pageEntered, this, [&entries] { ++entries; });

    emit session.nextRequested();
    rig.advance(100);
    QCOMPARE(rig.book()->page(), pageAfter);
    QCOMPARE(entries, pageAfter == page ? 0 : 1);
    QVERIFY(rig.track()->isRunning());
    QCOMPARE(rig.track()->verse(), verseAfter);
    QCOMPARE(session.status, MediaSession::Status::Playing);
}

void TestListening::settingsAreKeptAndBadOnesSetAside()
{
    auto store = std::make_shared<MemoryStoreBackend>();
    {
        ReaderRig rig(kPack, store);
        rig.toReader();
        rig.toPage(2);
        ListeningController &listening = rig.app().listening();
        listening.tap(QStringLiteral("btnListening"));
        for (const char *control : {"repeat3", "gap2000", "speed75", "rangePage", "rangeToUp"})
            listening.tap(QString::fromLatin1(control));
        QCOMPARE(rig.app().stateReport().value(QStringLiteral("listening")).toObject(),
                 (QJsonObject{{QStringLiteral("repeat"), 3},
                              {QStringLiteral("range"), QJsonObject{{QStringLiteral("from"), QStringLiteral("67:1")},
                                                                    {QStringLiteral("to"), QStringLiteral("67:5")}}},
                              {QStringLiteral("gapMs"), 2000},
                              {QStringLiteral("speed"), 0.75},
                              {QStringLiteral("heard"), 0}}));
    }
    {
        ReaderRig rig(kPack, store);
        const ListeningSettings &kept = *rig.app().listening().settings();
        QCOMPARE(kept.repeat(), 3);
        QCOMPARE(kept.gapMs(), 2000);
        QCOMPARE(kept.speed(), 0.75);
        QCOMPARE(kept.range(), (ListeningSettings::Range{67, 1, 5}));
    }
    // A count no panel offers and a backward range: the file is kept aside,
    // the defaults stand for them, the good values stay.
    const QString name = QStringLiteral("lumqen_android_free");
    QJsonObject file = QJsonDocument::fromJson(store->files.value(name)).object();
    file.insert(QStringLiteral("listening"),
                QJsonObject{{QStringLiteral("repeat"), 4},
                            {QStringLiteral("gapMs"), 2000},
                            {QStringLiteral("range"), QJsonObject{{QStringLiteral("surah"), 67},
                                                                  {QStringLiteral("from"), 5},
                                                                  {QStringLiteral("to"), 2}}}});
    store->files.insert(name, QJsonDocument(file).toJson());
    ReaderRig rig(kPack, store);
    const ListeningSettings &read = *rig.app().listening().settings();
    QCOMPARE(read.repeat(), 0);
    QCOMPARE(read.gapMs(), 2000);
    QVERIFY(!read.rangeOn());
    QVERIFY(store->files.contains(name + QStringLiteral(".bad-listening")));
}

void TestListening::panelOffersThePagesVerses()
{
    ReaderRig rig(kPack);
    rig.toReader();
    ListeningController &listening = rig.app().listening();
    rig.toPage(3);
    QCOMPARE(listening.pageSurah(), 67);
    QCOMPARE(listening.pageFirstVerse(), 5);
    QCOMPARE(listening.pageLastVerse(), 7);
    QCOMPARE(listening.chapterVerseCount(), 9);
    // Closed, the panel's controls do nothing; the close control and a tap
    // outside close it.
    listening.tap(QStringLiteral("repeat5"));
    QCOMPARE(listening.settings()->repeat(), 0);
    for (const char *closer : {"listeningClose", "listeningOutside"}) {
        listening.tap(QStringLiteral("btnListening"));
        QVERIFY(listening.panelOpen());
        listening.tap(QString::fromLatin1(closer));
        QVERIFY(!listening.panelOpen());
    }
    // Typed verses must lie in the chapter, in order.
    QVERIFY(!listening.setRangeVerses(8, 10));
    QVERIFY(!listening.setRangeVerses(6, 5));
    QVERIFY(listening.setRangeVerses(2, 9));
    QVERIFY(listening.rangeHere());
    rig.toPage(5);
    QVERIFY(!listening.rangeHere());
}

void TestListening::panelMarksWhatIsSet_data()
{
    QTest::addColumn<bool>("loop");
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<bool>("repeatApplies");
    QTest::addColumn<bool>("rangeOff");
    QTest::addColumn<bool>("rangeIsPage");

    QTest::newRow("first opening") << false << QStringList{} << false << true << false;
    QTest::newRow("loop on") << true << QStringList{} << true << true << false;
    QTest::newRow("this page") << false << QStringList{"rangePage"} << true << false << true;
    QTest::newRow("this page, then one more verse") << false << QStringList{"rangePage", "rangeToUp"} << true << false
                                                    << false;
    QTest::newRow("this page, then off") << false << QStringList{"rangePage", "rangeOff"} << false << true << false;
    QTest::newRow("a range stepped from the page's verses") << false << QStringList{"rangeFromUp"} << true << false
                                                             << false;
}

void TestListening::panelMarksWhatIsSet()
{
    QFETCH(bool, loop);
    QFETCH(QStringList, taps);

    ReaderRig rig(kPack);
    rig.toReader();
    ListeningController &listening = rig.app().listening();
    rig.toPage(3);
    if (rig.shell().state().LOOPING != loop)
        rig.tapPage(QStringLiteral("mcLoop"));
    QCOMPARE(rig.shell().state().LOOPING, loop);
    listening.tap(QStringLiteral("btnListening"));
    for (const QString &tap : taps)
        listening.tap(tap);
    QTEST(listening.repeatApplies(), "repeatApplies");
    QTEST(!listening.rangeHere(), "rangeOff");
    QTEST(listening.rangeIsPage(), "rangeIsPage");
    // The page's verses, once the range has moved on to another chapter, are
    // no longer its range.
    rig.toPage(5);
    QVERIFY(!listening.rangeIsPage());
    QCOMPARE(listening.repeatApplies(), loop);
}

QTEST_MAIN(TestListening)
#include "tst_listening.moc"
