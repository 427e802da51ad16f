#include "about/creditsscreen.h"
#include "app/appshell.h"
#include "about/donationpopup.h"
#include "about/openfailurenotice.h"
#include "about/outreach.h"
#include "core/clock.h"
#include "fakeplatform.h"
#include "shellharness.h"

#include "platform/desktop/desktopratingservice.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace tarvelo;

namespace {
// What fails: the address opener, the e-mail composer or the store's own
// rating prompt.
enum class Failing { Nothing, Opener, Composer, StorePrompt };
}
Q_DECLARE_METATYPE(Failing)

class TestOpenFailure : public QObject
{
    Q_OBJECT

private slots:
    void anAddressNothingOpensIsTold_data();
    void anAddressNothingOpensIsTold();
    void theDonationPopupClosesAsAfterAnOpenedPage();
    void ratingAndFeedbackThatNothingOpensAreTold_data();
    void ratingAndFeedbackThatNothingOpensAreTold();
};

void TestOpenFailure::anAddressNothingOpensIsTold_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("caption");
    QTest::newRow("a page, no browser") << "https://example.test/privacy" << true << "noBrowser";
    QTest::newRow("a message, no mail program") << "mailto:feedback@example.test" << true << "noMailer";
    QTest::newRow("a page that opens") << "https://example.test/privacy" << false << "";
}

void TestOpenFailure::anAddressNothingOpensIsTold()
{
    QFETCH(QString, address);
    QFETCH(bool, fails);
    ShellHarness h;
    h.toStartScreen();
    h.urls().fail = fails;
    OpenFailureNotice &notice = *h.app().outreach().openFailureNotice();
    // The caller goes on as after an address that opened.
    h.app().outreach().urls().open(QUrl(address), QStringLiteral("_blank"));
    QCOMPARE(notice.isVisible(), fails);
    QTEST(notice.isVisible() ? notice.captionKey() : QString(), "caption");
    h.advance(OpenFailureNotice::kShownMs - 100);
    QCOMPARE(notice.isVisible(), fails);
    h.advance(200);
    QVERIFY(!notice.isVisible());
}

void TestOpenFailure::theDonationPopupClosesAsAfterAnOpenedPage()
{
    AppClock clock(AppClock::Mode::Virtual, 24);
    FakeUrlOpener urls;
    urls.fail = true;
    OpenFailureNotice notice(clock);
    NoticingUrlOpener noticing(urls, notice);
    const AppState state;
    DonationPopup popup(noticing, state);
    popup.firstFrame();
    popup.setVisible(true);
    popup.tap(QStringLiteral("submit"));
    QVERIFY(!popup.isVisible());
    QVERIFY(notice.isVisible());
    QCOMPARE(notice.captionKey(), QStringLiteral("noBrowser"));
}

void TestOpenFailure::ratingAndFeedbackThatNothingOpensAreTold_data()
{
    QTest::addColumn<bool>("desktopPrompt");
    QTest::addColumn<Failing>("failing");
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<QString>("caption");
    const QStringList rateUs{"btnRateUs"};
    const QStringList rateNow{"btnRateUs", "rateNow"};
    const QStringList feedback{"btnSendFeedback"};
    QTest::newRow("rate now, no browser") << true << Failing::Opener << rateNow << "noBrowser";
    QTest::newRow("rate now, the page opens") << true << Failing::Nothing << rateNow << "";
    QTest::newRow("rate us, the store's prompt fails") << false << Failing::StorePrompt << rateUs << "noStore";
    QTest::newRow("rate us, the store's prompt shows") << false << Failing::Nothing << rateUs << "";
    QTest::newRow("send feedback, no mail program") << false << Failing::Composer << feedback << "noMailer";
    QTest::newRow("send feedback, the message opens") << false << Failing::Nothing << feedback << "";
}

void TestOpenFailure::ratingAndFeedbackThatNothingOpensAreTold()
{
    QFETCH(bool, desktopPrompt);
    QFETCH(Failing, failing);
    QFETCH(QStringList, taps);
    QTemporaryDir dir;
    ShellHarness::Setup setup;
    if (desktopPrompt)
        setup.ratingStateFile = dir.filePath(QStringLiteral("rating.json"));
    ShellHarness h(setup);
    h.toReader();
    h.tap(QStringLiteral("btnHelp"));
    h.advance(800);
    CreditsScreen *credits = h.shell().creditsScreen();
    QVERIFY(credits);
    h.urls().fail = failing == Failing::Opener;
    h.share().fail = failing == Failing::Composer;
    if (!desktopPrompt)
        h.rating().failOn = failing == Failing::StorePrompt ? QStringLiteral("showRateDialog") : QString();
    for (const QString &tap : taps) {
        if (tap == QLatin1String("rateNow")) {
            DesktopRatingService *prompt = h.app().outreach().ratingPrompt();
            QVERIFY(prompt && prompt->promptVisible());
            prompt->rateNow();
        } else {
            credits->tap(tap);
        }
    }
    const OpenFailureNotice &notice = *h.app().outreach().openFailureNotice();
    QTEST(notice.isVisible() ? notice.captionKey() : QString(), "caption");
}

QTEST_MAIN(TestOpenFailure)
#include "test_openfailure.moc"
