#pragma once

#include <QObject>
#include <QString>

namespace tarvelo {

class DebugTrace;
class OpenFailureNotice;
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

    // A prompt that cannot be shown is told by the notice, when there is one.
    static void showRateUs(RatingService *service, DebugTrace &trace, OpenFailureNotice *notice = nullptr);

    const QString APPID;
    const QString ANDROID_ID;

private:
    void idRetrieved(const QString &id);
    void idFailed(int code, const QString &message);

    RatingService &m_service;
    DebugTrace &m_trace;
};

} // namespace tarvelo
