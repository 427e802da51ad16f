#pragma once

#include "recitation/audio/soundsink.h"

#include <QObject>

namespace tarvelo {

// The audio device plugin: the default sound device, through the sound server
// itself where it speaks PulseAudio's protocol, otherwise through Qt Multimedia.
class QtSoundDevices : public QObject, public SoundDevices
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarveloSoundDevices_iid)
    Q_INTERFACES(tarvelo::SoundDevices)
public:
    std::unique_ptr<SoundSink> openDefault(QString &found) override;
};

} // namespace tarvelo
