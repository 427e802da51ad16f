#include "enginetracksound.h"

#include "recitation/audio/audioengine.h"
#include "recitation/audio/codecs.h"
#include "recitation/audio/recitationlog.h"
#include "recitation/recitationaudio.h"

#include <utility>

namespace tarvelo {

EngineTrackSound::EngineTrackSound(RecitationAudio &audio, QString path)
    : m_audio(audio)
    , m_path(std::move(path))
{
    m_open = [path = m_path] { return std::shared_ptr<Recording>(Codecs::openOpus(path)); };
}

EngineTrackSound::EngineTrackSound(RecitationAudio &audio, QString what, Opener open)
    : m_audio(audio)
    , m_path(std::move(what))
    , m_open(std::move(open))
{
}

EngineTrackSound::~EngineTrackSound()
{
    // The engine keeps a recording alive while it sounds; a track that goes
    // takes its sound with it.
    if (isHeard())
        m_audio.engine().stopAll();
}

bool EngineTrackSound::open()
{
    if (!m_openTried) {
        m_openTried = true;
        std::shared_ptr<Recording> recording = m_open();
        if (recording && recording->isOpen()) {
            m_recording = std::move(recording);
        } else {
            qCWarning(lcRecitation).noquote() << "no recording at" << m_path << "(" << (recording ? recording->errorString() : QString())
                                              << "): the track runs silently";
        }
    }
    return m_recording != nullptr;
}

void EngineTrackSound::play(int frame)
{
    playFrom(AudioEngine::frameStartSample(frame));
}

int EngineTrackSound::pause()
{
    m_heldAt = -1;
    if (!isHeard()) {
        stop();
        return 0;
    }
    m_playing = false;
    m_heldAt = m_audio.engine().pause();
    // The engine counted these for the clock; the track takes them itself.
    return m_audio.engine().takeDueFrames();
}

void EngineTrackSound::resume(int frame)
{
    const qint64 held = std::exchange(m_heldAt, -1);
    if (held >= 0 && AudioEngine::frameAtSample(held) == frame)
        playFrom(held);
    else
        play(frame);
}

void EngineTrackSound::playFrom(qint64 sample)
{
    m_playing = false;
    // Past the end of its recording a track runs on in silence.
    if (!open() || sample >= m_recording->lengthSamples()) {
        stop();
        return;
    }
    m_audio.engine().play(m_recording, sample);
    m_playing = true;
    m_cutsAtPlay = m_audio.cuts();
}

void EngineTrackSound::stop()
{
    m_playing = false;
    if (isHeard())
        m_audio.engine().stopAll();
}

bool EngineTrackSound::wasCut() const
{
    return m_playing && m_audio.cuts() != m_cutsAtPlay;
}

bool EngineTrackSound::isHeard() const
{
    return m_recording && m_audio.engine().recording() == m_recording;
}

} // namespace tarvelo
