#include "about/installpictures.h"

#include "about/installdir.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace tarvelo {

InstallPictures::InstallPictures(QString installDir)
    : QQuickImageProvider(QQuickImageProvider::Image)
    , m_installDir(std::move(installDir))
{
}

QUrl InstallPictures::urlOf(const QString &relativePath)
{
    QUrl url;
    url.setScheme(QStringLiteral("image"));
    url.setHost(QString::fromLatin1(kProviderId));
    url.setPath(QLatin1Char('/') + relativePath);
    return url;
}

QImage InstallPictures::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QString relative = QDir::cleanPath(id);
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative == QLatin1String("..")
        || relative.startsWith(QLatin1String("../")))
        return {};
    // Read as its name says: guessing the format from the bytes would load
    // every image format plugin to ask each of them.
    QImageReader reader(installPath(m_installDir, relative), QFileInfo(relative).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QSize original = reader.size();
    if (size)
        *size = original;
    // As an Image's sourceSize asks: within the box, the picture's shape
    // kept, never larger than the picture.
    if (original.isValid() && (requestedSize.width() > 0 || requestedSize.height() > 0)) {
        const QSize box(requestedSize.width() > 0 ? requestedSize.width() : original.width(),
                        requestedSize.height() > 0 ? requestedSize.height() : original.height());
        const QSize scaled = original.scaled(box, Qt::KeepAspectRatio);
        if (scaled.width() < original.width())
            reader.setScaledSize(scaled);
    }
    return reader.read();
}

} // namespace tarvelo
