#pragma once

#include <QtGlobal>

namespace tarvelo {

// Where an audio output takes its sound from: mono samples at 48 kHz.
class PcmSource
{
public:
    virtual ~PcmSource() = default;
    // Hands out up to maxSamples; fewer only once the data ends.
    virtual qint64 read(qint16 *out, qint64 maxSamples) = 0;
    // Moves past up to maxSamples that nobody will hear, without decoding them;
    // returns how many there were.
    virtual qint64 skip(qint64 maxSamples) = 0;
};

} // namespace tarvelo
