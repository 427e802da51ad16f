#include "deviceaudiooutput.h"

#include "soundsink.h"

#include <QDir>
#include <QPluginLoader>

namespace tarvelo {

namespace {
const QString kPluginFile = QStringLiteral("tarvelo_audiodevice.so");
} // namespace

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
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(kPluginFile);
        if (!QFile::exists(path))
            continue;
        // The library stays loaded: the sinks it makes run its code.
        QPluginLoader loader(path);
        auto *devices = qobject_cast<SoundDevices *>(loader.instance());
        if (!devices) {
            found = QStringLiteral("%1 did not load (%2)").arg(path, loader.errorString());
            return nullptr;
        }
        std::unique_ptr<SoundSink> sink = devices->openDefault(found);
        return sink ? std::make_unique<DeviceAudioOutput>(std::move(sink)) : nullptr;
    }
    found = QStringLiteral("no sound device plugin (%1 in %2)").arg(kPluginFile, folders.join(QStringLiteral(", ")));
    return nullptr;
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
