#pragma once

#include "recitation/audio/soundsink.h"

#include <QObject>

namespace tarvelo {

// The audio device plugin: the sound server's default output, through libpulse.
class PulseSoundDevices : public QObject, public SoundDevices
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarveloSoundDevices_iid)
    Q_INTERFACES(tarvelo::SoundDevices)
public:
    std::unique_ptr<SoundSink> openDefault(QString &found) override;
};

} // namespace tarvelo
