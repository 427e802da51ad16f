#include "clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvelo {

namespace {
// A tween is sampled this often in real time: about the display's refresh.
constexpr double kSampleIntervalMs = 16.0;
// While a sound paces the ticks, the clock looks again no sooner than this
// (a device that stalls just short of a frame boundary must not spin it).
constexpr double kShortestPacedWaitMs = 4.0;
constexpr double kNever = std::numeric_limits<double>::infinity();
} // namespace

ClockNeed::ClockNeed(AppClock &clock, Kind kind)
    : m_clock(&clock)
    , m_kind(kind)
{
}

ClockNeed::~ClockNeed()
{
    set(false);
}

void ClockNeed::set(bool needed)
{
    if (needed == m_set)
        return;
    m_set = needed;
    if (m_clock)
        m_clock->changeNeeds(m_kind, needed ? 1 : -1);
}

AppClock::AppClock(Mode mode, int frameRate, QObject *parent)
    : QObject(parent)
    , m_mode(mode)
    , m_frameRate(frameRate)
    , m_nextFrameMs(0.0)
    , m_onDemand(mode == Mode::Real)
{
    m_pump.setTimerType(Qt::PreciseTimer);
    m_pump.setSingleShot(true);
    connect(&m_pump, &QTimer::timeout, this, [this] {
        stepTo(elapsedMs());
        arm();
    });
}

double AppClock::nowMs() const
{
    const_cast<AppClock *>(this)->catchUp();
    return m_nowMs;
}

void AppClock::singleShot(int ms, QObject *context, std::function<void()> fn)
{
    catchUp();
    Pending pending{context, context != nullptr, std::move(fn)};
    m_timers.emplace(std::make_pair(m_nowMs + std::max(ms, 0), m_timerSeq++), std::move(pending));
    arm();
}

void AppClock::setPacer(FramePacer *pacer)
{
    m_pacer = pacer;
    arm();
}

void AppClock::setTicksOnDemand(bool onDemand)
{
    m_onDemand = onDemand;
    arm();
}

void AppClock::tickSoon()
{
    if (m_mode != Mode::Real || !m_elapsed.isValid())
        return;
    catchUp();
    // Asked from a tick, the running step delivers it before it ends.
    m_nextFrameMs = std::min(m_nextFrameMs, m_nowMs);
    arm();
}

void AppClock::changeNeeds(ClockNeed::Kind kind, int delta)
{
    // A need set now counts from now: time that passed at rest is taken first.
    catchUp();
    (kind == ClockNeed::Kind::FrameTicks ? m_tickNeeds : m_sampleNeeds) += delta;
    arm();
}

void AppClock::advance(double ms)
{
    if (m_mode != Mode::Virtual || ms <= 0)
        return;
    stepTo(m_nowMs + ms);
}

void AppClock::start()
{
    if (m_mode != Mode::Real || m_elapsed.isValid())
        return;
    m_elapsed.start();
    arm();
}

double AppClock::elapsedMs() const
{
    return static_cast<double>(m_elapsed.nsecsElapsed()) / 1e6;
}

void AppClock::catchUp()
{
    // Only a real clock at rest moves by itself, and never past what is due.
    if (m_mode != Mode::Real || m_stepping || !m_elapsed.isValid())
        return;
    m_nowMs = std::max(m_nowMs, std::min(elapsedMs(), nextDueMs()));
}

double AppClock::nextDueMs() const
{
    double due = m_timers.empty() ? kNever : m_timers.begin()->first.first;
    const double frameMs = 1000.0 / m_frameRate;
    if (m_pacer && m_pacer->pacing())
        due = std::min(due, m_nowMs + std::clamp(m_pacer->msToNextFrame(), kShortestPacedWaitMs, frameMs));
    else if (m_wasPacing)
        due = std::min(due, m_nowMs); // the sound stopped: the steady ticks take their places now
    else if (ticksNeeded())
        due = std::min(due, m_nextFrameMs);
    if (m_sampleNeeds > 0)
        due = std::min(due, m_nowMs + kSampleIntervalMs);
    return due;
}

