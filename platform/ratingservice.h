#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace tarvelo {

// The store that installed the app, as the store-rating service sees it.
enum class InstallerStore { AppStore, GooglePlay, Amazon, Unknown };

// The platform a store application id belongs to.
enum class StorePlatform { Android, iOS };

QString installerStoreName(InstallerStore store);

// What the service holds at the moment, as far as its form can tell; for
// diagnostics only.
struct RatingStatus
{
    InstallerStore installer = InstallerStore::Unknown;
    QString applicationId; // empty while none is set
    int launches = 0;
    int prompts = 0;
};

// The platform's store-rating prompt. The service keeps its own launch count
// and decides itself when to ask the user. Calls may throw PlatformError; an
// application-id retrieval answers later, on the UI thread, with one of the
// two signals.
class RatingService : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isSupported() const = 0;
    virtual InstallerStore installerStore() const = 0;
    virtual void setApplicationId(const QString &id, std::optional<StorePlatform> platform) = 0;
    virtual void retrieveApplicationId() = 0;
    virtual void setLaunchesUntilPrompt(int launches) = 0;
    // In the service's own unit of time.
    virtual void setTimeBeforeReminding(int time) = 0;
    virtual void applicationLaunched() = 0;
    // Asks the user now, whatever the launch count.
    virtual void showRateDialog() = 0;
    virtual RatingStatus status() const = 0;

signals:
    void applicationIdRetrieved(const QString &id);
    void applicationIdFailed(int code, const QString &message);
};

} // namespace tarvelo
