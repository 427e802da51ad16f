#include "creditsscreen.h"

#include "about/firstframe.h"
#include "about/openaddress.h"
#include "about/rateapplication.h"
#include "about/sharecoding.h"
#include "about/snapshotsource.h"
#include "core/appstate.h"
#include "core/clock.h"
#include "core/constants.h"

namespace tarvelo {

namespace {
const QString kBlank = QStringLiteral("_blank");
} // namespace

CreditsScreen::CreditsScreen(const AppState &appState, OutreachServices services, SnapshotSource *snapshots,
                             std::function<void()> gone, QObject *parent)
    : QObject(parent)
    , m_appState(appState)
    , m_gone(std::move(gone))
    , m_services(services)
    , m_snapshots(snapshots)
    , m_fade(*services.clock, QEasingCurve(QEasingCurve::InElastic))
{
    connect(&m_fade, &Tween::valueChanged, this, &CreditsScreen::opacityChanged);
    connect(&m_fade, &Tween::finished, this, [this] {
        if (m_phase == Phase::Closing)
            fadedOut();
    });
    // The closing areas work from the start; the buttons wait for addListeners.
    for (const char *area : {"mcBg", "mcHead", "pic1", "pic2"})
        m_wiring.wire(QLatin1String(area), [this] { closeHandler(); });
    onFirstFrame(*m_services.clock, this, [this] { firstFrame(); });
}

QString CreditsScreen::state() const
{
    switch (m_phase) {
    case Phase::Opening:
        return QStringLiteral("opening");
    case Phase::Open:
        return QStringLiteral("open");
    case Phase::Closing:
        return QStringLiteral("closing");
    case Phase::Gone:
        break;
    }
    return QStringLiteral("gone");
}

void CreditsScreen::showHandler()
{
    m_fade.start(0.0, 1.0, kFadeMs);
}

void CreditsScreen::firstFrame()
{
    // The fade-in has only just begun, so the overlay is still practically
    // transparent: the picture shows the page under it.
    if (m_snapshots) {
        m_snapshots->capture(QSize(Constants::STAGE_WIDTH, Constants::STAGE_HEIGHT), this,
                             [this](const QImage &image) { m_myBitmapData = image; });
    }
    m_services.clock->singleShot(kListenersDelayMs, this, [this] { addListeners(); });
}

void CreditsScreen::addListeners()
{
    if (m_listening)
        return;
    m_listening = true;
    const QString &lang = m_appState.lang;
    for (LocalisedVisual *part : {&m_mcHead, &m_pic1, &m_pic2, &m_btnOurWork, &m_btnShareToFriends, &m_btnRateUs,
                                  &m_btnSendFeedback, &m_txt})
        part->show(lang);
    m_txtDebugVisible = false;
    m_wiring.wire(QStringLiteral("btnShareToFriends"),
                  [this] { ShareCoding::shareGenericMessageWithImage(m_services, m_myBitmapData); });
    m_wiring.wire(QStringLiteral("btnRateUs"), [this] {
        RateApplication::showRateUs(m_services.rating, *m_services.trace, m_services.openFailure);
    });
    m_wiring.wire(QStringLiteral("btnSendFeedback"),
                  [this] { ShareCoding::showEmailComposer(m_services, Constants::strAppName, QString()); });
    m_wiring.wire(QStringLiteral("btnOurWork"), [this] { openInBrowser(*m_services.urls, Constants::FB_APPS_URL, kBlank); });
    m_wiring.wire(QStringLiteral("btnPrivacy"), [this] { openInBrowser(*m_services.urls, Constants::privacyUrl, kBlank); });
    m_wiring.wire(QStringLiteral("btnTerms"), [this] { openInBrowser(*m_services.urls, Constants::termsUrl, kBlank); });
    if (m_phase == Phase::Opening)
        setPhase(Phase::Open);
    else
        emit stateChanged(); // txtDebug has gone
}

void CreditsScreen::closeHandler()
{
    if (m_phase == Phase::Gone)
        return;
    // Restarting the one tween stops the running fade, which never completes.
    setPhase(Phase::Closing);
    m_fade.start(opacity(), 0.0, kFadeMs);
}

void CreditsScreen::fadedOut()
{
    setPhase(Phase::Gone);
    m_myBitmapData = QImage();
    if (m_gone)
        m_gone();
    deleteLater();
}

void CreditsScreen::tap(const QString &control)
{
    m_wiring.tap(control);
}

void CreditsScreen::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    emit stateChanged();
}

} // namespace tarvelo
