// The page beside the one in view, in a wide window with two pages shown, as
// the real QML draws it: hide mode hides its words as it hides those of the
// page in view, and a long press on one of its verses opens the verse sheet.
#include "driver/scriptdriver.h"
#include "driver/statereport.h"
#include "shellharness.h"

#include "app/appshell.h"
#include "comfort/readingcomfort.h"
#include "comfort/spread.h"
#include "content/contentpack.h"
#include "core/stagefit.h"
#include "reader/pagebook.h"
#include "versesheet/versesheet.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TarveloPlugin)

using namespace tarvelo;

namespace {

// The reader in a wide window, a text page of the first pair in view.
struct Spreading
{
    explicit Spreading(int page)
        : h(ShellHarness::Setup{QStringLiteral("Android"), QStringLiteral(":/content"),
                                home.filePath(QStringLiteral("rating.json"))})
    {
        QVERIFY(h.app().start());
        driver.emplace(h.app(), QStringList{});
        for (const QString &step : {QStringLiteral("window 1600 900"), QStringLiteral("wait 700"),
                                    QStringLiteral("tap btnPlay"), QStringLiteral("wait 700")})
            QVERIFY2(driver->runLine(step).isEmpty(), qPrintable(step));
        show(page);
        QCOMPARE(h.app().stage().pages(), 2);
    }

    void show(int page)
    {
        h.book()->showPage(page);
        h.shell().navigation().manageNP();
        driver->runLine(QStringLiteral("wait 100"));
    }

    void run(const QString &line)
    {
        const QString failure = driver->runLine(line);
        QVERIFY2(failure.isEmpty(), qPrintable(line + QStringLiteral(": ") + failure));
    }

    // The hidden words one of the layers offers to tap, by instance name.
    QStringList hiddenIn(const QString &layer)
    {
        QStringList names;
        if (const QQuickItem *spots = findVisibleElement(h.app().window(), layer))
            for (const QQuickItem *child : spots->childItems())
                if (child->isVisible() && child->objectName().startsWith(QLatin1String("hw")))
                    names.append(child->objectName());
        return names;
    }

    // The page beside as drawn, its text area in window pixels.
    QImage besideText()
    {
        QQuickWindow *window = h.app().window();
        const QQuickItem *text = findVisibleElement(window, QStringLiteral("mcSpreadText"));
        if (!text)
            return {};
        const QRect area = text->mapRectToScene(QRectF(0, 0, text->width(), text->height())).toAlignedRect();
        return window->grabWindow().copy(area);
    }

    QTemporaryDir home;
    ShellHarness h;
    std::optional<ScriptDriver> driver;
};

VerseSheet &sheetOf(ShellHarness &h)
{
    return *qobject_cast<VerseSheet *>(h.book()->element(VerseSheet::NAME));
}

} // namespace

class TestSpreadBeside : public QObject
{
    Q_OBJECT
private slots:
    void hideModeHidesBothPages_data();
    void hideModeHidesBothPages();
    void revealingGoesOnAcrossThePair_data();
    void revealingGoesOnAcrossThePair();
    void longPressOpensTheSheet_data();
    void longPressOpensTheSheet();
};

void TestSpreadBeside::hideModeHidesBothPages_data()
{
    QTest::addColumn<int>("inView");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("revealBeside");

    struct State
    {
        const char *name;
        QStringList steps;
        bool hidden;
        bool revealBeside; // then a tap on the first hidden word of the page beside
    };
    const QList<State> states{
        {"hide mode off", {}, false, false},
        {"hide all", {"tap btnMemorise"}, true, false},
        {"first words in sight", {"tap btnMemorise", "tap btnHideLevel"}, true, false},
        {"a word beside revealed", {"tap btnMemorise"}, true, true},
        {"on and off again", {"tap btnMemorise", "tap btnMemorise"}, false, false},
    };
    for (const State &state : states)
        for (const auto &[page, side] : {std::pair{3, "right"}, std::pair{4, "left"}})
            QTest::addRow("%s, %s page in view", state.name, side)
                << page << state.steps << state.hidden << state.revealBeside;
}

