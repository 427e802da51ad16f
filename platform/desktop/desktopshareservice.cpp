#include "desktopshareservice.h"

#include "platform/platform.h"

#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTextDocumentFragment>
#include <QUrlQuery>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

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
    if (path.isEmpty()) {
        emit pictureNotKept(QDir::toNativeSeparators(m_picturesDir));
        throw PlatformError("cannot save the picture in " + m_picturesDir.toStdString());
    }
    emit pictureKept(path);
}

QString DesktopShareService::savePicture(const QImage &image) const
{
    if (m_picturesDir.isEmpty() || !QDir().mkpath(m_picturesDir))
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    const QDir dir(m_picturesDir);
    const QString stem = QStringLiteral("Tarvelo-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // Each name is made exclusively: a name that is taken, by a file or by a
    // link (even one that leads nowhere), is never written through; the
    // next name is tried.
    for (int n = 1; n <= 1000; ++n) {
        const QString path = dir.filePath(n == 1 ? stem + QStringLiteral(".png") : QStringLiteral("%1-%2.png").arg(stem).arg(n));
        const QByteArray name = QFile::encodeName(path);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        qsizetype done = 0;
        while (done < png.size()) {
            const ssize_t wrote = ::write(fd, png.constData() + done, size_t(png.size() - done));
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote <= 0)
                break;
            done += wrote;
        }
        const bool closed = ::close(fd) == 0;
        if (done != png.size() || !closed) {
            ::unlink(name.constData());
            return {};
        }
        return path;
    }
    return {};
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
