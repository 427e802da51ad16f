#include "about/applist.h"
#include "about/installpictures.h"
#include "about/kineticscroller.h"
#include "about/moreappsstrip.h"
#include "about/outreachservices.h"
#include "core/clock.h"
#include "core/constants.h"
#include "fakeplatform.h"
#include "platform/trace.h"

#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace tarvelo;

namespace {

const QString kFixtures = QStringLiteral(TARVELO_ABOUT_DATA);

struct Strip
{
    explicit Strip(const QString &installDir, const QString &platform = QStringLiteral("Android"))
        : core(platform)
        , strip(OutreachServices{&clock, &trace, &core, &urls, nullptr, nullptr}, installDir, {})
    {
        strip.firstFrame();
    }
    QStringList titles() const
    {
        QStringList list;
        for (const auto &row : strip.rows())
            list.append(row.title);
        return list;
    }

    AppClock clock{AppClock::Mode::Virtual, 24};
    DebugTrace trace;
    FakeCoreServices core;
    FakeUrlOpener urls;
    MoreAppsStrip strip;
};

double textWidth(const QString &title)
{
    return QFontMetricsF(MoreAppsStrip::labelFont()).horizontalAdvance(title);
}

} // namespace

class TestMoreAppsStrip : public QObject
{
    Q_OBJECT

private slots:
    void init() { Constants::isGooglePlayStore = true; }
    void cleanupTestCase() { Constants::isGooglePlayStore = true; }

    void rowsFollowTheListInDocumentOrder();
    void labelWidthRule_data();
    void labelWidthRule();
    void shippedListHasItsFifteenRows();
    void rowsAreNamedInTheInterfaceLanguage_data();
    void rowsAreNamedInTheInterfaceLanguage();
    void listFileIsChosenByPlatform_data();
    void listFileIsChosenByPlatform();
    void missingListLeavesTheStripEmpty();
    void unreadableListIsASecurityError();
    void malformedListMakesNoRows();
    void tapOrDrag_data();
    void tapOrDrag();
    void releaseOffTheStripOpensNothing();
    void aDragThatFollowsTheFingerStillTellsTapFromDrag();
    void visibilityFollowsTheStoreFlag_data();
    void visibilityFollowsTheStoreFlag();
    void startPositionIsAskedBeforeTheRowsWidenTheStrip();
};

void TestMoreAppsStrip::rowsFollowTheListInDocumentOrder()
{
    Strip s(kFixtures + QStringLiteral("/longtitle"));
    const auto &rows = s.strip.rows();
    QCOMPARE(s.titles(), QStringList({QStringLiteral("Qibla"),
                                      QStringLiteral("The Complete Illustrated Guide to Hajj and Umrah"),
                                      QStringLiteral("قبلہ نما")}));
    // The first row is at 0 and each background is 10 from the one before.
    QCOMPARE(rows[0].x, 0.0);
    QCOMPARE(rows[1].x, rows[0].width + 10);
    QCOMPARE(rows[2].x, rows[1].x + rows[1].width + 10);
    // The strip's background reaches the right end of the last row.
    QCOMPARE(s.strip.backgroundWidth(), rows[2].x + rows[2].width);
    QCOMPARE(s.strip.scroller()->range(), s.strip.backgroundWidth() - 750);
    QCOMPARE(rows[0].appType, QStringLiteral("free"));
    QCOMPARE(rows[0].appUrl, QStringLiteral("https://store.example/details?id=a.qibla&hl=en"));
    QCOMPARE(rows[0].logo, InstallPictures::urlOf(QStringLiteral("self_advert/logo/qibla.png")));
    // Each title is written to the trace as its row is made.
    QCOMPARE(s.trace.lines(), s.titles());
}

void TestMoreAppsStrip::labelWidthRule_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("short") << "Qibla";
    QTest::newRow("long") << "The Complete Illustrated Guide to Hajj and Umrah";
    QTest::newRow("Urdu") << "قبلہ نما";
}

void TestMoreAppsStrip::labelWidthRule()
{
    QFETCH(QString, title);
    Strip s(kFixtures + QStringLiteral("/longtitle"));
    const auto row = std::find_if(s.strip.rows().begin(), s.strip.rows().end(),
                                   [&title](const MoreAppsStrip::Row &r) { return r.title == title; });
    QVERIFY(row != s.strip.rows().end());
    const double text = textWidth(title);
    if (text + 5 <= 120) {
        // Up to 115 wide: a 120 label, and the icon fills the row from 0.
        QCOMPARE(row->width, 120.0);
        QCOMPARE(row->iconX, 0.0);
    } else {
        QCOMPARE(row->width, text + 5);
        QCOMPARE(row->iconX, (row->width - 120) / 2);
        QVERIFY(row->iconX > 0);
    }
}

