#pragma once

#include "recitation/recitationevents.h"

#include <QString>

#include <functional>
#include <memory>

namespace tarvelo {

class AppClock;
class AudioEngine;
class AudioOutput;
class Recording;
class TrackSound;

// Recitation's side of the audio engine: the sound of each track, and the
// global silence that cuts whatever sounds without moving any track.
class RecitationAudio
{
public:
    // The engine paces the clock's frame ticks while a recording sounds.
    RecitationAudio(AppClock &clock, std::unique_ptr<AudioOutput> output);
    ~RecitationAudio();

    AudioEngine &engine() const { return *m_engine; }
    RecitationEvents &events() { return m_events; }
    const RecitationEvents &events() const { return m_events; }

    // The sound of the track whose recording lies at path; a recording that
    // cannot be opened plays as silence.
    std::unique_ptr<TrackSound> soundFor(const QString &path);
    // The sound of a track whose recording open makes when it first sounds;
    // what names it in warnings.
    std::unique_ptr<TrackSound> soundFor(const QString &what, std::function<std::shared_ptr<Recording>()> open);

    // The file the sound heard now comes from, or empty in silence.
    QString fileHeard() const;

    // Cuts off what sounds now. A track still running hears it again from its
    // position on its next frame.
    void stopAll();
    // How many global silences there have been.
    quint64 cuts() const { return m_cuts; }

private:
    std::unique_ptr<AudioEngine> m_engine;
    RecitationEvents m_events;
    quint64 m_cuts = 0;
};

} // namespace tarvelo
