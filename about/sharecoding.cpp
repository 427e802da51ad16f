#include "sharecoding.h"

#include "about/aboutlog.h"
#include "about/openfailurenotice.h"
#include "about/outreachservices.h"
#include "core/constants.h"
#include "platform/platform.h"
#include "platform/shareservice.h"

#include <QRectF>
#include <QUrl>

namespace tarvelo {

QString ShareCoding::storeLink(const QString &platformName)
{
    return platformName == QLatin1String("Android") ? Constants::strApplicationURL : Constants::strApplicationURL_IOS;
}

QString ShareCoding::shareText(const QString &platformName)
{
    QString piece = QStringLiteral(" - A good app on store! ");
    if (platformName == QLatin1String("Android"))
        piece = QStringLiteral(" - A good app on android play store! ");
    else if (platformName == QLatin1String("iOS"))
        piece = QStringLiteral(" - A good app on app store! ");
    return Constants::strAppName + piece + Constants::strDescription + storeLink(platformName)
           + QStringLiteral(", Play '") + Constants::strAppName + QStringLiteral("'");
}

void ShareCoding::shareGenericMessageWithImage(const OutreachServices &services, const QImage &image)
{
    if (!services.share || !services.share->isSupported())
        return;
    // The popover, where there is one, points from the middle of the stage.
    const QRectF anchor(Constants::STAGE_WIDTH / 2.0, Constants::STAGE_HEIGHT / 2.0, 0, 0);
    const QString platform = services.core->platformName();
    try {
        services.share->share(shareText(platform), image, storeLink(platform), anchor, ShareArrow::None);
    } catch (const PlatformError &e) {
        qCWarning(lcAbout) << "sharing failed:" << e.what();
    }
}

void ShareCoding::showEmailComposer(const OutreachServices &services, const QString &subject, const QString &body)
{
    try {
        if (services.share && services.share->isSupported()) {
            EmailMessage message;
            message.subject = subject;
            message.body = body;
            message.to = Constants::strEmail;
            message.cc = QString();
            message.bcc = QString();
            message.isHtml = true;
            services.share->composeEmail(message);
            return;
        }
        services.urls->open(QUrl(QStringLiteral("mailto:") + Constants::strEmail), QStringLiteral("_blank"));
    } catch (const PlatformError &e) {
        qCWarning(lcAbout) << "the feedback e-mail could not be opened:" << e.what();
        if (services.openFailure)
            services.openFailure->showFor(QUrl(QStringLiteral("mailto:") + Constants::strEmail));
    }
}

} // namespace tarvelo