void AppClock::arm()
{
    if (m_mode != Mode::Real || m_stepping || !m_elapsed.isValid())
        return;
    const double due = nextDueMs();
    if (due == kNever) {
        m_pump.stop();
        return;
    }
    m_pump.start(int(std::ceil(std::max(0.0, due - elapsedMs()))));
}

void AppClock::stepTo(double targetMs)
{
    m_stepping = true;
    const double frameMs = 1000.0 / m_frameRate;
    // The first display tick falls on the app's first moment.
    if (m_frames == 0 && m_nextFrameMs == 0.0 && !(m_pacer && m_pacer->pacing())) {
        m_nextFrameMs = frameMs;
        if (ticksNeeded()) {
            emit pumped(m_nowMs);
            emitFrames(1);
        }
    }
    // Move in steps of at most one frame so that timers, the sound position and
    // frame ticks interleave in the order they fall due.
    while (m_nowMs < targetMs) {
        const bool pacing = m_pacer && m_pacer->pacing();
        if (pacing) {
            const double stepEnd = std::min(targetMs, m_nowMs + frameMs);
            runTimersUpTo(stepEnd);
            m_nowMs = stepEnd;
            emit pumped(m_nowMs);
            emitPacedFrames();
            m_wasPacing = true;
            continue;
        }
        if (m_wasPacing) {
            // The sound stopped: steady ticks take over one frame from now.
            m_wasPacing = false;
            m_nextFrameMs = m_nowMs + frameMs;
        }
        // At rest (no tick, no sample needed) the clock moves from one timer
        // to the next in one step; the frames it passes keep their places.
        const bool resting = !ticksNeeded() && m_sampleNeeds == 0;
        const double nextTimer = m_timers.empty() ? kNever : m_timers.begin()->first.first;
        const double stepEnd = resting ? std::min(targetMs, std::max(nextTimer, m_nowMs))
                                       : std::min(targetMs, m_nowMs + frameMs);
        while (m_nextFrameMs <= stepEnd) {
            runTimersUpTo(m_nextFrameMs);
            const double frameAt = m_nextFrameMs;
            m_nextFrameMs += frameMs;
            // A frame that fell at rest before the need was set is not ticked late.
            if (!ticksNeeded() || frameAt < m_nowMs) {
                m_nowMs = std::max(m_nowMs, frameAt);
                continue;
            }
            m_nowMs = frameAt;
            emit pumped(m_nowMs);
            emitFrames(1);
            if (m_pacer && m_pacer->pacing())
                break; // a cue action started a sound: it paces from here on
        }
        runTimersUpTo(stepEnd);
        m_nowMs = std::max(m_nowMs, stepEnd);
        emit pumped(m_nowMs);
    }
    m_stepping = false;
}

void AppClock::runTimersUpTo(double ms)
{
    while (!m_timers.empty() && m_timers.begin()->first.first <= ms) {
        auto node = m_timers.extract(m_timers.begin());
        m_nowMs = std::max(m_nowMs, node.key().first);
        Pending &pending = node.mapped();
        if (pending.hasContext && pending.context.isNull())
            continue;
        pending.fn();
    }
}

void AppClock::emitPacedFrames()
{
    const quint64 run = m_pacer->runNumber();
    for (int due = m_pacer->takeDueFrames(); due > 0; --due) {
        emitFrames(1);
        // A cue action jumped or started a sound: the rest belonged to the old run.
        if (!m_pacer || m_pacer->runNumber() != run)
            break;
    }
}

void AppClock::emitFrames(int count)
{
    for (int i = 0; i < count; ++i) {
        ++m_frames;
        emit frameTick();
    }
}

} // namespace tarvelo
