#include "about/creditsscreen.h"
#include "about/donationpopup.h"
#include "about/kineticscroller.h"
#include "about/moreappsstrip.h"
#include "app/appshell.h"
#include "core/constants.h"
#include "core/stagefit.h"
#include "driver/statereport.h"
#include "reader/pagebook.h"
#include "shellharness.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TarveloPlugin)

using namespace tarvelo;

namespace {

constexpr double kFrameMs = 1000.0 / 24;

// The whole app in a window, on virtual time and doubles.
struct Windowed
{
    explicit Windowed(ShellHarness::Setup setup = {}) : h(setup)
    {
        if (h.app().start() && !QTest::qWaitForWindowExposed(h.app().window()))
            qWarning("the window did not show");
    }
    bool ready() { return window() && window()->isExposed(); }
    QQuickWindow *window() { return h.app().window(); }
    // Lets the window show what the models changed.
    void settle()
    {
        QCoreApplication::processEvents();
        bool rendered = false;
        const auto conn = QObject::connect(window(), &QQuickWindow::frameSwapped, [&rendered] { rendered = true; });
        window()->update();
        QElapsedTimer spent;
        spent.start();
        while (!rendered && spent.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QObject::disconnect(conn);
        QCoreApplication::processEvents();
    }
    void advance(double ms)
    {
        for (double left = ms; left > 0; left -= kFrameMs) {
            h.advance(std::min(left, kFrameMs));
            QCoreApplication::processEvents();
        }
        settle();
    }
    void pointer(QEvent::Type type, QPointF stagePos)
    {
        const QPointF local = h.app().stage().toWindow(stagePos);
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, local, local, window()->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &event);
        QCoreApplication::processEvents();
    }
    void drag(QPointF from, QPointF to)
    {
        pointer(QEvent::MouseButtonPress, from);
        for (int step = 1; step <= 6; ++step) {
            h.advance(16);
            pointer(QEvent::MouseMove, from + (to - from) * step / 6);
        }
        pointer(QEvent::MouseButtonRelease, to);
    }
    QQuickItem *item(const QString &name)
    {
        return findVisibleElement(window(), name);
    }
    QImage grabStage()
    {
        QQuickItem *root = item(QStringLiteral("ROOT"));
        if (!root)
            return {};
        auto grab = root->grabToImage(QSize(750, 1334));
        bool ready = false;
        QObject::connect(grab.data(), &QQuickItemGrabResult::ready, [&ready] { ready = true; });
        window()->update();
        if (!QTest::qWaitFor([&ready] { return ready; }, 2000))
            return {};
        return grab->image();
    }
    void toReader()
    {
        advance(600);
        h.tap(QStringLiteral("btnPlay"));
        advance(600);
    }

    ShellHarness h;
};

// Share of the pixels that differ by more than a rounding step.
double differingShare(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    if (x.size() != y.size())
        return 1.0;
    qint64 differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const QRgb *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            if (std::abs(qRed(p[col]) - qRed(q[col])) > 2 || std::abs(qGreen(p[col]) - qGreen(q[col])) > 2
                || std::abs(qBlue(p[col]) - qBlue(q[col])) > 2)
                ++differing;
        }
    }
    return double(differing) / (x.width() * x.height());
}

} // namespace

class TestAboutViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Constants::create(QStringLiteral("Android")); }
    void cleanup() { Constants::isGooglePlayStore = true; }

    void snapshotShowsThePageUnderTheScreen();
    void swipeOnTheBackgroundClosesAndTurnsThePage();
    void aTapIsAPressAndAReleaseOnTheSameArea();
    void theBodyScrollsOnlyWhereItIsLongerThanItsBox_data();
    void theBodyScrollsOnlyWhereItIsLongerThanItsBox();
    void stripTellsTapsFromDrags();
    void stripShowsEveryIcon();
    void donationRadioGroupSetsTheAmount();
};

void TestAboutViews::snapshotShowsThePageUnderTheScreen()
{
    Windowed w;
    QVERIFY(w.ready());
    w.toReader();
    const QImage page = w.grabStage();
    QCOMPARE(page.size(), QSize(750, 1334));
    w.h.tap(QStringLiteral("btnHelp"));
    w.advance(kFrameMs);
    QTRY_VERIFY(!w.h.shell().creditsScreen()->myBitmapData().isNull());
    const QImage snapshot = w.h.shell().creditsScreen()->myBitmapData();
    QCOMPARE(snapshot.size(), QSize(750, 1334));
    QVERIFY2(differingShare(snapshot, page) < 0.005, "the snapshot shows more than the page");
    // Once the screen is in view, the stage looks quite different.
    w.advance(600);
    QVERIFY(differingShare(w.grabStage(), page) > 0.5);
    QCOMPARE(w.h.shell().creditsScreen()->myBitmapData(), snapshot);
}

