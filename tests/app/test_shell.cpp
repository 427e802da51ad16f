#include "app/appshell.h"
#include "core/captions.h"
#include "core/constants.h"
#include "driver/scriptdriver.h"
#include "driver/statereport.h"
#include "platform/trace.h"
#include "reader/pagebook.h"
#include "shellharness.h"

#include <QAccessible>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TarveloPlugin)

using namespace tarvelo;

namespace {

QByteArray storeWith(const QJsonObject &values)
{
    return QJsonDocument(values).toJson(QJsonDocument::Compact);
}

} // namespace

class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void startsThroughInitialisationToTheStartScreen();
    void firstRunIsInEnglish();
    void chosenLanguageHoldsAfterARestart();
    void languageWhoseFlushFailsHoldsOnlyForTheRun();
    void languageChangeReachesOtherLabelsAtTheirNextShowing();
    void readerBarsSpeakTheLanguageChosenFromTheirFirstFrame_data();
    void readerBarsSpeakTheLanguageChosenFromTheirFirstFrame();
    void tapsBeforeTheDelayedWiringDoNothing_data();
    void tapsBeforeTheDelayedWiringDoNothing();
    void repeatedEntriesDoNotStackHandlers();
    void swipeBeforeTheReaderWiringKeepsPreviousShown();
    void statusPanelTogglesAndHidesOnEveryStartScreenEntry();
    void helpOpensOneOverlayAtATime();
    void statusPanelFollowsTheTrace();
    void storedLoopSwitchIsLoaded_data();
    void storedLoopSwitchIsLoaded();
    void platformSwitch_data();
    void platformSwitch();
    void failingCoreServiceIsIgnored();
    void damagedStoreStartsInEnglishAndIsKeptAside();
};

void TestShell::startsThroughInitialisationToTheStartScreen()
{
    ShellHarness h;
    QCOMPARE(h.shell().screen(), QString());
    QCOMPARE(h.device().keptAwake, 0);
    h.advance(1); // first display tick: initialisation
    QCOMPARE(h.device().keptAwake, 1);
    QCOMPARE(h.device().singleTouch, 1);
    QVERIFY(h.shell().touchTool());
    QCOMPARE(h.shell().screen(), QString());
    h.advance(1000.0 / 24); // next tick: the start screen
    QCOMPARE(h.shell().screen(), QStringLiteral("play"));
    QCOMPARE(h.core().initialised, 1);
}

void TestShell::firstRunIsInEnglish()
{
    ShellHarness h;
    h.toStartScreen();
    QCOMPARE(h.state().lang, QStringLiteral("en"));
    QCOMPARE(h.shell().titleLabel()->variant(), QStringLiteral("en"));
    QVERIFY(!h.state().LOOPING);
}

void TestShell::chosenLanguageHoldsAfterARestart()
{
    auto store = std::make_shared<MemoryStoreBackend>();
    {
        ShellHarness h(store);
        h.toStartScreen();
        h.tap(QStringLiteral("btnUrdu"));
        QCOMPARE(h.state().lang, QStringLiteral("ur"));
        QCOMPARE(h.shell().titleLabel()->variant(), QStringLiteral("ur"));
    }
    ShellHarness restarted(store);
    QCOMPARE(restarted.state().lang, QStringLiteral("ur"));
    restarted.toStartScreen();
    QCOMPARE(restarted.shell().titleLabel()->variant(), QStringLiteral("ur"));
}

void TestShell::languageWhoseFlushFailsHoldsOnlyForTheRun()
{
    auto store = std::make_shared<MemoryStoreBackend>();
    store->files.insert(QStringLiteral("lumqen_android_free"), storeWith({{QStringLiteral("lang"), QStringLiteral("hi")}}));
    {
        ShellHarness h(store);
        h.toStartScreen();
        store->failWrites = true;
        h.tap(QStringLiteral("btnUrdu"));
        QCOMPARE(h.state().lang, QStringLiteral("ur"));
    }
    store->failWrites = false;
    ShellHarness restarted(store);
    QCOMPARE(restarted.state().lang, QStringLiteral("hi"));
}

