#pragma once

#include "pcmsource.h"
#include "recording.h"

#include <QString>
#include <QtPlugin>

#include <memory>

namespace tarvelo {

// A source played faster or slower with its pitch kept, that says which
// sample of the source a count of heard output samples stands for, so that
// frame ticks stay paced by the source.
class SpeedChange : public PcmSource
{
public:
    // Source samples (from the run's start) that outputHeard output samples stand for.
    virtual qint64 sourceHeard(qint64 outputHeard) const = 0;
};

// What the sound codecs plugin offers: the decoders, the resampler and the
// speed change, with the libraries they need, which the app loads only when
// something is first played or checked. The plugin shares no code with the app
// but this header and the ones it includes.
class SoundCodecs
{
public:
    virtual ~SoundCodecs() = default;

    // An Ogg Opus file or Qt resource (":/..."), every sample reachable; closed,
    // with the reason in its errorString(), when it does not open.
    virtual std::unique_ptr<Recording> openOpus(const QString &path) = 0;
    // A file in any format the sound file library reads (MP3, Ogg Opus or
    // Vorbis, FLAC, WAV), as mono at 48 kHz; closed, with the reason, when it
    // does not open.
    virtual std::unique_ptr<Recording> openSoundFile(const QString &path) = 0;
    // source (which must outlive it) at speed source samples per output sample.
    virtual std::unique_ptr<SpeedChange> changeSpeed(PcmSource &source, double speed) = 0;
};

} // namespace tarvelo

#define TarveloSoundCodecs_iid "org.tarvelo.Tarvelo.SoundCodecs/1"
Q_DECLARE_INTERFACE(tarvelo::SoundCodecs, TarveloSoundCodecs_iid)
