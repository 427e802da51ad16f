#pragma once

#include <QObject>
#include <QString>

namespace tarvelo {

class DebugTrace;
class RatingService;

// Configures the platform's store-rating prompt once per start of the app and
// shows the rating dialog on demand. The launch count and the reminder live in
// the rating service; nothing is kept here.
class RateApplication : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLaunchesUntilPrompt = 5;
    static constexpr int kTimeBeforeReminding = 7;

    // Sets the prompt up and reports this launch.
    RateApplication(RatingService &service, DebugTrace &trace, QObject *parent = nullptr);

    static void showRateUs(RatingService *service, DebugTrace &trace);

    const QString APPID;
    const QString ANDROID_ID;

private:
    void idRetrieved(const QString &id);
    void idFailed(int code, const QString &message);

    RatingService &m_service;
    DebugTrace &m_trace;
};

} // namespace tarvelo
