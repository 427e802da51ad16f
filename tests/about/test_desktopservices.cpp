#include "about/rateapplication.h"
#include "about/sharenotice.h"
#include "core/clock.h"
#include "fakeplatform.h"
#include "platform/desktop/desktopratingservice.h"
#include "platform/desktop/desktopshareservice.h"
#include "platform/trace.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

using namespace tarvelo;

namespace {

const QUrl kStorePage(QStringLiteral("https://play.example-store.test/store/apps/details?id=com.lumqen.tarvelo"));

// Rating services on one state file, at a clock the test moves.
struct Rating
{
    std::unique_ptr<DesktopRatingService> launch()
    {
        auto service = std::make_unique<DesktopRatingService>(
            dir.filePath(QStringLiteral("settings/rating-prompt.json")), urls, [] { return kStorePage; },
            [this] { return now; });
        service->setLaunchesUntilPrompt(5);
        service->setTimeBeforeReminding(7);
        service->applicationLaunched();
        return service;
    }

    QTemporaryDir dir;
    FakeUrlOpener urls;
    QDateTime now = QDateTime(QDate(2024, 3, 1), QTime(9, 0), Qt::UTC);
};

} // namespace

class TestDesktopServices : public QObject
{
    Q_OBJECT

private slots:
    void shareCopiesTheTextAndKeepsThePicture();
    void picturesNeverOverwriteEachOther();
    void pictureThatCannotBeSavedIsAnError();
    void pictureIsNeverWrittenThroughALink();
    void mailLinkCarriesSubjectAndBody_data();
    void mailLinkCarriesSubjectAndBody();
    void composerOpensTheMailLink();
    void ratingPromptsOnTheFifthLaunch();
    void laterWaitsTheReminderTime();
    void agreeingOpensTheStorePageAndEndsThePrompts();
    void rateButtonPromptsWhateverTheCount();
    void anUnansweredPromptAsksAtMostOnceADay();
    void damagedStateFileStartsTheCountAgain();
    void desktopIsFromNoStore();
    void noticeTellsTheFolderForAFewSeconds();
};

void TestDesktopServices::shareCopiesTheTextAndKeepsThePicture()
{
    QTemporaryDir pictures;
    FakeUrlOpener urls;
    DesktopShareService share(urls, pictures.filePath(QStringLiteral("Pictures")));
    QSignalSpy kept(&share, &ShareService::pictureKept);
    QImage picture(750, 1334, QImage::Format_ARGB32);
    picture.fill(QColor(10, 120, 80));
    share.share(QStringLiteral("Tarvelo - share text"), picture, QStringLiteral("https://x.test"), {}, ShareArrow::None);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Tarvelo - share text"));
    QCOMPARE(kept.size(), 1);
    const QString path = kept[0][0].toString();
    QVERIFY(path.startsWith(pictures.filePath(QStringLiteral("Pictures/Tarvelo-"))));
    QVERIFY(path.endsWith(QLatin1String(".png")));
    const QImage saved(path, "PNG");
    QCOMPARE(saved.size(), QSize(750, 1334));
    QCOMPARE(saved.pixelColor(300, 600), QColor(10, 120, 80));
    QVERIFY(urls.opened.isEmpty());
}

void TestDesktopServices::picturesNeverOverwriteEachOther()
{
    QTemporaryDir pictures;
    FakeUrlOpener urls;
    DesktopShareService share(urls, pictures.path());
    QSignalSpy kept(&share, &ShareService::pictureKept);
    QImage picture(20, 20, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    for (int i = 0; i < 3; ++i)
        share.share(QStringLiteral("t"), picture, {}, {}, ShareArrow::None);
    QCOMPARE(kept.size(), 3);
    QCOMPARE(QDir(pictures.path()).entryList({QStringLiteral("*.png")}).size(), 3);
}

void TestDesktopServices::pictureThatCannotBeSavedIsAnError()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FakeUrlOpener urls;
    DesktopShareService share(urls, dir.filePath(QStringLiteral("file/Pictures")));
    QSignalSpy kept(&share, &ShareService::pictureKept);
    QSignalSpy notKept(&share, &ShareService::pictureNotKept);
    QImage picture(20, 20, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY_THROWS_EXCEPTION(PlatformError,
                             share.share(QStringLiteral("still copied"), picture, {}, {}, ShareArrow::None));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("still copied"));
    QVERIFY(kept.isEmpty());
    // The app is told, to say so in the interface language.
    QCOMPARE(notKept.size(), 1);
    QCOMPARE(notKept[0][0].toString(), dir.filePath(QStringLiteral("file/Pictures")));
}

