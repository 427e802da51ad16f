#pragma once

#include "core/clock.h"
#include "audioevent.h"
#include "platform/boundedlog.h"

#include <QList>
#include <QObject>

#include <memory>

namespace tarvelo {

class AudioOutput;
class Recording;
class RecordingStream;
class SpeedChange;

// Sounds one recording at a time and paces the app's frame ticks by what is heard.
// It knows nothing of tracks or cues: the recitation controller says what to play
// from where, and when to fall silent.
//
// Frames: frame f of a recording starts at sample (f - 1) * kSamplesPerFrame, so at
// 24 frames a second of 48 kHz audio a frame is 2000 samples. While a recording
// sounds the engine is the clock's pacer: each frame boundary the heard position
// crosses is one frame tick, so ticks follow the samples actually played.
class AudioEngine : public QObject, public FramePacer
{
    Q_OBJECT
public:
    static constexpr qint64 kSamplesPerFrame = 2000;
    static constexpr qint64 frameStartSample(int frame) { return (frame - 1) * kSamplesPerFrame; }
    static constexpr int frameAtSample(qint64 sample) { return static_cast<int>(sample / kSamplesPerFrame) + 1; }

    // Becomes the clock's pacer for as long as it lives.
    AudioEngine(AppClock &clock, std::unique_ptr<AudioOutput> output, QObject *parent = nullptr);
    ~AudioEngine() override;

    // Replaces whatever sounds with recording from startSample on, at once. The
    // engine holds the recording while it sounds.
    void play(std::shared_ptr<Recording> recording, qint64 startSample);
    // The global silence: cuts everything that sounds now.
    void stopAll();
    // Silences what sounds now like stopAll() and returns the sample heard
    // last, from which a later play() goes on without a gap or a repeat.
    qint64 pause();

    bool isSounding() const { return m_stream != nullptr; }
    // What sounds now, or nothing.
    std::shared_ptr<Recording> recording() const;
    // The sample of the recording heard now; after the sound ends, where it ended.
    qint64 positionSamples() const;

    // Source samples per sample heard: 1 plays as recorded; others keep the
    // pitch. What sounds goes on at the new speed from the sample heard now,
    // and the frames stay paced by the recording's own samples.
    void setSpeed(double speed);
    double speed() const { return m_speed; }

    bool pacing() const override;
    int takeDueFrames() override;
    quint64 runNumber() const override { return m_runNumber; }
    double msToNextFrame() const override;

    // The last kLogKept events.
    const QList<AudioEvent> &events() const { return m_events.entries(); }
    AudioOutput &output() const { return *m_output; }

private:
    void cut(AudioEvent::Kind kind);
    // Hands the output the stream, through the time-stretch when not at 1×.
    void startOutput();
    void onFinished();
    void onFailed(const QString &reason);
    // Starts the run again at the sample heard by now (another speed, another
    // output); why goes into the event log.
    void restartWhereHeard(const QString &why);
    // Ends the current run (the output has let go of it) heard up to heardAt; the
    // frames it crossed and the clock has not taken yet stay due.
    void endRun(qint64 heardAt);
    void log(AudioEvent event);
    // The clock ticks for the engine while it paces.
    void updateNeed() { m_need.set(pacing()); }

    AppClock &m_clock;
    ClockNeed m_need;
    std::unique_ptr<AudioOutput> m_output;
    std::unique_ptr<RecordingStream> m_stream;
    std::unique_ptr<SpeedChange> m_stretch; // reads m_stream; goes first
    double m_speed = 1.0;
    qint64 m_heard = 0;        // heard position when frames were last counted
    int m_dueFrames = 0;       // counted but not yet taken
    quint64 m_runNumber = 0;   // one more at every play
    BoundedLog<AudioEvent> m_events;
    std::weak_ptr<Recording> m_named; // the recording the latest run's events name files from
};

} // namespace tarvelo
