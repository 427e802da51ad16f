#include "audiooutputfactory.h"

#include "core/clock.h"
#include "deviceaudiooutput.h"
#include "nullaudiooutput.h"
#include "recitationlog.h"


namespace tarvelo {

DeferredAudioOutput::Opened openAudioOutput(AppClock &clock, const QStringList &pluginFolders)
{
    if (clock.mode() == AppClock::Mode::Virtual) {
        qCInfo(lcRecitation) << "virtual time: recordings play silently on the app clock";
        return {std::make_unique<NullAudioOutput>(clock), {}};
    }
    QString found;
    std::unique_ptr<DeviceAudioOutput> device = DeviceAudioOutput::openDefault(pluginFolders, found);
    // Why there is none is for the caller to tell: the deferred output tries
    // again every few seconds and says it once an outage.
    if (!device)
        return {std::make_unique<NullAudioOutput>(clock), found};
    qCInfo(lcRecitation).noquote() << "sound device:" << found;
    return {std::move(device), {}};
}

std::unique_ptr<AudioOutput> createAudioOutput(AppClock &clock, const QStringList &pluginFolders)
{
    DeferredAudioOutput::Opened opened = openAudioOutput(clock, pluginFolders);
    if (!opened.missing.isEmpty())
        qCInfo(lcRecitation).noquote() << opened.missing + QStringLiteral(": recordings play silently on the app clock");
    return std::move(opened.output);
}

} // namespace tarvelo
