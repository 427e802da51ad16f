#include "deviceaudiooutput.h"

#include "appplugins.h"
#include "soundsink.h"

namespace tarvelo {

DeviceAudioOutput::DeviceAudioOutput(std::unique_ptr<SoundSink> sink, QObject *parent)
    : AudioOutput(parent)
    , m_sink(std::move(sink))
{
    m_sink->onFinished = [this] { emit finished(); };
    m_sink->onFailed = [this](const QString &reason) { emit failed(reason); };
}

DeviceAudioOutput::~DeviceAudioOutput() = default;

std::unique_ptr<DeviceAudioOutput> DeviceAudioOutput::openDefault(const QStringList &folders, QString &found)
{
    auto *devices = qobject_cast<SoundDevices *>(
        loadAppPlugin(QStringLiteral("tarvelo_audiodevice.so"), QStringLiteral("sound device plugin"), folders, &found));
    if (!devices)
        return nullptr;
    std::unique_ptr<SoundSink> sink = devices->openDefault(found);
    return sink ? std::make_unique<DeviceAudioOutput>(std::move(sink)) : nullptr;
}

void DeviceAudioOutput::start(PcmSource *source)
{
    m_sink->start(source);
}

void DeviceAudioOutput::stop()
{
    m_sink->stop();
}

bool DeviceAudioOutput::isActive() const
{
    return m_sink->isActive();
}

qint64 DeviceAudioOutput::playedSamples() const
{
    return m_sink->playedSamples();
}

qint64 DeviceAudioOutput::bufferSamples() const
{
    return m_sink->bufferSamples();
}

} // namespace tarvelo
