#include "qtsoundsink.h"

#include "recitation/audio/pcmsource.h"

#include <QAudioSink>

#include <algorithm>

namespace tarvelo {

namespace {
// The buffer is topped up in whole chunks, a quarter of it at a time: at
// every feed at least three quarters of it are still queued, so a feed that
// comes late still finds audio playing, and the process wakes some forty
// times a second rather than at every few milliseconds.
constexpr int kChunkMs = QtSoundSink::kBufferMs / 4;
constexpr qint64 kChunkSamples = QtSoundSink::kSampleRate * kChunkMs / 1000;
constexpr qint64 kBytesPerSample = 2;
} // namespace

QtSoundSink::QtSoundSink(const QAudioDevice &device, QObject *parent)
    : QObject(parent)
    , m_sink(std::make_unique<QAudioSink>(device, sampleFormat()))
{
    m_feedTimer.setTimerType(Qt::PreciseTimer);
    m_feedTimer.setInterval(kChunkMs);
    connect(&m_feedTimer, &QTimer::timeout, this, &QtSoundSink::feed);
    connect(m_sink.get(), &QAudioSink::stateChanged, this, &QtSoundSink::onStateChanged);
}

QtSoundSink::~QtSoundSink()
{
    stop();
}

QAudioFormat QtSoundSink::sampleFormat()
{
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

void QtSoundSink::start(PcmSource *source)
{
    stop();
    // The sink keeps the size it was granted last time as its next request, and
    // each grant comes back smaller: ask again every time.
    m_sink->setBufferSize(kSampleRate * kBytesPerSample * kBufferMs / 1000);
    m_io = m_sink->start();
    if (!m_io) {
        fail(QStringLiteral("the sound device did not start (error %1)").arg(m_sink->error()));
        return;
    }
    m_source = source;
    m_sourceDone = false;
    m_given = 0;
    m_feedTimer.start(kChunkMs);
    feed();
}

void QtSoundSink::stop()
{
    m_feedTimer.stop();
    m_source = nullptr;
    m_io = nullptr;
    // Closes the stream: what is still queued is dropped, not played out.
    if (m_sink->state() != QAudio::StoppedState)
        m_sink->stop();
}

qint64 QtSoundSink::playedSamples() const
{
    if (!m_source)
        return 0;
    // Qt reports what the device has actually taken from the stream, less the
    // device's own latency, and interpolates between the device's reports.
    const qint64 heard = m_sink->processedUSecs() * kSampleRate / 1000000;
    return std::clamp<qint64>(heard, 0, m_given);
}

qint64 QtSoundSink::bufferSamples() const
{
    return m_source ? m_sink->bufferSize() / kBytesPerSample : 0;
}

void QtSoundSink::feed()
{
    if (!m_source || !m_io)
        return;
    if (m_sourceDone) {
        const qint64 left = m_given - playedSamples();
        if (left <= 0) {
            stop();
            if (onFinished)
                onFinished();
            return;
        }
        // The end is told when the last sample is heard, not a chunk later.
        m_feedTimer.start(int(std::clamp<qint64>(left * 1000 / kSampleRate + 1, 1, kChunkMs)));
    }
    // The first feed fills the whole buffer, whatever size was granted: the
    // device starts to play only on a full one. Later feeds give whole chunks.
    qint64 room = m_sink->bytesFree() / kBytesPerSample;
    if (m_given > 0 || m_sourceDone)
        room = room / kChunkSamples * kChunkSamples;
    if (room <= 0)
        return;
    m_chunk.assign(static_cast<size_t>(room), 0);
    if (!m_sourceDone) {
        const qint64 got = m_source->read(m_chunk.data(), room);
        m_given += got;
        m_sourceDone = got < room;
    }
    // After the end the stream is kept fed with silence: the device starts and
    // keeps playing only on a full buffer, and the last samples must get out.
    m_io->write(reinterpret_cast<const char *>(m_chunk.data()), room * kBytesPerSample);
}

void QtSoundSink::onStateChanged()
{
    if (!m_source)
        return;
    const QAudio::Error error = m_sink->error();
    if (m_sink->state() == QAudio::StoppedState && error != QAudio::NoError) {
        m_feedTimer.stop();
        m_source = nullptr;
        m_io = nullptr;
        fail(QStringLiteral("the sound device stopped (error %1)").arg(error));
    }
}

void QtSoundSink::fail(const QString &reason)
{
    if (onFailed)
        onFailed(reason);
}

} // namespace tarvelo
