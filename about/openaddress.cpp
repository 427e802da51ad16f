#include "openaddress.h"

#include "about/aboutlog.h"
#include "platform/platform.h"

#include <QUrl>

namespace tarvelo {

void openInBrowser(UrlOpener &urls, const QString &address, const QString &target)
{
    try {
        urls.open(QUrl(address), target);
    } catch (const PlatformError &e) {
        qCWarning(lcAbout) << "cannot open" << address << e.what();
    }
}

} // namespace tarvelo
