#include "qtsounddevices.h"

#include "pulsesoundsink.h"
#include "qtsoundsink.h"

#include <QMediaDevices>

namespace tarvelo {

std::unique_ptr<SoundSink> QtSoundDevices::openDefault(QString &found)
{
    // A sound server that speaks PulseAudio's protocol is played to directly;
    // anything else through Qt Multimedia.
    QString noServer;
    if (std::unique_ptr<PulseSoundSink> sink = PulseSoundSink::open(noServer)) {
        found = noServer + QStringLiteral(", through the sound server");
        return sink;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        found = QStringLiteral("no sound device: %1").arg(noServer);
        return nullptr;
    }
    if (!device.isFormatSupported(QtSoundSink::sampleFormat())) {
        found = device.description() + QStringLiteral(" cannot play mono 48 kHz audio");
        return nullptr;
    }
    found = device.description() + QStringLiteral(", through Qt Multimedia");
    return std::make_unique<QtSoundSink>(device);
}

} // namespace tarvelo
