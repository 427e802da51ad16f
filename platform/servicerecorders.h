#pragma once

#include "platform/platform.h"
#include "platform/shareservice.h"

#include <QList>
#include <QSize>
#include <QUrl>

#include <optional>

namespace tarvelo {

// Passes every address on to the real opener and remembers it with its
// target, so that the automation driver can show what the app opened.
class RecordingUrlOpener : public UrlOpener
{
public:
    struct Opened
    {
        QUrl url;
        QString target;
    };

    explicit RecordingUrlOpener(UrlOpener &inner) : m_inner(inner) {}
    void open(const QUrl &url, const QString &target) override;
    const QList<Opened> &opened() const { return m_opened; }

private:
    UrlOpener &m_inner;
    QList<Opened> m_opened;
};

// Passes shares and e-mails on to the platform's share service (or to none,
// which supports nothing) and remembers the latest of each.
class RecordingShareService : public ShareService
{
    Q_OBJECT
public:
    struct Shared
    {
        QString text;
        QString link;
        QSize imageSize;
        QRectF anchor;
        ShareArrow arrow = ShareArrow::None;
    };

    explicit RecordingShareService(ShareService *inner, QObject *parent = nullptr);
    bool isSupported() const override;
    void share(const QString &text, const QImage &image, const QString &link, const QRectF &anchor,
               ShareArrow arrow) override;
    void composeEmail(const EmailMessage &message) override;

    const std::optional<Shared> &lastShared() const { return m_shared; }
    const std::optional<EmailMessage> &lastEmail() const { return m_email; }

private:
    ShareService *m_inner;
    std::optional<Shared> m_shared;
    std::optional<EmailMessage> m_email;
};

} // namespace tarvelo
