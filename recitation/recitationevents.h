#pragma once

#include "platform/boundedlog.h"

#include <QJsonArray>
#include <QList>
#include <QString>

namespace tarvelo {

class AppClock;

// What recitation did to the sound, in order and with app time: track starts
// and loop jumps, sound brought back after the global silence, halts, parks,
// and global silences with what they cut. The driver's state report shows it.
class RecitationEvents
{
public:
    struct Event
    {
        QString kind; // "start", "resume", "halt", "park", "stopAll"
        double timeMs = 0.0;
        QString track; // "group-number", or empty
        int frame = 0; // 0 where no frame applies
        QString file;  // the file the sound comes from, where one sounds
    };

    explicit RecitationEvents(AppClock &clock) : m_clock(clock) {}

    void add(const QString &kind, const QString &track = {}, int frame = 0, const QString &file = {});
    // The last kLogKept events.
    const QList<Event> &events() const { return m_events.entries(); }
    qint64 dropped() const { return m_events.dropped(); }
    QJsonArray toJson() const;

private:
    AppClock &m_clock;
    BoundedLog<Event> m_events;
};

} // namespace tarvelo
