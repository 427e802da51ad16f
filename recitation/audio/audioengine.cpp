#include "audioengine.h"

#include "audiooutput.h"
#include "codecs.h"
#include "recording.h"
#include "recitationlog.h"
#include "recordingstream.h"

#include <algorithm>
#include <utility>

namespace tarvelo {

namespace {
int boundariesBetween(qint64 from, qint64 to)
{
    return static_cast<int>(to / AudioEngine::kSamplesPerFrame - from / AudioEngine::kSamplesPerFrame);
}
} // namespace

AudioEngine::AudioEngine(AppClock &clock, std::unique_ptr<AudioOutput> output, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_need(clock)
    , m_output(std::move(output))
{
    connect(m_output.get(), &AudioOutput::finished, this, &AudioEngine::onFinished);
    connect(m_output.get(), &AudioOutput::failed, this, &AudioEngine::onFailed);
    connect(m_output.get(), &AudioOutput::replaced, this, &AudioEngine::restartWhereHeard);
    m_clock.setPacer(this);
}

AudioEngine::~AudioEngine()
{
    m_clock.setPacer(nullptr);
    m_output->stop();
}

void AudioEngine::play(std::shared_ptr<Recording> recording, qint64 startSample)
{
    const QString id = recording ? recording->id() : QString();
    const bool playable = recording && recording->isOpen();
    auto stream = std::make_unique<RecordingStream>(recording, startSample);
    const qint64 start = playable ? stream->startSample() : std::max<qint64>(startSample, 0);
    // The output lets go of the old stream before it is destroyed.
    m_output->stop();
    m_stretch.reset();
    m_stream = std::move(stream);
    m_heard = start;
    m_dueFrames = 0;
    ++m_runNumber;
    m_named = recording;
    log({AudioEvent::Kind::Play, m_clock.nowMs(), id, start, frameAtSample(start), {}});
    if (!playable) {
        const QString why = recording ? recording->errorString() : QStringLiteral("no recording");
        qCWarning(lcRecitation).noquote() << "nothing to play:" << why;
        endRun(start);
        log({AudioEvent::Kind::EndOfData, m_clock.nowMs(), id, start, frameAtSample(start), why});
        return;
    }
    startOutput();
    updateNeed();
}

void AudioEngine::startOutput()
{
    m_stretch.reset();
    if (m_speed != 1.0)
        m_stretch = Codecs::changeSpeed(*m_stream, m_speed);
    if (m_stretch)
        m_output->start(m_stretch.get());
    else
        m_output->start(m_stream.get());
}

void AudioEngine::setSpeed(double speed)
{
    if (speed <= 0 || speed == m_speed)
        return;
    m_speed = speed;
    restartWhereHeard(QStringLiteral("speed %1").arg(speed));
}

void AudioEngine::restartWhereHeard(const QString &why)
{
    if (!m_stream)
        return;
    // The frames heard so far stay due; the run goes on, it is no jump.
    const qint64 now = positionSamples();
    m_dueFrames += boundariesBetween(m_heard, now);
    m_heard = now;
    const std::shared_ptr<Recording> recording = m_stream->recording();
    m_output->stop();
    m_stretch.reset();
    m_stream = std::make_unique<RecordingStream>(recording, now);
    log({AudioEvent::Kind::Play, m_clock.nowMs(), recording->id(), now, frameAtSample(now), why});
    startOutput();
}

void AudioEngine::stopAll()
{
    cut(AudioEvent::Kind::StopAll);
}

qint64 AudioEngine::pause()
{
    cut(AudioEvent::Kind::Pause);
    return m_heard;
}

void AudioEngine::cut(AudioEvent::Kind kind)
{
    AudioEvent event{kind, m_clock.nowMs(), {}, 0, 0, {}};
    if (m_stream) {
        event.recordingId = m_stream->recording()->id();
        event.sample = positionSamples();
        event.frame = frameAtSample(event.sample);
        m_output->stop();
        endRun(event.sample);
    }
    log(event);
}

std::shared_ptr<Recording> AudioEngine::recording() const
{
    return m_stream ? m_stream->recording() : nullptr;
}

qint64 AudioEngine::positionSamples() const
{
    if (!m_stream)
        return m_heard;
    // Never ahead of what the output was given, never behind what was counted.
    const qint64 played = m_output->playedSamples();
    const qint64 heard = m_stream->startSample() + (m_stretch ? m_stretch->sourceHeard(played) : played);
    return std::clamp(heard, m_heard, std::max(m_heard, m_stream->position()));
}

bool AudioEngine::pacing() const
{
    return m_stream != nullptr || m_dueFrames > 0;
}

int AudioEngine::takeDueFrames()
{
    if (m_stream) {
        const qint64 now = positionSamples();
        m_dueFrames += boundariesBetween(m_heard, now);
        m_heard = now;
    }
    const int due = std::exchange(m_dueFrames, 0);
    updateNeed();
    return due;
}

double AudioEngine::msToNextFrame() const
{
    if (!m_stream || m_dueFrames > 0)
        return 0;
    const qint64 now = positionSamples();
    const qint64 next = (now / kSamplesPerFrame + 1) * kSamplesPerFrame;
    // The recording's samples go by at the speed it plays at.
    return double(next - now) * 1000.0 / (AudioOutput::kSampleRate * m_speed);
}

void AudioEngine::endRun(qint64 heardAt)
{
    m_dueFrames += boundariesBetween(m_heard, heardAt);
    m_heard = heardAt;
    m_stretch.reset();
    m_stream.reset();
    updateNeed();
}

void AudioEngine::onFinished()
{
    if (!m_stream)
        return;
    const std::shared_ptr<Recording> recording = m_stream->recording();
    // Everything given has been heard: the run ends exactly where the data did.
    const qint64 end = m_stream->position();
    const QString why = end < recording->lengthSamples() ? recording->errorString() : QString();
    endRun(end);
    log({AudioEvent::Kind::EndOfData, m_clock.nowMs(), recording->id(), end, frameAtSample(end), why});
}

void AudioEngine::onFailed(const QString &reason)
{
    qCWarning(lcRecitation).noquote() << "sound output failed:" << reason;
    if (m_stream)
        endRun(positionSamples());
    log({AudioEvent::Kind::OutputFailed, m_clock.nowMs(), {}, 0, 0, reason});
}

void AudioEngine::log(AudioEvent event)
{
    if (const auto named = m_named.lock(); named && event.file.isEmpty() && !event.recordingId.isEmpty())
        event.file = named->fileAt(event.sample);
    qCDebug(lcRecitation).noquote() << AudioEvent::kindName(event.kind) << event.recordingId
                                    << "sample" << event.sample << "at" << event.appMs << "ms" << event.detail;
    m_events.append(std::move(event));
}

} // namespace tarvelo