void TestShell::languageChangeReachesOtherLabelsAtTheirNextShowing()
{
    ShellHarness h;
    h.toReader();
    QCOMPARE(h.shell().nextLabel()->variant(), QStringLiteral("en"));
    h.tap(QStringLiteral("btnBack")); // page 1 → start screen
    h.advance(600);
    h.tap(QStringLiteral("btnHindi"));
    QCOMPARE(h.shell().titleLabel()->variant(), QStringLiteral("hi"));
    QCOMPARE(h.shell().nextLabel()->variant(), QStringLiteral("en"));
    h.tap(QStringLiteral("btnPlay"));
    h.advance(600);
    QCOMPARE(h.shell().nextLabel()->variant(), QStringLiteral("hi"));
    QCOMPARE(h.shell().prevLabel()->variant(), QStringLiteral("hi"));
}

void TestShell::readerBarsSpeakTheLanguageChosenFromTheirFirstFrame_data()
{
    QTest::addColumn<QString>("readBefore"); // the language of an earlier visit to the reader
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("lang");
    QTest::newRow("hindi before the first visit") << QString() << "btnHindi" << "hi";
    QTest::newRow("urdu after reading in english") << "btnEnglish" << "btnUrdu" << "ur";
    QTest::newRow("english after reading in urdu") << "btnUrdu" << "btnEnglish" << "en";
}

// The reader's first frame, its wiring still to come: every control of its
// bars is named, for a screen reader and on screen, in the language chosen.
void TestShell::readerBarsSpeakTheLanguageChosenFromTheirFirstFrame()
{
    QFETCH(QString, readBefore);
    QFETCH(QString, button);
    QFETCH(QString, lang);
    ShellHarness h(ShellHarness::Setup{QStringLiteral("Android"), QStringLiteral(":/content")});
    QVERIFY(h.app().start());
    ScriptDriver driver(h.app(), {});
    QStringList steps{QStringLiteral("wait 700")};
    if (!readBefore.isEmpty())
        steps << QStringLiteral("tap ") + readBefore << QStringLiteral("tap btnPlay") << QStringLiteral("wait 700")
              << QStringLiteral("tap btnBack") << QStringLiteral("wait 700");
    // One frame at 24 frames a second.
    steps << QStringLiteral("tap ") + button << QStringLiteral("tap btnPlay") << QStringLiteral("wait 42");
    for (const QString &step : steps)
        QVERIFY2(driver.runLine(step).isEmpty(), qPrintable(step));
    QCOMPARE(h.shell().screen(), QStringLiteral("main"));

    Captions captions;
    QVERIFY(captions.load(QStringLiteral(":/content/captions/captions.bin")));
    const QList<std::pair<QString, QString>> controls{
        {QStringLiteral("btnBack"), QStringLiteral("btnBack")}, {QStringLiteral("btnPage"), QStringLiteral("btnPage")},
        {QStringLiteral("btnHelp"), QStringLiteral("btnHelp")}, {QStringLiteral("btnNext"), QStringLiteral("btnNext")},
        {QStringLiteral("btnFullScreen"), QStringLiteral("btnFullScreen")},
        {QStringLiteral("btnVerseView"), QStringLiteral("btnVerseView")}};
    for (const auto &[name, key] : controls) {
        QQuickItem *item = findVisibleElement(h.app().window(), name);
        QVERIFY2(item, qPrintable(name + QStringLiteral(" is not shown")));
        QAccessibleInterface *control = QAccessible::queryAccessibleInterface(item);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->text(QAccessible::Name), captions.text(key, lang));
    }
}

