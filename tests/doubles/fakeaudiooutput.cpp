#include "fakeaudiooutput.h"

#include "recitation/audio/pcmsource.h"

namespace tarvelo {

void FakeAudioOutput::start(PcmSource *source)
{
    ++m_starts;
    m_source = source;
    m_played = 0;
}

void FakeAudioOutput::stop()
{
    ++m_stops;
    m_source = nullptr;
}

qint64 FakeAudioOutput::play(qint64 count)
{
    if (!m_source || count <= 0)
        return 0;
    m_chunk.resize(static_cast<size_t>(count));
    const qint64 got = m_source->read(m_chunk.data(), count);
    m_played += got;
    if (m_keep)
        m_heard.insert(m_heard.end(), m_chunk.begin(), m_chunk.begin() + got);
    if (got < count) {
        m_source = nullptr;
        emit finished();
    }
    return got;
}

void FakeAudioOutput::fail(const QString &reason)
{
    m_source = nullptr;
    emit failed(reason);
}

} // namespace tarvelo
