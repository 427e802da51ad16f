#pragma once

#include "about/outreachservices.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

Q_MOC_INCLUDE("about/sharenotice.h")
Q_MOC_INCLUDE("about/openfailurenotice.h")
Q_MOC_INCLUDE("platform/desktop/desktopratingservice.h")

class QJSEngine;
class QQmlEngine;
class QQuickWindow;

namespace tarvelo {

class CreditsScreen;
class DesktopRatingService;
class NoticingUrlOpener;
class OpenFailureNotice;
class PageBook;
class RateApplication;
class RecordingShareService;
class RecordingUrlOpener;
class ShareNotice;
class SnapshotSource;
struct AppState;
struct PageBookParts;

// The about-and-outreach side of the app, put together: what it hands the
// platform passes through recorders the automation driver reads; it makes
// the credits screen, sets up the rating prompt and places the outreach
// elements of the page book. QML reaches it as the singleton Outreach.
class Outreach : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(tarvelo::ShareNotice *shareNotice READ shareNotice CONSTANT)
    Q_PROPERTY(tarvelo::DesktopRatingService *ratingPrompt READ ratingPrompt CONSTANT)
    Q_PROPERTY(tarvelo::OpenFailureNotice *openFailureNotice READ openFailureNotice CONSTANT)
public:
    struct Setup
    {
        AppClock *clock = nullptr;
        DebugTrace *trace = nullptr;
        CoreServices *core = nullptr;
        UrlOpener *urls = nullptr;
        ShareService *share = nullptr;   // none: not offered
        RatingService *rating = nullptr; // none: not offered
        QString installDir;
        // The window whose stage the credits screen captures.
        std::function<QQuickWindow *()> window;
        // The app-wide state, which the shell holds.
        std::function<const AppState &()> appState;
    };

    explicit Outreach(Setup setup, QObject *parent = nullptr);
    ~Outreach() override;

    static Outreach *create(QQmlEngine *, QJSEngine *);

    // The address opener everyone uses, so that each address is recorded.
    UrlOpener &urls();
    const OutreachServices &services() const { return m_services; }
    // Takes the pictures for sharing from another source than the window
    // (tests without one); none goes back to the window.
    void useSnapshots(SnapshotSource *source);

    // Made once, while the shell is constructed.
    void setUpRating();
    // A credits screen over the reader; `gone` runs once it has faded out.
    CreditsScreen *makeCreditsScreen(QObject *parent, std::function<void()> gone);
    // Adds the donation popup, the more-apps strip, the other-apps element,
    // the promotion buttons and the subscribe link to a page book.
    void placeShared(PageBookParts &parts);

    ShareNotice *shareNotice() const { return m_notice.get(); }
    OpenFailureNotice *openFailureNotice() const { return m_openFailure.get(); }
    DesktopRatingService *ratingPrompt() const;
    // The interface language now, for what shows it from the moment it appears.
    Q_INVOKABLE QString currentLang() const;
    // A picture of the install directory as an image's address.
    Q_INVOKABLE QUrl installUrl(const QString &relativePath) const;
    // Lends the engine the install directory's pictures.
    void setUpEngine(QQmlEngine &engine) const;

    // The driver's view: opened addresses, the latest share and e-mail, the
    // rating service, the strip and the donation amount of the current book.
    void report(const CreditsScreen *creditWindow, const PageBook *book, QJsonObject &state) const;

private:
    Setup m_setup;
    std::unique_ptr<OpenFailureNotice> m_openFailure;
    std::unique_ptr<NoticingUrlOpener> m_noticingUrls;
    std::unique_ptr<RecordingUrlOpener> m_urls;
    std::unique_ptr<RecordingShareService> m_share;
    std::unique_ptr<ShareNotice> m_notice;
    std::unique_ptr<SnapshotSource> m_windowSnapshots;
    SnapshotSource *m_snapshots = nullptr;
    std::unique_ptr<RateApplication> m_rate;
    OutreachServices m_services;
    static inline Outreach *s_instance = nullptr;
};

} // namespace tarvelo
