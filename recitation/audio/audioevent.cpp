#include "audioevent.h"

namespace tarvelo {

QString AudioEvent::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Play:
        return QStringLiteral("play");
    case Kind::StopAll:
        return QStringLiteral("stopAll");
    case Kind::Pause:
        return QStringLiteral("pause");
    case Kind::EndOfData:
        return QStringLiteral("end");
    case Kind::OutputFailed:
        return QStringLiteral("outputFailed");
    }
    return {};
}

QVariantMap AudioEvent::toVariantMap() const
{
    QVariantMap map{{QStringLiteral("kind"), kindName(kind)}, {QStringLiteral("timeMs"), appMs}};
    if (!recordingId.isEmpty()) {
        map.insert(QStringLiteral("recording"), recordingId);
        map.insert(QStringLiteral("sample"), sample);
        map.insert(QStringLiteral("frame"), frame);
    }
    if (!file.isEmpty())
        map.insert(QStringLiteral("file"), file);
    if (!detail.isEmpty())
        map.insert(QStringLiteral("detail"), detail);
    return map;
}

} // namespace tarvelo
