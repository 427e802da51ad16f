#pragma once

#include "recitation/audio/soundcodecs.h"

#include <QObject>

namespace tarvelo {

// The sound codecs plugin: Opus through opusfile, other formats through
// libsndfile and libsoxr, the speed change through SoundTouch.
class SoundCodecsPlugin : public QObject, public SoundCodecs
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarveloSoundCodecs_iid)
    Q_INTERFACES(tarvelo::SoundCodecs)
public:
    std::unique_ptr<Recording> openOpus(const QString &path) override;
    std::unique_ptr<Recording> openSoundFile(const QString &path) override;
    std::unique_ptr<SpeedChange> changeSpeed(PcmSource &source, double speed) override;
};

} // namespace tarvelo
