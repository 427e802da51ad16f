#include "recordingstream.h"

#include "recording.h"

#include <algorithm>

namespace tarvelo {

RecordingStream::RecordingStream(std::shared_ptr<Recording> recording, qint64 startSample)
    : m_recording(std::move(recording))
{
    const qint64 length = m_recording && m_recording->isOpen() ? m_recording->lengthSamples() : 0;
    m_start = std::clamp<qint64>(startSample, 0, length);
    m_position = m_start;
    m_end = length;
}

qint64 RecordingStream::read(qint16 *out, qint64 maxSamples)
{
    if (atEnd() || maxSamples <= 0)
        return 0;
    // Skipped stretches are caught up here, with one exact seek.
    if (m_recording->position() != m_position && !m_recording->seek(m_position)) {
        m_end = m_position;
        return 0;
    }
    const qint64 got = m_recording->read(out, std::min(maxSamples, m_end - m_position));
    m_position += got;
    if (got < maxSamples)
        m_end = m_position; // damaged data ends the run where decoding stopped
    return got;
}

qint64 RecordingStream::skip(qint64 maxSamples)
{
    const qint64 step = std::clamp<qint64>(maxSamples, 0, m_end - m_position);
    m_position += step;
    return step;
}

} // namespace tarvelo
