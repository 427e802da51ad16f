#include "outreach.h"

#include "about/creditsscreen.h"
#include "about/donationpopup.h"
#include "about/firstframe.h"
#include "about/installpictures.h"
#include "about/moreappsstrip.h"
#include "about/promotionlinks.h"
#include "about/quicksnapshotsource.h"
#include "about/rateapplication.h"
#include "about/openfailurenotice.h"
#include "about/sharenotice.h"
#include "core/appstate.h"
#include "reader/readernavigation.h"
#include "core/constants.h"
#include "platform/desktop/desktopratingservice.h"
#include "platform/ratingservice.h"
#include "platform/servicerecorders.h"
#include "reader/pagebook.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace tarvelo {

Outreach::Outreach(Setup setup, QObject *parent)
    : QObject(parent)
    , m_setup(std::move(setup))
    , m_openFailure(std::make_unique<OpenFailureNotice>(*m_setup.clock))
    , m_noticingUrls(std::make_unique<NoticingUrlOpener>(*m_setup.urls, *m_openFailure))
    , m_urls(std::make_unique<RecordingUrlOpener>(*m_noticingUrls))
    , m_share(std::make_unique<RecordingShareService>(m_setup.share))
    , m_notice(std::make_unique<ShareNotice>(*m_setup.clock))
    , m_windowSnapshots(std::make_unique<QuickSnapshotSource>(m_setup.window))
    , m_snapshots(m_windowSnapshots.get())
{
    m_services = OutreachServices{m_setup.clock, m_setup.trace, m_setup.core, m_urls.get(), m_share.get(),
                                  m_setup.rating, m_openFailure.get()};
    // The desktop's rating prompt opens the store page itself.
    if (DesktopRatingService *prompt = ratingPrompt())
        prompt->setOpenFailureListener([notice = m_openFailure.get()](const QUrl &url) { notice->showFor(url); });
    connect(m_share.get(), &ShareService::pictureKept, m_notice.get(), &ShareNotice::showFor);
    connect(m_share.get(), &ShareService::pictureNotKept, m_notice.get(), &ShareNotice::showNotKept);
    s_instance = this;
}

Outreach::~Outreach()
{
    if (s_instance == this)
        s_instance = nullptr;
}

Outreach *Outreach::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(s_instance, QJSEngine::CppOwnership);
    return s_instance;
}

void Outreach::useSnapshots(SnapshotSource *source)
{
    m_snapshots = source ? source : m_windowSnapshots.get();
}

UrlOpener &Outreach::urls()
{
    return *m_urls;
}

DesktopRatingService *Outreach::ratingPrompt() const
{
    // Only the desktop's rating service brings a dialog of its own into the app.
    return qobject_cast<DesktopRatingService *>(m_setup.rating);
}

QString Outreach::currentLang() const
{
    return m_setup.appState().lang;
}

QUrl Outreach::installUrl(const QString &relativePath) const
{
    return InstallPictures::urlOf(relativePath);
}

void Outreach::setUpEngine(QQmlEngine &engine) const
{
    if (!engine.imageProvider(QString::fromLatin1(InstallPictures::kProviderId)))
        engine.addImageProvider(QString::fromLatin1(InstallPictures::kProviderId),
                            new InstallPictures(m_setup.installDir));
}

void Outreach::setUpRating()
{
    if (m_setup.rating && !m_rate)
        m_rate = std::make_unique<RateApplication>(*m_setup.rating, *m_setup.trace);
}

CreditsScreen *Outreach::makeCreditsScreen(QObject *parent, std::function<void()> gone)
{
    return new CreditsScreen(m_setup.appState(), m_services, m_snapshots, std::move(gone), parent);
}

void Outreach::placeShared(PageBookParts &parts)
{
    const OutreachServices services = m_services;
    const QString installDir = m_setup.installDir;
    parts.placeShared.push_back([services](PageBook &book) {
        auto *popup = new DonationPopup(*services.urls, book.state(), &book);
        placeOnItsPages(book, QStringLiteral("mcPopup"), popup, [popup] { popup->firstFrame(); });
        // The popup belongs to its page: leaving the page closes it.
        QObject::connect(&book, &PageBook::pageChanged, popup, [popup, &book] {
            if (!book.content().has(QStringLiteral("mcPopup")))
                popup->setVisible(false);
        });
    });
    parts.placeShared.push_back([services, installDir](PageBook &book) {
        auto *strip = new MoreAppsStrip(services, installDir,
                                       [&book] { book.navigation().claimSwipeForScroller(); },
                                       [&book] { return book.state().lang; }, &book);
        placeOnItsPages(book, QStringLiteral("moreApps"), strip, [strip] { strip->firstFrame(); });
        auto *otherApps = new ContentElement(false, &book);
        placeOnItsPages(book, QStringLiteral("otherApps"), otherApps,
                        [otherApps] { otherApps->setVisible(Constants::isGooglePlayStore); });
    });
    parts.placeShared.push_back([services](PageBook &book) {
        for (int number = 1; number <= 3; ++number) {
            auto *promo = new PromoButton(services, number, &book);
            placeOnItsPages(book, QStringLiteral("promo%1").arg(number), promo, [promo] { promo->firstFrame(); });
        }
        auto *subscribe = new SubscribeLink(services, &book);
        placeOnItsPages(book, QStringLiteral("btnYoutube"), subscribe, [subscribe] { subscribe->firstFrame(); });
    });
}

} // namespace tarvelo
