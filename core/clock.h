#pragma once

#include <QObject>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>

namespace tarvelo {

// Paces frame ticks from a recording that is sounding: while it is active the
// clock emits exactly as many frame ticks as the sound has advanced by frames,
// so cue actions follow the samples actually played and never drift.
class FramePacer
{
public:
    virtual ~FramePacer() = default;
    // True while a recording sounds and should drive the frame ticks.
    virtual bool pacing() const = 0;
    // Frames the sound has advanced since the previous call (0 or more).
    virtual int takeDueFrames() = 0;
    // Changes whenever a new run of sound starts (a start or a jump), so that
    // frames counted for the old run are not delivered after it.
    virtual quint64 runNumber() const = 0;
    // About how long until the sound crosses its next frame (0 when frames are
    // due now): when a real clock looks again. By default it looks often.
    virtual double msToNextFrame() const { return 0; }
};

class AppClock;

// Held by whatever needs the clock to keep moving, for as long as it does:
// frame ticks (a running track, a flip, a per-frame check that can change
// something) or samples of app time at the display's pace (a tween). A clock
// whose ticks run on demand ticks only while some need is set, and arms no
// timer at all while nothing is due.
class ClockNeed
{
public:
    enum class Kind { FrameTicks, Samples };

    explicit ClockNeed(AppClock &clock, Kind kind = Kind::FrameTicks);
    ~ClockNeed();
    ClockNeed(const ClockNeed &) = delete;
    ClockNeed &operator=(const ClockNeed &) = delete;

    void set(bool needed);
    bool isSet() const { return m_set; }

private:
    QPointer<AppClock> m_clock;
    Kind m_kind;
    bool m_set = false;
};

// The app's one clock: app time in milliseconds, the frame tick of the stage
// (display tick), one-shot timers and the pump that tweens sample.
// Real time by default; in virtual time nothing moves until advance() is called,
// which runs every tick and timer of that span in order.
//
// In real time the frame ticks run on demand: a tick nobody needs is left out
// (the ticks that do run keep their places, one every 1/24 s from the start),
// and the clock arms one timer for the next thing due: a needed tick, a
// one-shot timer, a tween's next sample, the sound's next frame. A still page
// so costs no wake-ups. Virtual time ticks every frame unless told otherwise.
class AppClock : public QObject
{
    Q_OBJECT
public:
    enum class Mode { Real, Virtual };

    explicit AppClock(Mode mode, int frameRate, QObject *parent = nullptr);

    Mode mode() const { return m_mode; }
    int frameRate() const { return m_frameRate; }
    // Milliseconds of app time since the clock was made. A real clock at rest
    // is brought up to the present first (nothing falls due in between).
    double nowMs() const;
    qint64 frameCount() const { return m_frames; }

    // Runs fn once, ms milliseconds of app time from now, unless context is gone.
    void singleShot(int ms, QObject *context, std::function<void()> fn);

    // The recording pacer (or none). While it paces, frame ticks follow it.
    void setPacer(FramePacer *pacer);

    // Virtual time: moves app time forward by ms, running ticks and timers in order.
    void advance(double ms);

    // Real time: starts the pump. Virtual clocks ignore it.
    void start();

    // Real time: the next display tick comes at once instead of at its place
    // on the grid (the ticks after it keep theirs), for a step that should not
    // wait a frame. Virtual time keeps every tick in its place.
    void tickSoon();

    // Whether frame ticks run only while a ClockNeed asks for them.
    void setTicksOnDemand(bool onDemand);
    bool ticksOnDemand() const { return m_onDemand; }
    // Whether the next stage frame will be ticked.
    bool ticksNeeded() const { return !m_onDemand || m_tickNeeds > 0; }

signals:
    // One stage frame (the display tick that advances tracks and frame checks).
    void frameTick();
    // App time moved; tweens sample their value here.
    void pumped(double nowMs);

private:
    friend class ClockNeed;
    void changeNeeds(ClockNeed::Kind kind, int delta);
    double elapsedMs() const;
    void catchUp();
    double nextDueMs() const;
    void arm();
    void stepTo(double targetMs);
    void runTimersUpTo(double ms);
    void emitFrames(int count);
    void emitPacedFrames();
    void pumpReal();

    struct Pending
    {
        QPointer<QObject> context;
        bool hasContext = false;
        std::function<void()> fn;
    };

    Mode m_mode;
    int m_frameRate;
    double m_nowMs = 0.0;
    double m_nextFrameMs = 0.0;
    qint64 m_frames = 0;
    quint64 m_timerSeq = 0;
    std::multimap<std::pair<double, quint64>, Pending> m_timers;
    FramePacer *m_pacer = nullptr;
    bool m_wasPacing = false;
    bool m_onDemand = false;
    bool m_stepping = false;
    int m_tickNeeds = 0;
    int m_sampleNeeds = 0;
    QElapsedTimer m_elapsed;
    QTimer m_pump; // real time: fires when the next thing is due
};

} // namespace tarvelo
