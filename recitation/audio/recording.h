#pragma once

#include <QString>
#include <QtGlobal>

namespace tarvelo {

// A recording as the audio engine plays it: mono samples at 48 kHz, any of
// which a seek reaches. A failure never throws: the recording stays closed or
// stops decoding, and errorString() says why.
class Recording
{
public:
    static constexpr int kSampleRate = 48000;

    virtual ~Recording() = default;

    virtual bool isOpen() const = 0;
    // Why the last open failed, or why decoding stopped early; empty otherwise.
    virtual QString errorString() const = 0;
    // The name event logs give the recording.
    virtual QString id() const = 0;
    // The file the sound at sample comes from, for the event log.
    virtual QString fileAt(qint64 sample) const = 0;

    virtual qint64 lengthSamples() const = 0;
    // The sample the next read() starts with.
    virtual qint64 position() const = 0;
    // Moves to sample 0 ... lengthSamples(); false (and nothing moves) outside.
    virtual bool seek(qint64 sample) = 0;
    // Decodes up to maxSamples from position() on; fewer only at the end or
    // where the data is damaged (then errorString() tells).
    virtual qint64 read(qint16 *out, qint64 maxSamples) = 0;
    // Silence read in place of data the file claimed but did not hold.
    virtual qint64 paddedSamples() const { return 0; }
};

} // namespace tarvelo