void TestSpreadBeside::hideModeHidesBothPages()
{
    QFETCH(int, inView);
    QFETCH(QStringList, steps);
    QFETCH(bool, hidden);
    QFETCH(bool, revealBeside);

    Spreading s(inView);
    const int beside = inView == 3 ? 4 : 3;
    QCOMPARE(s.h.app().comfort().spread()->other(), beside);
    const QImage shown = s.besideText();
    QVERIFY(!shown.isNull());
    for (const QString &step : steps)
        s.run(step);
    QString revealed;
    if (revealBeside) {
        const QStringList before = s.hiddenIn(QStringLiteral("mcBesideHiddenWords"));
        QVERIFY(!before.isEmpty());
        revealed = before.first();
        const QStringList inViewBefore = s.hiddenIn(QStringLiteral("mcHiddenWords"));
        s.run(QStringLiteral("tap ") + revealed);
        // Revealed where it stands: the page in view stays, and so do its words.
        QCOMPARE(s.h.book()->page(), inView);
        QCOMPARE(s.hiddenIn(QStringLiteral("mcHiddenWords")), inViewBefore);
    }
    s.run(QStringLiteral("wait 100"));

    const QStringList inViewHidden = s.hiddenIn(QStringLiteral("mcHiddenWords"));
    const QStringList besideHidden = s.hiddenIn(QStringLiteral("mcBesideHiddenWords"));
    QCOMPARE(!inViewHidden.isEmpty(), hidden);
    QCOMPARE(!besideHidden.isEmpty(), hidden);
    QVERIFY(!besideHidden.contains(revealed));
    // The placeholders are drawn on the page beside, or its text as it was.
    QCOMPARE(s.besideText() != shown, hidden);
    // Each page hides beside the page in view what it hides in view: the
    // two change places within the pair.
    s.show(beside);
    QCOMPARE(s.h.app().comfort().spread()->other(), inView);
    QCOMPARE(s.hiddenIn(QStringLiteral("mcHiddenWords")), besideHidden);
    QCOMPARE(s.hiddenIn(QStringLiteral("mcBesideHiddenWords")), inViewHidden);
}

void TestSpreadBeside::revealingGoesOnAcrossThePair_data()
{
    QTest::addColumn<int>("inView");
    // Whether the page beside comes next in reading order.
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("right page in view") << 3 << true;
    QTest::newRow("left page in view") << 4 << false;
}

void TestSpreadBeside::revealingGoesOnAcrossThePair()
{
    QFETCH(int, inView);
    QFETCH(bool, goesOn);

    Spreading s(inView);
    s.run(QStringLiteral("tap btnMemorise"));
    const QStringList beside = s.hiddenIn(QStringLiteral("mcBesideHiddenWords"));
    QVERIFY(!beside.isEmpty());
    // Space reveals the next word: every word of the page in view, one by one.
    const qsizetype words = s.hiddenIn(QStringLiteral("mcHiddenWords")).size();
    for (qsizetype i = 0; i < words; ++i)
        s.run(QStringLiteral("key 32"));
    QVERIFY(s.hiddenIn(QStringLiteral("mcHiddenWords")).isEmpty());
    QCOMPARE(s.hiddenIn(QStringLiteral("mcBesideHiddenWords")), beside);
    // Then on to the first word of the left-hand page, never back to the right.
    s.run(QStringLiteral("key 32"));
    QCOMPARE(s.hiddenIn(QStringLiteral("mcBesideHiddenWords")), goesOn ? beside.mid(1) : beside);
    QCOMPARE(s.h.book()->page(), inView);
}

void TestSpreadBeside::longPressOpensTheSheet_data()
{
    QTest::addColumn<int>("inView");
    QTest::addColumn<bool>("onBeside");
    QTest::addColumn<QString>("gesture");
    // A long press opens the sheet; a tap recites instead.
    QTest::addColumn<bool>("opens");

    for (const auto &[page, side] : {std::pair{3, "right"}, std::pair{4, "left"}})
        for (const bool onBeside : {false, true}) {
            const char *where = onBeside ? "the page beside" : "the page in view";
            QTest::addRow("long press on %s, %s page in view", where, side) << page << onBeside << "hold %1 600" << true;
            QTest::addRow("tap on %s, %s page in view", where, side) << page << onBeside << "tap %1" << false;
        }
}

void TestSpreadBeside::longPressOpensTheSheet()
{
    QFETCH(int, inView);
    QFETCH(bool, onBeside);
    QFETCH(QString, gesture);
    QFETCH(bool, opens);

    Spreading s(inView);
    const int page = onBeside ? (inView == 3 ? 4 : 3) : inView;
    // A verse past the first, so that the sheet cannot be right by chance.
    const QList<Segment> &segments = s.h.app().pack().page(page).segments;
    QVERIFY(segments.size() > 1);
    const int k = segments[1].k;
    // The segments are numbered on each page: the path names the page.
    const QString hotspot = (onBeside ? QStringLiteral("mcSpreadPage/btn%1") : QStringLiteral("mcCon/btn%1")).arg(k);
    s.run(gesture.arg(hotspot));
    s.run(QStringLiteral("wait 100"));

    VerseSheet &sheet = sheetOf(s.h);
    QCOMPARE(sheet.isVisible(), opens);
    QCOMPARE(findVisibleElement(s.h.app().window(), QStringLiteral("mcVerseSheet")) != nullptr, opens);
    // The verse's page is the one in view, under its sheet or recited, and
    // the pair stays.
    QCOMPARE(s.h.book()->page(), page);
    QVERIFY(!s.h.app().comfort().spread()->report().isNull());
    if (opens)
        QCOMPARE(sheet.segment(), k);
    QCOMPARE(s.h.book()->highlightedSegment(), opens ? 0 : k);
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestSpreadBeside test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_spreadbeside.moc"