void TestShell::tapsBeforeTheDelayedWiringDoNothing_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("afterMs");
    QTest::addColumn<bool>("acts");
    QTest::newRow("play at 100 ms") << "btnPlay" << 100.0 << false;
    QTest::newRow("play at 490 ms") << "btnPlay" << 490.0 << false;
    QTest::newRow("play at 501 ms") << "btnPlay" << 501.0 << true;
    QTest::newRow("urdu at 300 ms") << "btnUrdu" << 300.0 << false;
    QTest::newRow("urdu at 520 ms") << "btnUrdu" << 520.0 << true;
}

void TestShell::tapsBeforeTheDelayedWiringDoNothing()
{
    QFETCH(QString, control);
    QFETCH(double, afterMs);
    QFETCH(bool, acts);
    ShellHarness h;
    h.advance(1000.0 / 24 + 1); // the start screen has just been entered
    QCOMPARE(h.shell().screen(), QStringLiteral("play"));
    h.advance(afterMs);
    h.tap(control);
    const bool acted = control == QLatin1String("btnPlay") ? h.shell().screen() == QLatin1String("main")
                                                            : h.state().lang == QLatin1String("ur");
    QCOMPARE(acted, acts);
}

void TestShell::repeatedEntriesDoNotStackHandlers()
{
    ShellHarness h;
    h.toReader();
    for (int round = 0; round < 3; ++round) {
        h.tap(QStringLiteral("btnBack"));
        h.advance(600);
        h.tap(QStringLiteral("btnPlay"));
        h.advance(600);
    }
    h.tap(QStringLiteral("btnNext"));
    QCOMPARE(h.book()->page(), 2); // one handler, one page turned
}

void TestShell::swipeBeforeTheReaderWiringKeepsPreviousShown()
{
    ShellHarness h;
    h.toStartScreen();
    h.tap(QStringLiteral("btnPlay"));
    h.advance(100);
    h.shell().navigation().touchDown(100, 600);
    h.shell().navigation().touchUp(400, 600);
    QCOMPARE(h.book()->page(), 2);
    h.advance(500); // the delayed reader wiring
    QVERIFY(h.shell().navigation().btnPrevVisible());
    QCOMPARE(h.shell().navigation().pageText(), QStringLiteral("02"));
}

void TestShell::statusPanelTogglesAndHidesOnEveryStartScreenEntry()
{
    ShellHarness h;
    h.toStartScreen();
    QVERIFY(!h.shell().statusVisible());
    h.tap(QStringLiteral("btnBlank"));
    QVERIFY(h.shell().statusVisible());
    h.tap(QStringLiteral("btnPlay"));
    h.advance(600);
    h.tap(QStringLiteral("btnBack"));
    QCOMPARE(h.shell().screen(), QStringLiteral("play"));
    QVERIFY(!h.shell().statusVisible());
}

void TestShell::helpOpensOneOverlayAtATime()
{
    ShellHarness h;
    h.toReader();
    h.tap(QStringLiteral("btnHelp"));
    CreditsScreen *first = h.shell().creditsScreen();
    QVERIFY(first);
    h.tap(QStringLiteral("btnHelp"));
    QCOMPARE(h.shell().creditsScreen(), first);
    QCOMPARE(h.app().trace().lines().count(QStringLiteral("window is not nulls")), 1);
}

void TestShell::statusPanelFollowsTheTrace()
{
    ShellHarness h;
    h.toReader();
    QSignalSpy changed(&h.shell(), &AppShell::statusLinesChanged);
    h.tap(QStringLiteral("btnHelp"));
    h.tap(QStringLiteral("btnHelp"));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(h.shell().statusLines().last(), QStringLiteral("window is not nulls"));
}

void TestShell::storedLoopSwitchIsLoaded_data()
{
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<bool>("looping");
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << false;
    QTest::newRow("true") << QJsonValue(true) << true;
    QTest::newRow("false") << QJsonValue(false) << false;
    QTest::newRow("not a boolean") << QJsonValue(QStringLiteral("yes")) << false;
}

