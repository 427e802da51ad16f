#include "openfailurenotice.h"

#include "about/aboutlog.h"

#include <QUrl>

namespace tarvelo {

OpenFailureNotice::OpenFailureNotice(AppClock &clock, QObject *parent)
    : TimedNotice(clock, parent)
{
}

void OpenFailureNotice::showFor(const QUrl &url)
{
    m_captionKey = url.scheme() == QLatin1String("mailto") ? QStringLiteral("noMailer") : QStringLiteral("noBrowser");
    show();
}

void OpenFailureNotice::showStoreFailure()
{
    m_captionKey = QStringLiteral("noStore");
    show();
}

void NoticingUrlOpener::open(const QUrl &url, const QString &target)
{
    try {
        m_inner.open(url, target);
    } catch (const PlatformError &e) {
        qCWarning(lcAbout) << "cannot open" << url.toString() << e.what();
        m_notice.showFor(url);
    }
}

} // namespace tarvelo
