#include "shellharness.h"

#include "app/appshell.h"
#include "app/keys/readerkeys.h"
#include "comfort/paperthemes.h"
#include "comfort/readingcomfort.h"
#include "core/constants.h"
#include "core/themecolours.h"
#include "reader/pagebook.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace tarvelo;

namespace {

ShellHarness::Setup shipped(bool prefersDark = false)
{
    ShellHarness::Setup setup;
    setup.contentRoot = QStringLiteral(TARVELO_TEST_DATA_DIR "/../../content");
    setup.prefersDark = prefersDark;
    return setup;
}

std::shared_ptr<MemoryStoreBackend> storeWith(const QJsonObject &values)
{
    auto store = std::make_shared<MemoryStoreBackend>();
    if (!values.isEmpty())
        store->files.insert(Constants::SHARED_OBJ_NAME, QJsonDocument(values).toJson());
    return store;
}

QJsonObject stored(MemoryStoreBackend &store)
{
    return QJsonDocument::fromJson(store.files.value(Constants::SHARED_OBJ_NAME)).object();
}

void enterReader(ShellHarness &h)
{
    h.toStartScreen();
    h.tap(QStringLiteral("btnPlay"));
    h.advance(600);
}

} // namespace

class TestPaperThemes : public QObject
{
    Q_OBJECT
private slots:
    void firstPaperFollowsTheStoreThenTheDevice_data();
    void firstPaperFollowsTheStoreThenTheDevice();
    void cyclingColoursEveryScreenAndIsKept();
    void aPackWithoutPapersOffersTheDayAlone();
    void theShippedDayIsTheAppsOwnColours();
    void keysTurnThePaperAndFullScreen_data();
    void keysTurnThePaperAndFullScreen();
};

void TestPaperThemes::firstPaperFollowsTheStoreThenTheDevice_data()
{
    QTest::addColumn<QJsonValue>("storedTheme");
    QTest::addColumn<bool>("prefersDark");
    QTest::addColumn<QString>("shown");

    QTest::newRow("first run, light desktop") << QJsonValue() << false << "day";
    QTest::newRow("first run, dark desktop") << QJsonValue() << true << "night";
    QTest::newRow("sepia kept on a dark desktop") << QJsonValue(QStringLiteral("sepia")) << true << "sepia";
    QTest::newRow("day kept on a dark desktop") << QJsonValue(QStringLiteral("day")) << true << "day";
    QTest::newRow("an unknown paper") << QJsonValue(QStringLiteral("purple")) << true << "night";
    QTest::newRow("not a name") << QJsonValue(3) << false << "day";
}

void TestPaperThemes::firstPaperFollowsTheStoreThenTheDevice()
{
    QFETCH(QJsonValue, storedTheme);
    QFETCH(bool, prefersDark);
    QFETCH(QString, shown);

    QJsonObject values;
    if (!storedTheme.isNull())
        values.insert(QStringLiteral("theme"), storedTheme);
    auto store = storeWith(values);
    ShellHarness h(shipped(prefersDark), store);
    QCOMPARE(h.app().comfort().themes()->current(), shown);
    QCOMPARE(h.app().colours().name(), shown);
    // Following the device is no choice: nothing is written for it.
    QCOMPARE(stored(*store).value(QStringLiteral("theme")), values.value(QStringLiteral("theme")));
}

void TestPaperThemes::cyclingColoursEveryScreenAndIsKept()
{
    auto store = storeWith({});
    QColor dayRule3;
    {
        ShellHarness h(shipped(), store);
        ThemeColours &colours = h.app().colours();
        dayRule3 = colours.rule(3);
        QCOMPARE(dayRule3, QColor(QStringLiteral("#395AA4"))); // the legend's own
        enterReader(h);
        const QStringList order{QStringLiteral("sepia"), QStringLiteral("night"), QStringLiteral("day"),
                                QStringLiteral("sepia")};
        for (const QString &paper : order) {
            h.app().comfort().tap(QStringLiteral("btnTheme"));
            QCOMPARE(h.app().comfort().themes()->current(), paper);
            QCOMPARE(colours.name(), paper);
            QCOMPARE(stored(*store).value(QStringLiteral("theme")).toString(), paper);
        }
        QCOMPARE(colours.paper(), QColor(QStringLiteral("#F2E6CC")));
        QVERIFY(colours.rule(3) != dayRule3);
        // A night text would vanish on day paper: the ink follows the paper.
        QVERIFY(colours.ink() != QColor(QStringLiteral("#1D2A24")));
    }
    // A restart on the same store opens on sepia, and the legend's swatches with it.
    ShellHarness again(shipped(true), store);
    QCOMPARE(again.app().comfort().themes()->current(), QStringLiteral("sepia"));
    QCOMPARE(again.app().colours().swatch(3, QStringLiteral("#395AA4")), QStringLiteral("#094c9b"));
    QCOMPARE(again.app().colours().swatch(3, QString()), QString()); // a rule left in ink stays so
}