void TestShell::storedLoopSwitchIsLoaded()
{
    QFETCH(QJsonValue, stored);
    QFETCH(bool, looping);
    auto store = std::make_shared<MemoryStoreBackend>();
    QJsonObject values;
    if (!stored.isUndefined())
        values.insert(QStringLiteral("LOOPING"), stored);
    store->files.insert(QStringLiteral("lumqen_android_free"), storeWith(values));
    ShellHarness h(store);
    QCOMPARE(h.state().LOOPING, looping);
    h.toReader(); // the page-1 reload
    QCOMPARE(h.state().LOOPING, looping);
}

void TestShell::platformSwitch_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("storeName");
    QTest::addColumn<bool>("iosLinks");
    QTest::addColumn<bool>("exitShown");
    QTest::newRow("Android") << "Android" << "lumqen_android_free" << false << true;
    QTest::newRow("iOS") << "iOS" << "lumqen_free" << true << false;
    QTest::newRow("other") << "Linux" << "lumqen_android_free" << false << true;
    QTest::newRow("ios in lower case is not iOS") << "ios" << "lumqen_android_free" << false << true;
}

void TestShell::platformSwitch()
{
    QFETCH(QString, platform);
    QFETCH(QString, storeName);
    QFETCH(bool, iosLinks);
    QFETCH(bool, exitShown);
    auto store = std::make_shared<MemoryStoreBackend>();
    // A language stored under the other platform's name is never seen.
    const QString otherName = storeName == QLatin1String("lumqen_free") ? QStringLiteral("lumqen_android_free")
                                                                          : QStringLiteral("lumqen_free");
    store->files.insert(otherName, storeWith({{QStringLiteral("lang"), QStringLiteral("hi")}}));
    ShellHarness h(ShellHarness::Setup{platform}, store);
    QCOMPARE(Constants::SHARED_OBJ_NAME, storeName);
    QCOMPARE(h.state().lang, QStringLiteral("en"));
    QCOMPARE(Constants::strApplicationURL == Constants::strApplicationURL_IOS, iosLinks);
    QCOMPARE(Constants::FB_APPS_URL == Constants::strMoreApps_IOS, iosLinks);
    QVERIFY(Constants::strApplicationURL.endsWith(iosLinks ? QStringLiteral("id") + Constants::APPID : Constants::ANDROID_ID));
    QCOMPARE(h.shell().exitVisible(), exitShown);
    h.toStartScreen();
    h.tap(QStringLiteral("btnExit"));
    QCOMPARE(h.device().exited, exitShown ? 1 : 0);
}

void TestShell::failingCoreServiceIsIgnored()
{
    // The harness's core double is made inside it; a failing one is set up by
    // making the start-up run again on a fresh shell with the flag raised.
    ShellHarness h;
    h.core().failInitialise = true;
    ShellServices services = h.shell().services();
    AppShell again(services);
    QCOMPARE(h.core().initialised, 2);
    QCOMPARE(again.state().lang, QStringLiteral("en"));
}

void TestShell::damagedStoreStartsInEnglishAndIsKeptAside()
{
    auto store = std::make_shared<MemoryStoreBackend>();
    store->files.insert(QStringLiteral("lumqen_android_free"), QByteArray("{\"lang\": \"ur\", trunc"));
    ShellHarness h(store);
    QCOMPARE(h.state().lang, QStringLiteral("en"));
    QVERIFY(store->files.contains(QStringLiteral("lumqen_android_free.damaged")));
    h.toStartScreen();
    h.tap(QStringLiteral("btnHindi"));
    QCOMPARE(store->files.value(QStringLiteral("lumqen_android_free.damaged")), QByteArray("{\"lang\": \"ur\", trunc"));
    ShellHarness restarted(store);
    QCOMPARE(restarted.state().lang, QStringLiteral("hi"));
}

QTEST_MAIN(TestShell)
#include "test_shell.moc"