void TestMoreAppsStrip::shippedListHasItsFifteenRows()
{
    Strip s(QStringLiteral(":/content"));
    QCOMPARE(s.strip.rows().size(), 15);
    QCOMPARE(s.strip.rows().first().title, QStringLiteral("Lumqen Studio"));
    QVERIFY(s.strip.rows().first().appUrl.contains(QLatin1String("/store/apps/developer?id=")));
    for (const auto &row : s.strip.rows().mid(1))
        QVERIFY2(row.appUrl.contains(QLatin1String("/store/apps/details?id=")), qPrintable(row.appUrl));
    // Every icon is there to be read, as an Image asks the install
    // directory's pictures for it.
    InstallPictures pictures(QStringLiteral(":/content"));
    for (const auto &row : s.strip.rows()) {
        QSize size;
        const QImage icon = pictures.requestImage(row.logo.path().mid(1), &size, QSize(120, 120));
        QVERIFY2(!icon.isNull(), qPrintable(row.logo.toString()));
        QCOMPARE(icon.size(), QSize(120, 120));
    }
}

void TestMoreAppsStrip::rowsAreNamedInTheInterfaceLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("qibla");
    QTest::addColumn<QString>("prayerTimes");
    QTest::newRow("English") << "en" << "Qibla Compass" << "Prayer Times";
    QTest::newRow("Hindi") << "hi" << "क़िबला नुमा" << "नमाज़ के औक़ात";
    QTest::newRow("Urdu") << "ur" << "قبلہ نما" << "نماز کے اوقات";
}

void TestMoreAppsStrip::rowsAreNamedInTheInterfaceLanguage()
{
    QFETCH(QString, lang);
    AppClock clock{AppClock::Mode::Virtual, 24};
    DebugTrace trace;
    FakeCoreServices core(QStringLiteral("Android"));
    FakeUrlOpener urls;
    MoreAppsStrip strip(OutreachServices{&clock, &trace, &core, &urls, nullptr, nullptr}, QStringLiteral(":/content"),
                        {}, [lang] { return lang; });
    strip.firstFrame();
    const auto &rows = strip.rows();
    QCOMPARE(rows.size(), 15);
    QTEST(rows[3].title, "qibla");
    QTEST(rows[2].title, "prayerTimes");
    // A row the list names in no other language keeps its title.
    QCOMPARE(rows[0].title, QStringLiteral("Lumqen Studio"));
    // Each label is as wide as its name needs.
    QCOMPARE(rows[3].width, MoreAppsStrip::labelWidthFor(rows[3].title));
}

void TestMoreAppsStrip::listFileIsChosenByPlatform_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("firstTitle");
    QTest::newRow("iOS") << "iOS" << "Qibla on iOS";
    QTest::newRow("Android") << "Android" << "Qibla";
    QTest::newRow("other") << "Windows" << "Qibla";
}

void TestMoreAppsStrip::listFileIsChosenByPlatform()
{
    QFETCH(QString, platform);
    QFETCH(QString, firstTitle);
    Strip s(kFixtures + QStringLiteral("/longtitle"), platform);
    QCOMPARE(s.strip.rows().first().title, firstTitle);
}

void TestMoreAppsStrip::missingListLeavesTheStripEmpty()
{
    Strip s(kFixtures + QStringLiteral("/no-such-install"));
    QVERIFY(s.strip.rows().isEmpty());
    QCOMPARE(s.strip.backgroundWidth(), 750.0);
    QCOMPARE(s.trace.lines(), QStringList{QStringLiteral("IO Error: Unable to load xml file.")});
}

void TestMoreAppsStrip::unreadableListIsASecurityError()
{
    if (::geteuid() == 0)
        QSKIP("file permissions do not hold for root");
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("self_advert")));
    const QString list = dir.filePath(QStringLiteral("self_advert/app_list.xml"));
    QVERIFY(QFile::copy(kFixtures + QStringLiteral("/longtitle/self_advert/app_list.xml"), list));
    QVERIFY(QFile::setPermissions(list, QFileDevice::Permissions()));
    Strip s(dir.path());
    QVERIFY(s.strip.rows().isEmpty());
    QCOMPARE(s.trace.lines(), QStringList{QStringLiteral("Security Error: Unable to load xml file.")});
}

void TestMoreAppsStrip::malformedListMakesNoRows()
{
    Strip s(kFixtures + QStringLiteral("/malformed"));
    QVERIFY(s.strip.rows().isEmpty());
    QCOMPARE(s.strip.backgroundWidth(), 750.0);
    // Nothing of a half-read list reaches the strip.
    QVERIFY(s.trace.lines().isEmpty());
    QString error;
    QVERIFY(!AppList::parse(QByteArray("\xef\xbb\xbf<root><app title=\"a\"></root>"), &error));
    QVERIFY(!error.isEmpty());
}

