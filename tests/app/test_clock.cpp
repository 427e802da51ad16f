#include "core/clock.h"
#include "core/tween.h"

#include <QTest>

using namespace tarvelo;

namespace {

// A sound that has played a given number of samples, 2000 to a frame.
class ScriptedPacer : public FramePacer
{
public:
    bool pacing() const override { return active; }
    int takeDueFrames() override
    {
        const int due = int(playedSamples / 2000) - reportedFrames;
        reportedFrames += due;
        return due;
    }
    quint64 runNumber() const override { return run; }
    bool active = false;
    quint64 run = 0;
    qint64 playedSamples = 0;
    int reportedFrames = 0;
};

} // namespace

class TestClock : public QObject
{
    Q_OBJECT

private slots:
    void virtualTimeRunsTicksAndTimersInOrder();
    void timersOfAGoneContextDoNotRun();
    void pacerDrivesFrameTicksWhileItSounds();
    void framesOfAnOldRunAreDroppedAfterAJump();
    void tweenFollowsTheClockAndStopsWithoutFinishing();
    void ticksOnDemandKeepTheirPlaces();
    void aTickAskedSoonComesAtOnceAndTheGridStays();
};

void TestClock::framesOfAnOldRunAreDroppedAfterAJump()
{
    AppClock clock(AppClock::Mode::Virtual, 24);
    ScriptedPacer pacer;
    clock.setPacer(&pacer);
    clock.advance(1);
    pacer.active = true;
    int ticks = 0;
    connect(&clock, &AppClock::frameTick, this, [&] {
        ++ticks;
        if (ticks == 1) { // the first of a stalled batch of three jumps back
            ++pacer.run;
            pacer.playedSamples = 0;
            pacer.reportedFrames = 0;
        }
    });
    pacer.playedSamples = 6000;
    clock.advance(10);
    QCOMPARE(ticks, 1);
}

void TestClock::virtualTimeRunsTicksAndTimersInOrder()
{
    AppClock clock(AppClock::Mode::Virtual, 24);
    QStringList events;
    connect(&clock, &AppClock::frameTick, this, [&] { events << QStringLiteral("tick@%1").arg(qRound(clock.nowMs())); });
    clock.singleShot(50, nullptr, [&] { events << QStringLiteral("timer@%1").arg(qRound(clock.nowMs())); });
    clock.advance(100);
    // The first tick falls on the first moment, then one every 1/24 s.
    QCOMPARE(events, (QStringList{"tick@0", "tick@42", "timer@50", "tick@83"}));
    QCOMPARE(clock.frameCount(), 3);
    clock.advance(1000);
    QCOMPARE(clock.frameCount(), 27); // 1100 ms at 24 frames a second, plus the first
}

void TestClock::timersOfAGoneContextDoNotRun()
{
    AppClock clock(AppClock::Mode::Virtual, 24);
    int runs = 0;
    {
        QObject context;
        clock.singleShot(10, &context, [&] { ++runs; });
    }
    clock.advance(20);
    QCOMPARE(runs, 0);
}

void TestClock::pacerDrivesFrameTicksWhileItSounds()
{
    AppClock clock(AppClock::Mode::Virtual, 24);
    ScriptedPacer pacer;
    clock.setPacer(&pacer);
    clock.advance(1); // the first tick, before any sound
    int ticks = 0;
    connect(&clock, &AppClock::frameTick, this, [&] { ++ticks; });
    pacer.active = true;
    // The sound ran slow: only 3 frames' worth played in 500 ms.
    pacer.playedSamples = 6000;
    clock.advance(500);
    QCOMPARE(ticks, 3);
    pacer.active = false;
    clock.advance(1000.0 / 24 - 1);
    QCOMPARE(ticks, 3); // steady ticks resume one frame after the sound stops
    clock.advance(2);
    QCOMPARE(ticks, 4);
}

void TestClock::tweenFollowsTheClockAndStopsWithoutFinishing()
{
    AppClock clock(AppClock::Mode::Virtual, 24);
    Tween tween(clock, QEasingCurve(QEasingCurve::Linear));
    int finished = 0;
    connect(&tween, &Tween::finished, this, [&] { ++finished; });
    tween.start(0, 1, 500);
    clock.advance(250);
    QVERIFY(qAbs(tween.value() - 0.5) < 0.01);
    tween.start(tween.value(), 0, 500); // a restart takes over from the value reached
    clock.advance(100);
    QVERIFY(tween.value() < 0.5);
    tween.stop();
    clock.advance(1000);
    QCOMPARE(finished, 0);
    tween.start(1, 0, 500);
    clock.advance(500);
    QCOMPARE(finished, 1);
    QCOMPARE(tween.value(), 0.0);
}

void TestClock::ticksOnDemandKeepTheirPlaces()
{
    AppClock clock(AppClock::Mode::Virtual, 24);
    clock.setTicksOnDemand(true);
    QStringList events;
    connect(&clock, &AppClock::frameTick, this, [&] { events << QStringLiteral("tick@%1").arg(qRound(clock.nowMs())); });
    ClockNeed need(clock);
    // At rest, timers still run on time; no frame is ticked.
    clock.singleShot(100, nullptr, [&] {
        events << QStringLiteral("timer@%1").arg(qRound(clock.nowMs()));
        need.set(true);
    });
    clock.advance(200);
    // Set at 100 ms, the need is served from the next frame of the steady
    // grid on, not one frame after it was set.
    QCOMPARE(events, (QStringList{"timer@100", "tick@125", "tick@167"}));
    need.set(false);
    events.clear();
    clock.advance(1000);
    QVERIFY(events.isEmpty());
    {
        ClockNeed other(clock);
        other.set(true);
        clock.advance(50);
    } // a need let go with its holder
    QCOMPARE(events, (QStringList{"tick@1208", "tick@1250"}));
    clock.advance(500);
    QCOMPARE(events.size(), 2);
}

void TestClock::aTickAskedSoonComesAtOnceAndTheGridStays()
{
    // Virtual time keeps every tick in its place.
    {
        AppClock clock(AppClock::Mode::Virtual, 24);
        QStringList events;
        connect(&clock, &AppClock::frameTick, this, [&] {
            events << QStringLiteral("tick@%1").arg(qRound(clock.nowMs()));
            clock.tickSoon();
        });
        clock.advance(50);
        QCOMPARE(events, (QStringList{"tick@0", "tick@42"}));
    }
    // Real time: asked from the first tick, the second comes at the same
    // moment of app time, and the third at its place on the grid.
    AppClock clock(AppClock::Mode::Real, 24);
    ClockNeed need(clock);
    need.set(true);
    QList<double> at;
    connect(&clock, &AppClock::frameTick, this, [&] {
        at << clock.nowMs();
        if (at.size() == 1)
            clock.tickSoon();
    });
    clock.start();
    QTRY_VERIFY(at.size() >= 3);
    QCOMPARE(at[0], 0.0);
    QCOMPARE(at[1], 0.0);
    QCOMPARE(at[2], 1000.0 / 24);
}

QTEST_GUILESS_MAIN(TestClock)
#include "test_clock.moc"
