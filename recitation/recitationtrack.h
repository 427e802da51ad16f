#pragma once

#include "core/clock.h"
#include "content/contentpack.h"
#include "recitation/cuepolicy.h"
#include "recitation/tracksound.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace tarvelo {

struct AppState;

class AppClock;

// One page's recitation track: frames 1…F bound to its recording, verse k
// running from its start label "_k" (frame s_k) to its cue frame c_k. While it
// runs it moves one frame on every frame tick of the app; the cue frames carry
// the loop jump and, on the last verse, the track's end by its end kind.
// Frame 1 is the rest position.
class RecitationTrack : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with its page")
    Q_PROPERTY(QString group READ group CONSTANT)
    Q_PROPERTY(int number READ number CONSTANT)
    Q_PROPERTY(int frame READ frame NOTIFY frameChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    Q_PROPERTY(int verse READ verse NOTIFY verseChanged)
    Q_PROPERTY(bool paused READ isPaused NOTIFY pausedChanged)

public:
    // playOn makes the page book leave for the next page.
    RecitationTrack(const TrackCues &cues, std::unique_ptr<TrackSound> sound, AppClock &clock, AppState &appState,
                    std::function<void()> playOn, QObject *parent = nullptr);
    ~RecitationTrack() override;

    // Moves to the first frame of verse k of the page and runs from there.
    // A verse the track lacks changes nothing: no jump, and a running track
    // runs on from where it is.
    void startAtVerse(int verse);
    // The same for a start label, the form the loop target is kept in.
    void startAt(const QString &label) { startAtVerse(verseOfLabel(label)); }
    // Back to frame 1, halted and silent.
    void park();
    // Stops on the current frame, silent.
    void halt();
    // Holds a running track on the sample heard now: the frames the sound
    // has crossed are taken first, so resume() goes on from that very sample
    // with no cue lost and none run twice. A start, park or halt ends it.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    // Another voice for the same page: its cues and its sound. A running
    // track stops and starts the verse it was in over in the new voice; a
    // resting one stays at rest.
    void revoice(const TrackCues &cues, std::unique_ptr<TrackSound> sound);

    // Consulted at every cue frame; none means the track's own rules alone.
    void setCuePolicy(CuePolicy *policy) { m_policy = policy; }

    QString group() const { return m_cues.track.group; }
    int number() const { return m_cues.track.number; }
    const TrackCues &cues() const { return m_cues; }
    int frame() const { return m_frame; }
    bool isRunning() const { return m_running; }
    // The verse whose frames the running track is in, or 0 (between verses,
    // past the last one, or not running).
    int verse() const { return m_verse; }
    // Its recording is what sounds now.
    bool isSounding() const { return m_sound->isHeard(); }

    // The verse a start label names ("_3" is 3), or 0 when it names none.
    static int verseOfLabel(const QString &label);
    // The start label of verse k ("_3" for 3).
    static QString labelOf(int verse);

signals:
    void frameChanged();
    void runningChanged();
    void verseChanged();
    // A start or a loop jump: the recording sounds from frame on.
    void started(int frame);
    // The recording is heard again after the global silence cut it off.
    void resumed(int frame);
    void halted(int frame);
    void parked();
    // The cue frame ending verse k was reached; its action runs next.
    void cueReached(int verse);
    void pausedChanged();

private:
    void onFrameTick();
    void step();
    void runCue(int verse);
    void runEnd(bool looping);
    void moveTo(int frame, bool running);
    void setPaused(bool paused);

    TrackCues m_cues;
    std::unique_ptr<TrackSound> m_sound;
    AppState &m_appState;
    std::function<void()> m_playOn;
    ClockNeed m_ticks;
    int m_frame = 1;
    bool m_running = false;
    int m_verse = 0;
    bool m_paused = false;
    quint64 m_plays = 0; // one more at every sound start
    CuePolicy *m_policy = nullptr;
};

} // namespace tarvelo
