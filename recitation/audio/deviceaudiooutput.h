#pragma once

#include "recitation/audio/audiooutput.h"

#include <QStringList>

#include <memory>

namespace tarvelo {

class SoundSink;

// Plays through a sound device that the audio device plugin opened.
class DeviceAudioOutput : public AudioOutput
{
    Q_OBJECT
public:
    explicit DeviceAudioOutput(std::unique_ptr<SoundSink> sink, QObject *parent = nullptr);
    ~DeviceAudioOutput() override;

    // The default sound device's output, through the plugin found first in
    // folders; nullptr, and what was found instead in found, when there is no
    // plugin or it finds no device that can play the recordings.
    static std::unique_ptr<DeviceAudioOutput> openDefault(const QStringList &folders, QString &found);

    void start(PcmSource *source) override;
    void stop() override;
    bool isActive() const override;
    qint64 playedSamples() const override;

    // The device buffer as granted, in samples (0 while stopped).
    qint64 bufferSamples() const;

private:
    std::unique_ptr<SoundSink> m_sink;
};

} // namespace tarvelo
