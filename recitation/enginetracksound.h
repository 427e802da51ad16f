#pragma once

#include "recitation/tracksound.h"

#include <QString>

#include <functional>
#include <memory>

namespace tarvelo {

class Recording;
class RecitationAudio;

// A track's sound on the audio engine. The recording is opened the first time
// the track sounds, so turning pages costs no decoding.
class EngineTrackSound : public TrackSound
{
public:
    using Opener = std::function<std::shared_ptr<Recording>()>;

    // The built-in voice's recording at path.
    EngineTrackSound(RecitationAudio &audio, QString path);
    // Any recording: open makes it, and says why it failed through its errorString().
    EngineTrackSound(RecitationAudio &audio, QString what, Opener open);
    ~EngineTrackSound() override;

    void play(int frame) override;
    void stop() override;
    bool wasCut() const override;
    bool isHeard() const override;
    int pause() override;
    void resume(int frame) override;

private:
    bool open();
    void playFrom(qint64 sample);

    RecitationAudio &m_audio;
    QString m_path;
    Opener m_open;
    std::shared_ptr<Recording> m_recording;
    bool m_openTried = false;
    bool m_playing = false;
    quint64 m_cutsAtPlay = 0;
    qint64 m_heldAt = -1; // the sample a pause held, or -1
};

} // namespace tarvelo
