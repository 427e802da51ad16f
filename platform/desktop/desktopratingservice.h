#pragma once

#include "platform/ratingservice.h"
#include "platform/storefile.h"

#include <QDateTime>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace tarvelo {

class UrlOpener;

// The store-rating prompt of a desktop. It keeps its launch count and its
// reminder time in a small file of its own, asks through a small in-app
// dialog once the app has been launched often enough and the reminder time
// has passed, and opens the app's store page when the user agrees. A desktop
// build comes from no store, so the installer store is unknown and an id
// retrieval answers with an error.
class DesktopRatingService : public RatingService
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the platform")
    Q_PROPERTY(bool promptVisible READ promptVisible NOTIFY promptVisibleChanged)
public:
    using Clock = std::function<QDateTime()>;

    // stateFile: where the counts live; storePage: the app's store page, read
    // when the user agrees.
    DesktopRatingService(QString stateFile, UrlOpener &urls, std::function<QUrl()> storePage,
                         Clock now = &QDateTime::currentDateTimeUtc, QObject *parent = nullptr);

    bool isSupported() const override { return true; }
    InstallerStore installerStore() const override { return InstallerStore::Unknown; }
    void setApplicationId(const QString &id, std::optional<StorePlatform> platform) override;
    void retrieveApplicationId() override;
    void setLaunchesUntilPrompt(int launches) override { m_launchesUntilPrompt = launches; }
    // Days.
    void setTimeBeforeReminding(int days) override { m_remindDays = days; }
    void applicationLaunched() override;
    void showRateDialog() override;
    RatingStatus status() const override;

    bool promptVisible() const { return m_promptVisible; }
    // The dialog's two answers.
    Q_INVOKABLE void rateNow();
    Q_INVOKABLE void remindLater();

    static constexpr int kNotFromAStore = 1;

    // Told of every save of the state file.
    void setSaveListener(std::function<void(const StoreFile::SaveOutcome &)> listener)
    {
        m_saveListener = std::move(listener);
    }

    // Told of a store page that nothing could open.
    void setOpenFailureListener(std::function<void(const QUrl &)> listener) { m_openFailed = std::move(listener); }

signals:
    void promptVisibleChanged();

private:
    void load();
    void save();
    void prompt();
    void setPromptVisible(bool visible);

    std::function<void(const QUrl &)> m_openFailed;
    QString m_stateFile;
    UrlOpener &m_urls;
    std::function<QUrl()> m_storePage;
    Clock m_now;
    QString m_appId;
    int m_launchesUntilPrompt = 0;
    int m_remindDays = 0;
    // Kept in the state file:
    int m_launches = 0;
    int m_prompts = 0;
    bool m_rated = false;
    QDateTime m_remindAfter;
    // When the app last asked by itself at a start.
    QDateTime m_promptedAt;

    bool m_promptVisible = false;
    std::function<void(const StoreFile::SaveOutcome &)> m_saveListener;
};

} // namespace tarvelo
