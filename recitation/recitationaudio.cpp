#include "recitationaudio.h"

#include "recitation/audio/audioengine.h"
#include "recitation/audio/audiooutput.h"
#include "recitation/audio/recording.h"
#include "recitation/enginetracksound.h"

namespace tarvelo {

RecitationAudio::RecitationAudio(AppClock &clock, std::unique_ptr<AudioOutput> output)
    : m_engine(std::make_unique<AudioEngine>(clock, std::move(output)))
    , m_events(clock)
{
}

RecitationAudio::~RecitationAudio() = default;

std::unique_ptr<TrackSound> RecitationAudio::soundFor(const QString &path)
{
    return std::make_unique<EngineTrackSound>(*this, path);
}

std::unique_ptr<TrackSound> RecitationAudio::soundFor(const QString &what,
                                                     std::function<std::shared_ptr<Recording>()> open)
{
    return std::make_unique<EngineTrackSound>(*this, what, std::move(open));
}

QString RecitationAudio::fileHeard() const
{
    const auto recording = m_engine->recording();
    return recording ? recording->fileAt(m_engine->positionSamples()) : QString();
}

void RecitationAudio::stopAll()
{
    // The log names what was cut, where it was.
    QString cut;
    int frame = 0;
    const QString file = fileHeard();
    if (const auto recording = m_engine->recording()) {
        cut = recording->id();
        frame = AudioEngine::frameAtSample(m_engine->positionSamples());
    }
    ++m_cuts;
    m_engine->stopAll();
    m_events.add(QStringLiteral("stopAll"), cut, frame, file);
}

} // namespace tarvelo
