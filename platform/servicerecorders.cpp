#include "servicerecorders.h"

namespace tarvelo {

void RecordingUrlOpener::open(const QUrl &url, const QString &target)
{
    // Whether a handler took it depends on the machine; that it was handed
    // over does not.
    m_opened.append({url, target});
    m_inner.open(url, target);
}

RecordingShareService::RecordingShareService(ShareService *inner, QObject *parent)
    : ShareService(parent)
    , m_inner(inner)
{
    if (m_inner) {
        connect(m_inner, &ShareService::pictureKept, this, &ShareService::pictureKept);
        connect(m_inner, &ShareService::pictureNotKept, this, &ShareService::pictureNotKept);
    }
}

bool RecordingShareService::isSupported() const
{
    return m_inner && m_inner->isSupported();
}

void RecordingShareService::share(const QString &text, const QImage &image, const QString &link,
                                  const QRectF &anchor, ShareArrow arrow)
{
    if (!m_inner)
        throw PlatformError("no share service");
    m_shared = Shared{text, link, image.size(), anchor, arrow};
    m_inner->share(text, image, link, anchor, arrow);
}

void RecordingShareService::composeEmail(const EmailMessage &message)
{
    if (!m_inner)
        throw PlatformError("no share service");
    m_email = message;
    m_inner->composeEmail(message);
}

} // namespace tarvelo