void TestPaperThemes::aPackWithoutPapersOffersTheDayAlone()
{
    ShellHarness h(ShellHarness::Setup{}, storeWith({{QStringLiteral("theme"), QStringLiteral("night")}}));
    QCOMPARE(h.app().comfort().themes()->names(), QStringList{QStringLiteral("day")});
    QCOMPARE(h.app().comfort().themes()->current(), QStringLiteral("day"));
    h.app().comfort().tap(QStringLiteral("btnTheme"));
    QCOMPARE(h.app().comfort().themes()->current(), QStringLiteral("day"));
    QCOMPARE(h.app().colours().paper(), QColor(QStringLiteral("#FFFAF0")));
}

// The day paper of the pack draws every screen as the app did before it had
// papers (ThemeColours' own colours): a role the pack gives otherwise, or one
// the app lacks a colour for, would change the day's look.
void TestPaperThemes::theShippedDayIsTheAppsOwnColours()
{
    ShellHarness h(shipped(), storeWith({{QStringLiteral("theme"), QStringLiteral("day")}}));
    const ThemeColours own;
    const ThemeColours &day = h.app().colours();
    QCOMPARE(day.name(), QStringLiteral("day"));
    const QMetaObject *meta = own.metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty role = meta->property(i);
        if (role.metaType() != QMetaType::fromType<QColor>())
            continue;
        const QColor colour = role.read(&own).value<QColor>();
        QVERIFY2(colour.isValid(), role.name());
        const QString seen = role.read(&day).value<QColor>().name();
        QVERIFY2(seen == colour.name(), qPrintable(QStringLiteral("%1 is %2, not %3")
                                                     .arg(QLatin1String(role.name()), seen, colour.name())));
    }
}

void TestPaperThemes::keysTurnThePaperAndFullScreen_data()
{
    QTest::addColumn<bool>("inReader");
    QTest::addColumn<bool>("fullBefore");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<bool>("fullAfter");
    QTest::addColumn<QString>("screen");

    const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
    const QString main = QStringLiteral("main");
    const QString play = QStringLiteral("play");
    row("t in the reader") << true << false << int(Qt::Key_T) << "sepia" << false << main;
    row("t on the start screen") << false << false << int(Qt::Key_T) << "day" << false << play;
    row("f11 in the reader") << true << false << int(Qt::Key_F11) << "day" << true << main;
    row("f11 on the start screen") << false << false << int(Qt::Key_F11) << "day" << true << play;
    row("f11 leaves full screen") << true << true << int(Qt::Key_F11) << "day" << false << main;
    // Escape leaves full screen first; the page stays where it is.
    row("escape leaves full screen") << true << true << int(Qt::Key_Escape) << "day" << false << main;
    row("escape on the start screen") << false << true << int(Qt::Key_Escape) << "day" << false << play;
    row("escape windowed is back") << true << false << int(Qt::Key_Escape) << "day" << false << main;
}

void TestPaperThemes::keysTurnThePaperAndFullScreen()
{
    QFETCH(bool, inReader);
    QFETCH(bool, fullBefore);
    QFETCH(int, key);
    QFETCH(QString, paper);
    QFETCH(bool, fullAfter);
    QFETCH(QString, screen);

    auto store = storeWith({});
    ShellHarness h(shipped(), store);
    h.toStartScreen();
    if (inReader) {
        enterReader(h);
        h.book()->showPage(5);
        h.shell().navigation().manageNP();
    }
    h.app().comfort().setFullScreen(fullBefore);
    h.app().keys().press(key, Qt::NoModifier);
    h.advance(0);
    QCOMPARE(h.app().comfort().themes()->current(), paper);
    QCOMPARE(h.app().comfort().fullScreen(), fullAfter);
    QCOMPARE(h.shell().screen(), screen);
    if (inReader)
        QCOMPARE(h.book()->page(), key == Qt::Key_Escape && !fullBefore ? 1 : 5);
    QCOMPARE(stored(*store).value(QStringLiteral("fullScreen")).toBool(), fullAfter);
}

QTEST_MAIN(TestPaperThemes)
#include "tst_paperthemes.moc"
