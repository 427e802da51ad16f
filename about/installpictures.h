#pragma once

#include <QQuickImageProvider>
#include <QString>
#include <QUrl>

namespace tarvelo {

// The install directory's pictures (the apps' icons, the promotions' logos),
// at the size the item asks for, read where the Image is made. Read by file
// address, the first picture would start Qt Quick's image reader thread
// (with its heap arena and the network module's types) and have it load
// every image format plugin, and the libraries they link, to learn which
// formats there are; read here, each picture is read by its own name, and
// the icons are a millisecond or two of decoding (1 kB files).
class InstallPictures : public QQuickImageProvider
{
public:
    static constexpr char kProviderId[] = "installed";

    explicit InstallPictures(QString installDir);

    // The address an Image takes for a picture of the install directory.
    static QUrl urlOf(const QString &relativePath);

    // id: a path inside the install directory; none that leaves it.
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    QString m_installDir;
};

} // namespace tarvelo
