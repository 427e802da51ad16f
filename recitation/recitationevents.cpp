#include "recitationevents.h"

#include "core/clock.h"

#include <QJsonObject>

namespace tarvelo {

void RecitationEvents::add(const QString &kind, const QString &track, int frame, const QString &file)
{
    m_events.append({kind, m_clock.nowMs(), track, frame, file});
}

QJsonArray RecitationEvents::toJson() const
{
    QJsonArray list;
    for (const Event &event : m_events.entries()) {
        QJsonObject entry{{QStringLiteral("kind"), event.kind}, {QStringLiteral("timeMs"), event.timeMs}};
        if (!event.track.isEmpty())
            entry.insert(QStringLiteral("track"), event.track);
        if (event.frame > 0)
            entry.insert(QStringLiteral("frame"), event.frame);
        if (!event.file.isEmpty())
            entry.insert(QStringLiteral("file"), event.file);
        list.append(entry);
    }
    return list;
}

} // namespace tarvelo