void TestDesktopServices::pictureIsNeverWrittenThroughALink()
{
    // Links named as the next pictures would be, for this second and the
    // next: one leads nowhere (into a folder outside), one to a file of the
    // user's outside the pictures folder. Neither is written through.
    QTemporaryDir dir;
    const QString pictures = dir.filePath(QStringLiteral("Pictures"));
    const QString outside = dir.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(pictures));
    QVERIFY(QDir().mkpath(outside));
    const QString mine = QDir(outside).filePath(QStringLiteral("mine.png"));
    QFile file(mine);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("the user's own");
    file.close();
    QStringList links;
    const QDateTime now = QDateTime::currentDateTime();
    for (const QDateTime &at : {now, now.addSecs(1)}) {
        const QString stem = QStringLiteral("Tarvelo-") + at.toString(QStringLiteral("yyyyMMdd-HHmmss"));
        const QString dangling = QDir(pictures).filePath(stem + QStringLiteral(".png"));
        const QString toMine = QDir(pictures).filePath(stem + QStringLiteral("-2.png"));
        QVERIFY(QFile::link(QDir(outside).filePath(stem + QStringLiteral(".png")), dangling));
        QVERIFY(QFile::link(mine, toMine));
        links << dangling << toMine;
    }
    FakeUrlOpener urls;
    DesktopShareService share(urls, pictures);
    QSignalSpy kept(&share, &ShareService::pictureKept);
    QImage picture(20, 20, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    share.share(QStringLiteral("t"), picture, {}, {}, ShareArrow::None);
    QCOMPARE(kept.size(), 1);
    const QFileInfo saved(kept[0][0].toString());
    QCOMPARE(saved.absolutePath(), QFileInfo(pictures).absoluteFilePath());
    QVERIFY(!saved.isSymLink());
    QCOMPARE(QImage(saved.filePath(), "PNG").pixelColor(5, 5), QColor(Qt::blue));
    QVERIFY(!links.contains(saved.filePath()));
    // Nothing new outside; the user's file and the links as they were.
    QCOMPARE(QDir(outside).entryList(QDir::Files), QStringList{QStringLiteral("mine.png")});
    QFile after(mine);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), QByteArray("the user's own"));
    for (const QString &link : links)
        QVERIFY(QFileInfo(link).isSymLink());
}

void TestDesktopServices::mailLinkCarriesSubjectAndBody_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("html");
    QTest::addColumn<QString>("plainBody");
    QTest::newRow("the feedback mail") << "Tarvelo" << "" << true << "";
    QTest::newRow("delimiters") << "a+b & c=d #e 100%25 ?" << "x&body=y" << false << "x&body=y";
    QTest::newRow("other scripts") << "تارویلو" << "नमस्ते\nline two" << false << "नमस्ते\nline two";
    QTest::newRow("html body") << "Tarvelo" << "<p>One &amp; <b>two</b></p>" << true << "One & two";
}

void TestDesktopServices::mailLinkCarriesSubjectAndBody()
{
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(bool, html);
    QFETCH(QString, plainBody);
    EmailMessage message;
    message.to = QStringLiteral("feedback@tarvelo.example");
    message.subject = subject;
    message.body = body;
    message.isHtml = html;
    const QUrl url = DesktopShareService::mailtoUrl(message);
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(url.path(), QStringLiteral("feedback@tarvelo.example"));
    // A mail program reads the query as percent-encoded pairs.
    QHash<QString, QString> fields;
    for (const QString &pair : url.query(QUrl::FullyEncoded).split(QLatin1Char('&')))
        fields.insert(pair.section(QLatin1Char('='), 0, 0),
                      QUrl::fromPercentEncoding(pair.section(QLatin1Char('='), 1).toLatin1()));
    QCOMPARE(fields.value(QStringLiteral("subject")), subject);
    QCOMPARE(fields.value(QStringLiteral("body")), plainBody);
    QCOMPARE(fields.contains(QStringLiteral("body")), !plainBody.isEmpty());
    QVERIFY(!fields.contains(QStringLiteral("cc")) && !fields.contains(QStringLiteral("bcc")));
    QVERIFY(!url.query(QUrl::FullyEncoded).contains(QLatin1Char('+')));
}

void TestDesktopServices::composerOpensTheMailLink()
{
    FakeUrlOpener urls;
    DesktopShareService share(urls, QDir::tempPath());
    EmailMessage message;
    message.to = QStringLiteral("feedback@tarvelo.example");
    message.subject = QStringLiteral("Tarvelo");
    message.cc = QStringLiteral("copy@tarvelo.example");
    share.composeEmail(message);
    QCOMPARE(urls.opened.size(), 1);
    QCOMPARE(urls.opened[0].first.toString(QUrl::FullyEncoded),
             QStringLiteral("mailto:feedback@tarvelo.example?cc=copy%40tarvelo.example&subject=Tarvelo"));
    QCOMPARE(urls.opened[0].second, QStringLiteral("_blank"));
}

