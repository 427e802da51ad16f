/*
 * Builds recordings and speed changes behind the base-class interfaces. A failed open still
 * returns a non-null recording, because openFile()'s result is dropped here: callers learn of it
 * from isOpen() and errorString().
 */
#include "soundcodecsplugin.h"

#include "opusrecording.h"
#include "soundfilerecording.h"
#include "timestretch.h"

namespace tarvelo {

std::unique_ptr<Recording> SoundCodecsPlugin::openOpus(const QString &path)
{
    auto recording = std::make_unique<OpusRecording>();
    recording->openFile(path);
    return recording;
}

std::unique_ptr<Recording> SoundCodecsPlugin::openSoundFile(const QString &path)
{
    auto recording = std::make_unique<SoundFileRecording>();
    recording->openFile(path);
    return recording;
}

std::unique_ptr<SpeedChange> SoundCodecsPlugin::changeSpeed(PcmSource &source, double speed)
{
    return std::make_unique<TimeStretch>(source, speed);
}

} // namespace tarvelo
