#pragma once

#include "platform/mediasession.h"

#include <QVariantMap>

#include <memory>

namespace tarvelo {

class DebugTrace;

// The media controls of a Linux desktop: an MPRIS 2 player on the session
// bus, "org.mpris.MediaPlayer2.tarvelo", registered while a recitation runs
// or is paused. Without a session bus it does nothing after one trace line.
class MprisSession : public MediaSession
{
    Q_OBJECT
public:
    static inline const QString kService = QStringLiteral("org.mpris.MediaPlayer2.tarvelo");

    explicit MprisSession(DebugTrace &trace, QObject *parent = nullptr);
    ~MprisSession() override;

    void update(Status status, const Track &track, double rate) override;

    // Read by the object on the bus.
    QString playbackStatus() const;
    QVariantMap metadata() const;
    double rate() const { return m_rate; }
    bool active() const { return m_status != Status::Stopped; }

private:
    class BusObject;
    void changed(const QVariantMap &properties);

    DebugTrace &m_trace;
    bool m_busChecked = false;
    bool m_hasBus = false;
    bool m_registered = false;
    Status m_status = Status::Stopped;
    Track m_track;
    double m_rate = 1.0;
    std::unique_ptr<BusObject> m_object;
};

} // namespace tarvelo