void TestAboutViews::swipeOnTheBackgroundClosesAndTurnsThePage()
{
    Windowed w;
    QVERIFY(w.ready());
    w.toReader();
    QCOMPARE(w.h.book()->page(), 1);
    w.h.tap(QStringLiteral("btnHelp"));
    w.advance(400);
    // A swipe to the right across the background, 350 units long.
    w.drag(QPointF(100, 940), QPointF(450, 950));
    QVERIFY(w.h.shell().creditsScreen());
    QCOMPARE(w.h.shell().creditsScreen()->state(), QStringLiteral("closing"));
    QCOMPARE(w.h.book()->page(), 2);
    w.advance(600);
    QVERIFY(!w.h.shell().creditsScreen());
}

void TestAboutViews::aTapIsAPressAndAReleaseOnTheSameArea()
{
    Windowed w;
    QVERIFY(w.ready());
    w.toReader();
    w.h.tap(QStringLiteral("btnHelp"));
    w.advance(400);
    // Pressed on the heading and let go over the background: no tap.
    w.drag(QPointF(375, 110), QPointF(375, 700));
    QCOMPARE(w.h.shell().creditsScreen()->state(), QStringLiteral("open"));
    // Away and back again before letting go: a tap on the heading.
    w.pointer(QEvent::MouseButtonPress, QPointF(375, 110));
    w.pointer(QEvent::MouseMove, QPointF(375, 700));
    w.pointer(QEvent::MouseMove, QPointF(380, 112));
    w.pointer(QEvent::MouseButtonRelease, QPointF(380, 112));
    QCOMPARE(w.h.shell().creditsScreen()->state(), QStringLiteral("closing"));
    QCOMPARE(w.h.book()->page(), 1);
}

void TestAboutViews::theBodyScrollsOnlyWhereItIsLongerThanItsBox_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("English fits its box") << "btnEnglish" << false;
    QTest::newRow("Urdu is longer") << "btnUrdu" << true;
}