void TestDesktopServices::ratingPromptsOnTheFifthLaunch()
{
    Rating r;
    for (int launch = 1; launch <= 4; ++launch) {
        auto service = r.launch();
        QCOMPARE(service->status().launches, launch);
        QVERIFY(!service->promptVisible());
    }
    auto fifth = r.launch();
    QCOMPARE(fifth->status().launches, 5);
    QVERIFY(fifth->promptVisible());
    QCOMPARE(fifth->status().prompts, 1);
}

void TestDesktopServices::laterWaitsTheReminderTime()
{
    Rating r;
    for (int launch = 1; launch < 5; ++launch)
        r.launch();
    r.launch()->remindLater();
    r.now = r.now.addDays(6);
    QVERIFY(!r.launch()->promptVisible());
    r.now = r.now.addDays(1);
    auto service = r.launch();
    QVERIFY(service->promptVisible());
    QCOMPARE(service->status().prompts, 2);
    QVERIFY(r.urls.opened.isEmpty());
}

void TestDesktopServices::agreeingOpensTheStorePageAndEndsThePrompts()
{
    Rating r;
    for (int launch = 1; launch < 5; ++launch)
        r.launch();
    auto fifth = r.launch();
    fifth->rateNow();
    QVERIFY(!fifth->promptVisible());
    QCOMPARE(r.urls.opened.size(), 1);
    QCOMPARE(r.urls.opened[0].first, kStorePage);
    fifth.reset();
    r.now = r.now.addYears(1);
    QVERIFY(!r.launch()->promptVisible());
}

void TestDesktopServices::anUnansweredPromptAsksAtMostOnceADay()
{
    Rating r;
    for (int launch = 1; launch < 5; ++launch)
        r.launch();
    QVERIFY(r.launch()->promptVisible()); // closed without an answer
    r.now = r.now.addSecs(23 * 3600);
    QVERIFY(!r.launch()->promptVisible());
    r.now = r.now.addSecs(3600);
    auto nextDay = r.launch();
    QVERIFY(nextDay->promptVisible());
    QCOMPARE(nextDay->status().prompts, 2);
    // The rate button still asks whenever it is tapped.
    nextDay->remindLater();
    nextDay->showRateDialog();
    QVERIFY(nextDay->promptVisible());
}

void TestDesktopServices::rateButtonPromptsWhateverTheCount()
{
    Rating r;
    auto service = r.launch();
    QVERIFY(!service->promptVisible());
    service->showRateDialog();
    QVERIFY(service->promptVisible());
    service->remindLater();
    QVERIFY(!service->promptVisible());
}

void TestDesktopServices::damagedStateFileStartsTheCountAgain()
{
    Rating r;
    r.launch();
    r.launch();
    QFile file(r.dir.filePath(QStringLiteral("settings/rating-prompt.json")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{ not json");
    file.close();
    QCOMPARE(r.launch()->status().launches, 1);
}

void TestDesktopServices::desktopIsFromNoStore()
{
    Rating r;
    auto service = r.launch();
    QCOMPARE(service->status().installer, InstallerStore::Unknown);
    DebugTrace trace;
    RateApplication rate(*service, trace);
    QVERIFY(trace.lines().isEmpty()); // the answer comes later
    QTRY_COMPARE(trace.lines(), QStringList{QStringLiteral("error: [1] this copy was not installed from a store")});
    QVERIFY(service->status().applicationId.isEmpty());
}

void TestDesktopServices::noticeTellsTheFolderForAFewSeconds()
{
    AppClock clock(AppClock::Mode::Virtual, 24);
    ShareNotice notice(clock);
    notice.showFor(QStringLiteral("/home/reader/Pictures/Tarvelo-1.png"));
    QVERIFY(notice.isVisible());
    QCOMPARE(notice.folder(), QStringLiteral("/home/reader/Pictures"));
    clock.advance(3000);
    // A second share shows its own notice for the whole time again.
    notice.showFor(QStringLiteral("/home/reader/Pictures/Tarvelo-2.png"));
    clock.advance(2000);
    QVERIFY(notice.isVisible());
    clock.advance(2100);
    QVERIFY(!notice.isVisible());
}

QTEST_MAIN(TestDesktopServices)
#include "test_desktopservices.moc"
