#pragma once

#include <QImage>
#include <QString>

namespace tarvelo {

struct OutreachServices;

// Recommends the app through the share sheet and opens the feedback e-mail.
// It holds nothing: both operations work on the services they are given.
class ShareCoding
{
public:
    ShareCoding() = delete;

    static void shareGenericMessageWithImage(const OutreachServices &services, const QImage &image);
    static void showEmailComposer(const OutreachServices &services, const QString &subject, const QString &body);

    // The app's store link for a platform name, and the message around it.
    static QString storeLink(const QString &platformName);
    static QString shareText(const QString &platformName);
};

} // namespace tarvelo
