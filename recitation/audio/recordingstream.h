#pragma once

#include "pcmsource.h"

#include <memory>

namespace tarvelo {

class Recording;

// One run of a recording from a start sample to its end, as a source for an output.
// It holds the recording, so the recording lives as long as it sounds even when its
// page lets go of it.
class RecordingStream : public PcmSource
{
public:
    RecordingStream(std::shared_ptr<Recording> recording, qint64 startSample);

    qint64 read(qint16 *out, qint64 maxSamples) override;
    qint64 skip(qint64 maxSamples) override;

    const std::shared_ptr<Recording> &recording() const { return m_recording; }
    qint64 startSample() const { return m_start; }
    // The next sample to hand out: start + everything read or skipped so far.
    qint64 position() const { return m_position; }
    bool atEnd() const { return m_position >= m_end; }

private:
    std::shared_ptr<Recording> m_recording;
    qint64 m_start;
    qint64 m_position;
    qint64 m_end;
};

} // namespace tarvelo
