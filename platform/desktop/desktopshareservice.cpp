#include "desktopshareservice.h"

#include "platform/platform.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextDocumentFragment>
#include <QUrlQuery>

namespace tarvelo {

namespace {

// Percent-encodes everything but the unreserved characters, so that "+", "&"
// or a "%" in a subject reach the mail program as typed.
QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

DesktopShareService::DesktopShareService(UrlOpener &urls, QString picturesDir, QObject *parent)
    : ShareService(parent)
    , m_urls(urls)
    , m_picturesDir(picturesDir.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
                                          : std::move(picturesDir))
{
}

void DesktopShareService::share(const QString &text, const QImage &image, const QString &, const QRectF &,
                                ShareArrow)
{
    // The link is already part of the text; a desktop has no popover to aim.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    if (image.isNull())
        return;
    const QString path = savePicture(image);
    if (path.isEmpty())
        throw PlatformError("cannot save the picture in " + m_picturesDir.toStdString());
    emit pictureKept(path);
}

QString DesktopShareService::savePicture(const QImage &image) const
{
    if (m_picturesDir.isEmpty() || !QDir().mkpath(m_picturesDir))
        return {};
    const QDir dir(m_picturesDir);
    const QString stem = QStringLiteral("Tarvelo-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = dir.filePath(stem + QStringLiteral(".png"));
    for (int n = 2; QFile::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1-%2.png").arg(stem).arg(n));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        return {};
    return path;
}

QUrl DesktopShareService::mailtoUrl(const EmailMessage &message)
{
    // A mail link carries plain text only.
    const QString body = message.isHtml ? QTextDocumentFragment::fromHtml(message.body).toPlainText() : message.body;
    QUrlQuery query;
    const auto add = [&query](const QString &key, const QString &value) {
        if (!value.isEmpty())
            query.addQueryItem(key, encoded(value));
    };
    add(QStringLiteral("cc"), message.cc);
    add(QStringLiteral("bcc"), message.bcc);
    add(QStringLiteral("subject"), message.subject);
    add(QStringLiteral("body"), body);
    QUrl url(QStringLiteral("mailto:") + message.to);
    url.setQuery(query);
    return url;
}

void DesktopShareService::composeEmail(const EmailMessage &message)
{
    // A "mailto:" address cannot carry attachments; the app sends none.
    m_urls.open(mailtoUrl(message), QStringLiteral("_blank"));
}

} // namespace tarvelo
