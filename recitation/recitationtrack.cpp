#include "recitationtrack.h"

#include "core/appstate.h"
#include "core/clock.h"

#include <algorithm>

namespace tarvelo {

RecitationTrack::RecitationTrack(const TrackCues &cues, std::unique_ptr<TrackSound> sound, AppClock &clock,
                                 AppState &appState, std::function<void()> playOn, QObject *parent)
    : QObject(parent)
    , m_cues(cues)
    , m_sound(std::move(sound))
    , m_appState(appState)
    , m_playOn(std::move(playOn))
    , m_ticks(clock)
{
    connect(&clock, &AppClock::frameTick, this, &RecitationTrack::onFrameTick);
}

RecitationTrack::~RecitationTrack() = default;

int RecitationTrack::verseOfLabel(const QString &label)
{
    if (!label.startsWith(QLatin1Char('_')))
        return 0;
    bool ok = false;
    const int verse = label.mid(1).toInt(&ok);
    // Only the exact form "_k" is a label: "_03" or "_+3" name nothing.
    if (!ok || verse < 1 || label != labelOf(verse))
        return 0;
    return verse;
}

QString RecitationTrack::labelOf(int verse)
{
    return QLatin1Char('_') + QString::number(verse);
}

void RecitationTrack::startAtVerse(int verse)
{
    if (verse < 1 || verse > m_cues.verseCount())
        return;
    setPaused(false);
    moveTo(m_cues.starts.at(verse - 1), true);
    ++m_plays;
    m_sound->play(m_frame);
    emit started(m_frame);
}

void RecitationTrack::revoice(const TrackCues &cues, std::unique_ptr<TrackSound> sound)
{
    // The verse being heard, or between verses the one just heard.
    int verse = 0;
    if (m_running) {
        for (int k = 1; k <= m_cues.verseCount(); ++k) {
            if (m_cues.starts.at(k - 1) <= m_frame)
                verse = k;
        }
    }
    m_sound->stop();
    m_sound = std::move(sound);
    m_cues = cues;
    if (verse > 0)
        startAtVerse(std::min(verse, m_cues.verseCount()));
    else if (m_frame > m_cues.frames)
        moveTo(1, false);
}

void RecitationTrack::park()
{
    setPaused(false);
    moveTo(1, false);
    m_sound->stop();
    emit parked();
}

void RecitationTrack::halt()
{
    setPaused(false);
    moveTo(m_frame, false);
    m_sound->stop();
    emit halted(m_frame);
}

void RecitationTrack::pause()
{
    if (!m_running || m_paused)
        return;
    // The frames heard since the last tick are the track's before it holds;
    // a cue among them may jump, and then the new run is what is held.
    quint64 plays = m_plays;
    for (int due = m_sound->pause(); due > 0 && m_running; --due) {
        step();
        if (m_plays != plays) {
            plays = m_plays;
            due = m_sound->pause() + 1;
        }
    }
    if (m_running)
        setPaused(true);
}

void RecitationTrack::resume()
{
    if (!m_paused)
        return;
    setPaused(false);
    ++m_plays;
    m_sound->resume(m_frame);
    emit resumed(m_frame);
}

void RecitationTrack::setPaused(bool paused)
{
    if (m_paused == paused)
        return;
    m_paused = paused;
    emit pausedChanged();
}

void RecitationTrack::onFrameTick()
{
    if (m_running && !m_paused)
        step();
}

void RecitationTrack::step()
{
    if (m_frame >= m_cues.frames) {
        // Played past its last frame: it wraps to frame 1, which halts it.
        moveTo(1, false);
        m_sound->stop();
        emit halted(1);
        return;
    }
    moveTo(m_frame + 1, true);
    if (const qsizetype cue = m_cues.cues.indexOf(m_frame); cue >= 0)
        runCue(int(cue) + 1);
    if (m_running && !m_paused && m_sound->wasCut()) {
        ++m_plays;
        m_sound->play(m_frame);
        emit resumed(m_frame);
    }
}

void RecitationTrack::runCue(int verse)
{
    emit cueReached(verse);
    const CuePolicy::Action action = m_policy ? m_policy->atCue(*this, verse) : CuePolicy::Action::AsUsual;
    if (action == CuePolicy::Action::Taken)
        return;
    // The loop target is read now, not when the recitation began, so a switch
    // turned on during a later verse sends it back to the verse it started from.
    const bool looping = m_appState.LOOPING && action == CuePolicy::Action::AsUsual;
    if (verse == m_cues.verseCount()) {
        runEnd(looping);
        return;
    }
    if (looping)
        startAt(m_appState.FRAME_STR);
}

void RecitationTrack::runEnd(bool looping)
{
    if (looping) {
        startAt(m_appState.FRAME_STR);
        return;
    }
    switch (m_cues.endKind) {
    case EndKind::RunOn:
        // Runs on (and keeps sounding) until the page change discards it.
        m_appState.FRAME_STR = QStringLiteral("_1");
        m_appState.canPlayNext = true;
        m_playOn();
        break;
    case EndKind::HaltAndRunOn:
        // The loop target stays: the next page's layer resets it.
        halt();
        m_appState.canPlayNext = true;
        m_playOn();
        break;
    case EndKind::Halt:
        halt();
        break;
    case EndKind::LoopOnly:
        break; // plays out to its last frame and rests
    }
}

void RecitationTrack::moveTo(int frame, bool running)
{
    const bool frameMoved = frame != m_frame;
    const bool runningMoved = running != m_running;
    m_frame = frame;
    m_running = running;
    m_ticks.set(running); // a running track moves on every frame
    int verse = 0;
    if (m_running) {
        for (int k = 0; k < m_cues.verseCount(); ++k) {
            if (m_cues.starts.at(k) <= m_frame && m_frame <= m_cues.cues.at(k)) {
                verse = k + 1;
                break;
            }
        }
    }
    const bool verseMoved = verse != m_verse;
    m_verse = verse;
    if (frameMoved)
        emit frameChanged();
    if (runningMoved)
        emit runningChanged();
    if (verseMoved)
        emit verseChanged();
}

} // namespace tarvelo
