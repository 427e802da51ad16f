#include "qtsounddevices.h"

#include "qtsoundsink.h"

#include <QMediaDevices>

namespace tarvelo {

std::unique_ptr<SoundSink> QtSoundDevices::openDefault(QString &found)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        found = QStringLiteral("no sound device");
        return nullptr;
    }
    if (!device.isFormatSupported(QtSoundSink::sampleFormat())) {
        found = device.description() + QStringLiteral(" cannot play mono 48 kHz audio");
        return nullptr;
    }
    found = device.description();
    return std::make_unique<QtSoundSink>(device);
}

} // namespace tarvelo
