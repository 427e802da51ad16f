#include "pulsesounddevices.h"

#include "pulsesoundsink.h"

namespace tarvelo {

std::unique_ptr<SoundSink> PulseSoundDevices::openDefault(QString &found)
{
    return PulseSoundSink::open(found);
}

} // namespace tarvelo
