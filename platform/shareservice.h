#pragma once

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace tarvelo {

// Where the share sheet's popover points from its anchor.
enum class ShareArrow { None, Up, Down, Left, Right };

// A message for the platform's e-mail composer. Recipient lists are texts of
// comma-separated addresses; an empty text is an empty list.
struct EmailMessage
{
    QString subject;
    QString body;
    QString to;
    QString cc;
    QString bcc;
    QStringList attachments; // file paths
    bool isHtml = false;
};

// The platform's share sheet and, from the same service, its e-mail composer.
// Calls may throw PlatformError.
class ShareService : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The e-mail composer is supported exactly when the share sheet is.
    virtual bool isSupported() const = 0;
    // Offers a text, a picture and a link to the user's apps. The anchor is a
    // rectangle in stage units for the sheet's popover, where the platform
    // shows one.
    virtual void share(const QString &text, const QImage &image, const QString &link, const QRectF &anchor,
                       ShareArrow arrow) = 0;
    virtual void composeEmail(const EmailMessage &message) = 0;

signals:
    // A form that keeps a copy of the shared picture tells where it went, so
    // that the app can say so.
    void pictureKept(const QString &filePath);
    // That form could not keep it in folder (the folder cannot be made or
    // written in); the text was still shared.
    void pictureNotKept(const QString &folder);
};

} // namespace tarvelo