void TestMoreAppsStrip::tapOrDrag_data()
{
    // Rows of the fixture: "Qibla" at 0…120, the long title from 130.
    QTest::addColumn<double>("pressX");
    QTest::addColumn<double>("releaseX");
    QTest::addColumn<QString>("opened");
    const QString first = QStringLiteral("https://store.example/details?id=a.qibla&hl=en");
    const QString second = QStringLiteral("https://store.example/details?id=b.hajj");
    QTest::newRow("same place") << 200.0 << 200.0 << second;
    QTest::newRow("100 to the right") << 200.0 << 300.0 << second;
    QTest::newRow("101 to the right") << 200.0 << 301.0 << QString();
    QTest::newRow("101 to the left") << 300.0 << 199.0 << QString();
    QTest::newRow("onto the row before, within 100") << 200.0 << 100.0 << first;
    QTest::newRow("pressed between rows") << 125.0 << 140.0 << second;
    QTest::newRow("released between rows") << 200.0 << 125.0 << QString();
}

void TestMoreAppsStrip::tapOrDrag()
{
    QFETCH(double, pressX);
    QFETCH(double, releaseX);
    QFETCH(QString, opened);
    Strip s(kFixtures + QStringLiteral("/longtitle"));
    s.strip.press(pressX, 60);
    s.strip.release(releaseX, 60);
    if (opened.isEmpty()) {
        QVERIFY(s.urls.opened.isEmpty());
        return;
    }
    QCOMPARE(s.urls.opened.size(), 1);
    QCOMPARE(s.urls.opened[0].first.toString(), opened);
    QCOMPARE(s.urls.opened[0].second, QStringLiteral("_blank"));
}

void TestMoreAppsStrip::releaseOffTheStripOpensNothing()
{
    Strip s(kFixtures + QStringLiteral("/longtitle"));
    s.strip.press(200, 60);
    s.strip.release(200, -4);
    s.strip.press(200, 60);
    s.strip.release(200, 158);
    QVERIFY(s.urls.opened.isEmpty());
}

void TestMoreAppsStrip::aDragThatFollowsTheFingerStillTellsTapFromDrag()
{
    Strip s(kFixtures + QStringLiteral("/longtitle"));
    // Drag the strip to the left by 200: the content follows, nothing opens.
    s.strip.press(600, 60);
    for (int x = 580; x >= 400; x -= 20) {
        s.clock.advance(16);
        s.strip.move(x, 60);
    }
    s.strip.release(400, 60);
    QVERIFY(s.urls.opened.isEmpty());
    QVERIFY(s.strip.scroller()->position() > 0);
    s.clock.advance(3000);
    // A short drag of 40 is still a tap: the row under the release opens.
    const double position = s.strip.scroller()->position();
    s.strip.press(300, 60);
    s.clock.advance(16);
    s.strip.move(320, 60);
    s.clock.advance(300);
    s.strip.move(340, 60);
    s.clock.advance(300);
    s.strip.release(340, 60);
    QCOMPARE(s.urls.opened.size(), 1);
    const double contentX = 340 + s.strip.scroller()->position();
    QVERIFY(s.strip.scroller()->position() < position);
    const auto &rows = s.strip.rows();
    const auto row = std::find_if(rows.begin(), rows.end(), [contentX](const MoreAppsStrip::Row &r) {
        return contentX >= r.x && contentX < r.x + r.width;
    });
    QVERIFY(row != rows.end());
    QCOMPARE(s.urls.opened[0].first.toString(), row->appUrl);
}

void TestMoreAppsStrip::visibilityFollowsTheStoreFlag_data()
{
    QTest::addColumn<bool>("googlePlay");
    QTest::newRow("store build") << true;
    QTest::newRow("other build") << false;
}

void TestMoreAppsStrip::visibilityFollowsTheStoreFlag()
{
    QFETCH(bool, googlePlay);
    Constants::isGooglePlayStore = googlePlay;
    Strip s(kFixtures + QStringLiteral("/longtitle"));
    QCOMPARE(s.strip.isVisible(), googlePlay);
    // The list is read whatever the flag says.
    QCOMPARE(s.strip.rows().size(), 3);
}

void TestMoreAppsStrip::startPositionIsAskedBeforeTheRowsWidenTheStrip()
{
    Strip s(kFixtures + QStringLiteral("/longtitle"));
    QVERIFY(s.strip.scroller()->range() > 0);
    s.clock.advance(1000);
    // At set-up the strip was as wide as its window: a quarter of nothing.
    QCOMPARE(s.strip.scroller()->position(), 0.0);
}

QTEST_MAIN(TestMoreAppsStrip)
#include "test_moreappsstrip.moc"
