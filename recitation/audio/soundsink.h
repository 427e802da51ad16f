#pragma once

#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

namespace tarvelo {

class PcmSource;

// A sound device's stream, as the audio device plugin makes it: what an
// AudioOutput does, without being one, so the plugin shares no code with the
// app but these headers.
class SoundSink
{
public:
    static constexpr int kSampleRate = 48000;

    virtual ~SoundSink() = default;

    // As AudioOutput's start(), stop(), isActive() and playedSamples().
    virtual void start(PcmSource *source) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual qint64 playedSamples() const = 0;
    // The device buffer as granted, in samples (0 while stopped).
    virtual qint64 bufferSamples() const = 0;

    // Called as AudioOutput's finished() and failed() are emitted.
    std::function<void()> onFinished;
    std::function<void(const QString &reason)> onFailed;
};

// What the audio device plugin offers: the system's default sound device.
class SoundDevices
{
public:
    virtual ~SoundDevices() = default;

    // A sink on the default device for the recordings' mono 48 kHz 16-bit
    // samples, with the device's name in found; or nullptr, and why not.
    virtual std::unique_ptr<SoundSink> openDefault(QString &found) = 0;
};

} // namespace tarvelo

#define TarveloSoundDevices_iid "org.tarvelo.Tarvelo.SoundDevices/1"
Q_DECLARE_INTERFACE(tarvelo::SoundDevices, TarveloSoundDevices_iid)
