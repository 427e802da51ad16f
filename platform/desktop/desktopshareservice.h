#pragma once

#include "platform/shareservice.h"

namespace tarvelo {

class UrlOpener;

// The share sheet and e-mail composer of a desktop: the message goes on the
// clipboard and the picture into the user's pictures folder; e-mail goes to
// the user's mail program through a "mailto:" address.
class DesktopShareService : public ShareService
{
    Q_OBJECT
public:
    // picturesDir empty: the user's pictures folder.
    explicit DesktopShareService(UrlOpener &urls, QString picturesDir = {}, QObject *parent = nullptr);

    bool isSupported() const override { return true; }
    // Throws PlatformError when the picture cannot be saved; the text is on
    // the clipboard by then.
    void share(const QString &text, const QImage &image, const QString &link, const QRectF &anchor,
               ShareArrow arrow) override;
    void composeEmail(const EmailMessage &message) override;

    // The "mailto:" address that carries a message to a mail program.
    static QUrl mailtoUrl(const EmailMessage &message);

private:
    QString savePicture(const QImage &image) const;

    UrlOpener &m_urls;
    QString m_picturesDir;
};

} // namespace tarvelo
