#pragma once

#include "about/snapshotsource.h"
#include "platform/platform.h"
#include "platform/ratingservice.h"
#include "platform/shareservice.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace tarvelo {

class FakeShareService : public ShareService
{
public:
    struct Share
    {
        QString text;
        QImage image;
        QString link;
        QRectF anchor;
        ShareArrow arrow;
    };

    bool isSupported() const override { return supported; }
    void share(const QString &text, const QImage &image, const QString &link, const QRectF &anchor,
               ShareArrow arrow) override
    {
        if (fail)
            throw PlatformError("share sheet failed");
        shares.append({text, image, link, anchor, arrow});
    }
    void composeEmail(const EmailMessage &message) override
    {
        if (fail)
            throw PlatformError("composer failed");
        emails.append(message);
    }

    bool supported = true;
    bool fail = false;
    QList<Share> shares;
    QList<EmailMessage> emails;
};

// Records every call in order ("installerStore", "setApplicationId id
// platform", ...); throws on the call named in failOn.
class FakeRatingService : public RatingService
{
public:
    bool isSupported() const override { return supported; }
    InstallerStore installerStore() const override
    {
        const_cast<FakeRatingService *>(this)->called(QStringLiteral("installerStore"));
        return installer;
    }
    void setApplicationId(const QString &id, std::optional<StorePlatform> platform) override
    {
        const QString on = !platform ? QStringLiteral("-")
                           : *platform == StorePlatform::iOS ? QStringLiteral("iOS")
                                                             : QStringLiteral("Android");
        called(QStringLiteral("setApplicationId %1 %2").arg(id, on));
        appId = id;
    }
    void retrieveApplicationId() override { called(QStringLiteral("retrieveApplicationId")); }
    void setLaunchesUntilPrompt(int launches) override { called(QStringLiteral("setLaunchesUntilPrompt %1").arg(launches)); }
    void setTimeBeforeReminding(int time) override { called(QStringLiteral("setTimeBeforeReminding %1").arg(time)); }
    void applicationLaunched() override
    {
        called(QStringLiteral("applicationLaunched"));
        ++launches;
    }
    void showRateDialog() override
    {
        called(QStringLiteral("showRateDialog"));
        ++prompts;
    }
    RatingStatus status() const override { return {installer, appId, launches, prompts}; }

    void answerId(const QString &id) { emit applicationIdRetrieved(id); }
    void answerError(int code, const QString &message) { emit applicationIdFailed(code, message); }

    bool supported = true;
    InstallerStore installer = InstallerStore::GooglePlay;
    QString failOn; // the first word of a call that throws
    QStringList calls;
    QString appId;
    int launches = 0;
    int prompts = 0;

private:
    void called(const QString &call)
    {
        calls.append(call);
        if (!failOn.isEmpty() && call.section(QLatin1Char(' '), 0, 0) == failOn)
            throw PlatformError(("cannot " + failOn).toStdString());
    }
};

// Hands out a fixed picture, at once or when told.
class FakeSnapshotSource : public SnapshotSource
{
public:
    void capture(QSize size, QObject *, std::function<void(const QImage &)> done) override
    {
        sizes.append(size);
        QImage image = picture.isNull() ? QImage(size, QImage::Format_ARGB32) : picture;
        if (picture.isNull())
            image.fill(Qt::darkCyan);
        done(image);
    }

    QImage picture;
    QList<QSize> sizes;
};

} // namespace tarvelo