void TestAboutViews::theBodyScrollsOnlyWhereItIsLongerThanItsBox()
{
    QFETCH(QString, language);
    QFETCH(bool, scrolls);
    // The app's own body texts, not the test pack's short ones.
    Windowed w({QStringLiteral("Android"), QStringLiteral(":/content"), {}});
    QVERIFY(w.ready());
    w.advance(700);
    w.h.tap(language);
    w.toReader();
    w.h.tap(QStringLiteral("btnHelp"));
    w.advance(800);
    QQuickItem *txt = w.item(QStringLiteral("txt"));
    QVERIFY(txt);
    QQuickItem *body = txt->parentItem() ? txt->parentItem()->parentItem() : nullptr;
    QVERIFY(body && body->inherits("QQuickFlickable"));
    QCOMPARE(body->property("interactive").toBool(), scrolls);

    // Dragged up across the body: a body that scrolls moves and the screen
    // stays; one that fits is the background, where a press and a release
    // are a tap that closes the screen.
    // (Sent through QTest, whose events carry the times a flick goes by.)
    const QPoint from = w.h.app().stage().toWindow(QPointF(375, 880)).toPoint();
    const QPoint to = w.h.app().stage().toWindow(QPointF(375, 620)).toPoint();
    QTest::mousePress(w.window(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(w.window(), from + (to - from) * step / 6, 16);
    QTest::mouseRelease(w.window(), Qt::LeftButton, {}, to, 16);
    w.settle();
    QCOMPARE(body->property("contentY").toDouble() > 0, scrolls);
    QCOMPARE(w.h.shell().creditsScreen()->state(), scrolls ? QStringLiteral("open") : QStringLiteral("closing"));
    if (!scrolls)
        return;
    // A tap on a body that scrolls still closes the screen.
    w.pointer(QEvent::MouseButtonPress, QPointF(375, 750));
    w.pointer(QEvent::MouseButtonRelease, QPointF(375, 750));
    QCOMPARE(w.h.shell().creditsScreen()->state(), QStringLiteral("closing"));
}

// The reader on the shipped pack's contents page, with its strip of 15 apps.
#define OPEN_SHIPPED_STRIP(window, strip)                                                              \
    ShellHarness::Setup setup;                                                                         \
    setup.contentRoot = QStringLiteral(":/content");                                                   \
    Windowed window(setup);                                                                            \
    QVERIFY(window.ready());                                                                           \
    window.toReader();                                                                                 \
    auto *strip = qobject_cast<MoreAppsStrip *>(window.h.book()->element(QStringLiteral("moreApps"))); \
    QVERIFY(strip);                                                                                    \
    QTRY_COMPARE(strip->rows().size(), 15)

void TestAboutViews::stripTellsTapsFromDrags()
{
    OPEN_SHIPPED_STRIP(w, strip);
    QQuickItem *third = w.item(QStringLiteral("moreApps/app3"));
    QVERIFY(third);
    const auto centreOf = [&w](QQuickItem *item) {
        return w.h.app().stage().toStage(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
    };
    // A drag of 150 along the strip opens nothing. (To the left: on the
    // contents page the swipe has no page to go back to.)
    const QPointF start = centreOf(third);
    w.drag(start, start - QPointF(150, 0));
    QVERIFY(w.h.urls().opened.isEmpty());
    QCOMPARE(w.h.book()->page(), 1);
    w.advance(2000);
    QVERIFY(strip->scroller()->position() > 0);
    // A tap opens the store page of the row under it, wherever the strip is.
    int shown = 0;
    for (; shown < strip->rows().size(); ++shown) {
        QQuickItem *row = w.item(QStringLiteral("moreApps/app%1").arg(shown + 1));
        if (row && centreOf(row).x() > 60)
            break;
    }
    QVERIFY(shown > 0 && shown < strip->rows().size());
    const QPointF tapAt = centreOf(w.item(QStringLiteral("moreApps/app%1").arg(shown + 1)));
    w.pointer(QEvent::MouseButtonPress, tapAt);
    w.pointer(QEvent::MouseButtonRelease, tapAt);
    QCOMPARE(w.h.urls().opened.size(), 1);
    QCOMPARE(w.h.urls().opened[0].first.toString(), strip->rows().at(shown).appUrl);
}

void TestAboutViews::stripShowsEveryIcon()
{
    OPEN_SHIPPED_STRIP(w, strip);
    w.settle();
    QList<QQuickItem *> all = {w.item(QStringLiteral("moreApps"))};
    for (qsizetype i = 0; i < all.size(); ++i)
        all += all[i]->childItems();
    int shown = 0;
    for (QQuickItem *pic : std::as_const(all)) {
        if (pic->objectName() != QLatin1String("pic"))
            continue;
        // Read as it is made, at the size of its box, which is square.
        QCOMPARE(pic->property("status").toInt(), 1);
        const QSizeF box = pic->size();
        QCOMPARE(pic->property("sourceSize").toSize(), box.toSize());
        QCOMPARE(pic->property("implicitWidth").toReal(), box.width());
        ++shown;
    }
    QCOMPARE(shown, 15);
}

void TestAboutViews::donationRadioGroupSetsTheAmount()
{
    Constants::isGooglePlayStore = false;
    ShellHarness::Setup setup;
    setup.contentRoot = QStringLiteral(":/content");
    Windowed w(setup);
    QVERIFY(w.ready());
    w.toReader();
    w.h.book()->showPage(126);
    w.advance(100);
    const auto tapOn = [&w](const QString &name) {
        QQuickItem *item = w.item(name);
        if (!item)
            return false;
        const QPointF at = w.h.app().stage().toStage(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
        w.pointer(QEvent::MouseButtonPress, at);
        w.pointer(QEvent::MouseButtonRelease, at);
        w.settle();
        return true;
    };
    QVERIFY(tapOn(QStringLiteral("btnPaypal")));
    auto *popup = qobject_cast<DonationPopup *>(w.h.book()->element(QStringLiteral("mcPopup")));
    QVERIFY(popup && popup->isVisible());
    // The choice that starts selected is the amount sent without a pick.
    QVERIFY(w.item(QStringLiteral("mcPopup/rb2"))->property("checked").toBool());
    QCOMPARE(popup->strDonate(), QStringLiteral("10 USD"));
    QVERIFY(tapOn(QStringLiteral("mcPopup/rb5")));
    QCOMPARE(popup->strDonate(), QStringLiteral("100 USD"));
    QVERIFY(!w.item(QStringLiteral("mcPopup/rb2"))->property("checked").toBool());
    QVERIFY(tapOn(QStringLiteral("mcPopup/submit")));
    QCOMPARE(w.h.urls().opened.size(), 1);
    QCOMPARE(w.h.urls().opened[0].second, QStringLiteral("_top"));
    QVERIFY(!popup->isVisible());
    QVERIFY(!w.item(QStringLiteral("mcPopup")));
    Constants::isGooglePlayStore = true;
}

QTEST_MAIN(TestAboutViews)
#include "test_aboutviews.moc"
