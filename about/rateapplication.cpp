#include "rateapplication.h"

#include "about/aboutlog.h"
#include "about/openfailurenotice.h"
#include "core/constants.h"
#include "platform/platform.h"
#include "platform/ratingservice.h"
#include "platform/trace.h"

namespace tarvelo {

RateApplication::RateApplication(RatingService &service, DebugTrace &trace, QObject *parent)
    : QObject(parent)
    , APPID(Constants::APPID)
    , ANDROID_ID(Constants::ANDROID_ID)
    , m_service(service)
    , m_trace(trace)
{
    try {
        const InstallerStore store = m_service.installerStore();
        connect(&m_service, &RatingService::applicationIdRetrieved, this, &RateApplication::idRetrieved);
        connect(&m_service, &RatingService::applicationIdFailed, this, &RateApplication::idFailed);
        switch (store) {
        case InstallerStore::AppStore:
            m_service.setApplicationId(APPID, StorePlatform::iOS);
            break;
        case InstallerStore::GooglePlay:
        case InstallerStore::Amazon:
            m_service.setApplicationId(ANDROID_ID, StorePlatform::Android);
            break;
        case InstallerStore::Unknown:
            m_service.retrieveApplicationId();
            break;
        }
        m_service.setLaunchesUntilPrompt(kLaunchesUntilPrompt);
        m_service.setTimeBeforeReminding(kTimeBeforeReminding);
        m_service.applicationLaunched();
    } catch (const PlatformError &e) {
        m_trace.write(QStringLiteral("ERROR 2::") + QString::fromStdString(e.what()));
    }
}

void RateApplication::idRetrieved(const QString &id)
{
    m_trace.write(id);
    try {
        m_service.setApplicationId(id, std::nullopt);
    } catch (const PlatformError &e) {
        qCWarning(lcAbout) << "the retrieved application id could not be set:" << e.what();
    }
}

void RateApplication::idFailed(int code, const QString &message)
{
    m_trace.write(QStringLiteral("error: [%1] %2").arg(QString::number(code), message));
}

void RateApplication::showRateUs(RatingService *service, DebugTrace &trace, OpenFailureNotice *notice)
{
    try {
        if (service && service->isSupported())
            service->showRateDialog();
    } catch (const PlatformError &e) {
        trace.write(QStringLiteral("ERROR showRateUs::") + QString::fromStdString(e.what()));
        if (notice)
            notice->showStoreFailure();
    }
}

} // namespace tarvelo
