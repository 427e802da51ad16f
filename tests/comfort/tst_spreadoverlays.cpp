// What stands over the pages, drawn by the real QML in a wide window with two
// pages shown: each dialog, list, sheet and panel stands in the middle of the
// pair and its shade covers both pages, whichever of them is in view.
#include "driver/scriptdriver.h"
#include "driver/statereport.h"
#include "shellharness.h"

#include "app/appshell.h"
#include "content/contentpack.h"
#include "core/stagefit.h"
#include "recitation/soundnotice.h"
#include "reader/pagebook.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The QML module is linked in statically, so this names its plugin and keeps it in the program.
// Without it the engine would not find the module's types when the window is loaded.
Q_IMPORT_QML_PLUGIN(TarveloPlugin)

using namespace tarvelo;

namespace {

// Maps the item's own rectangle through every parent's position and scale into the scene. Items
// from different branches of the tree can then be compared in the same window coordinates.
QRectF inWindow(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

// One test run over a table. Each row builds its own harness, driver and window, so an overlay
// left open by one row cannot stand in another.
class TestSpreadOverlays : public QObject
{
    Q_OBJECT
private slots:
    void overPagesCoverBothPages_data();
    void overPagesCoverBothPages();
};

void TestSpreadOverlays::overPagesCoverBothPages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("steps");
    // The panel centred over the pair (empty: the covering itself is the
    // view) and what must span both pages (empty: nothing does).
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("cover");

    // The name stays a plain C string because addRow puts it through a printf-style %s. Panel and
    // cover are turned into QString only when the row is written, to match the column types.
    struct Overlay
    {
        const char *name;
        QStringList steps;
        const char *panel;
        const char *cover;
    };
    // "%k" is the first verse hotspot of the page in view; "lose sound" and
    // "keep picture" are the test's own steps, the notices' causes.
    const QList<Overlay> overlays{
        {"go to page", {"tap btnPage", "wait 200"}, "mcPageDialogPanel", "mcPopBg"},
        {"key list", {"key 16777264", "wait 100"}, "mcKeysPanel", "keysOutside"},
        {"bookmark list", {"tap btnBookmarks"}, "mcWinBookListPanel", "mcWinBookListShade"},
        {"notes", {"tap btnBookmarks", "tap btnNotes"}, "mcNotesPanel", "mcNotesShade"},
        {"search", {"tap btnSearch"}, "mcSearchPanel", "mcSearchShade"},
        {"verse sheet", {"hold btn%k 600"}, "mcVerseSheet", "mcSheetOutside"},
        {"listening", {"tap btnListening"}, "mcListening", "listeningOutside"},
        {"reciters", {"tap btnListening", "tap btnReciters"}, "mcReciters", "mcRecitersShade"},
        {"test me", {"tap btnMemorise", "tap btnTestMe"}, "mcTestMe", "testOutside"},
        {"due list", {"tap btnMemorise", "tap btnDue"}, "mcDueListPanel", "mcDueListShade"},
        {"verse view", {"tap btnVerseView", "wait 100"}, "", "mcVerseViewScreen"},
        {"credits", {"tap btnHelp", "wait 800"}, "mcCreditsColumn", "mcBg"},
        {"rating", {"tap btnHelp", "wait 800", "tap btnRateUs"}, "ratingPanel", "ratingShade"},
        {"no sound notice", {"lose sound"}, "soundNotice", ""},
        {"share notice", {"tap btnHelp", "wait 800", "keep picture"}, "shareNotice", ""},
    };
    // Every overlay is tried from both sides of the pair: fifteen overlays and two pages give
    // thirty rows. An overlay centred on the page in view instead of the pair would be off to one
    // side in both.
    for (const Overlay &overlay : overlays)
        for (const auto &[page, side] : {std::pair{3, "right"}, std::pair{4, "left"}})
            QTest::addRow("%s, %s page in view", overlay.name, side)
                << page << overlay.steps << QString::fromLatin1(overlay.panel) << QString::fromLatin1(overlay.cover);
}

void TestSpreadOverlays::overPagesCoverBothPages()
{
    QFETCH(int, page);
    QFETCH(QStringList, steps);
    QFETCH(QString, panel);
    QFETCH(QString, cover);

    // Declared before the harness so that the directory is removed only after the harness, whose
    // rating file lies in it, has gone.
    QTemporaryDir home;
    ShellHarness::Setup setup{QStringLiteral("Android"), QStringLiteral(":/content"),
                              home.filePath(QStringLiteral("rating.json"))};
    ShellHarness h(setup);
    QVERIFY(h.app().start());
    ScriptDriver driver(h.app(), {});
    // The window is widened before the reader is entered. runLine gives back the failure as text,
    // so an empty answer means that the step worked.
    for (const QString &step : {QStringLiteral("window 1600 900"), QStringLiteral("wait 700"),
                                QStringLiteral("tap btnPlay"), QStringLiteral("wait 700")})
        QVERIFY2(driver.runLine(step).isEmpty(), qPrintable(step));
    h.book()->showPage(page);
    h.shell().navigation().manageNP();
    driver.runLine(QStringLiteral("wait 100"));
    // A precondition for the rest: with one page shown, the stage would be no wider than that
    // page, and the checks below would say nothing about a pair.
    QCOMPARE(h.app().stage().pages(), 2);
    // The verse number comes from the content of the page under test, since it differs from page
    // to page. With 7 as the number, "hold btn%k 600" is run as "hold btn7 600".
    const QString firstVerse = QString::number(h.app().pack().page(page).segments.first().k);
    for (const QString &step : steps) {
        // The test's own steps are caught before the driver sees them, as they are calls on the
        // harness and not script lines.
        if (step == QLatin1String("lose sound")) {
            h.app().soundNotice().report(false);
            continue;
        }
        if (step == QLatin1String("keep picture")) {
            // The signal is raised by the test itself, so the notice is shown without a picture
            // being made or shared.
            emit h.share().pictureKept(QStringLiteral("/tmp/tarvelo-share.png"));
            continue;
        }
        const QString line = QString(step).replace(QLatin1String("%k"), firstVerse);
        const QString failure = driver.runLine(line);
        QVERIFY2(failure.isEmpty(), qPrintable(line + QStringLiteral(": ") + failure));
    }
    driver.runLine(QStringLiteral("wait 100"));

    QQuickWindow *window = h.app().window();
    const QQuickItem *stage = findVisibleElement(window, QStringLiteral("ROOT"));
    QVERIFY(stage);
    // The stage's rectangle is the measure for both checks below: its edges for the cover, its
    // middle for the panel.
    const QRectF pair = inWindow(stage);
    if (!cover.isEmpty()) {
        const QQuickItem *covering = findVisibleElement(window, cover);
        QVERIFY2(covering, qPrintable(cover));
        const QRectF covered = inWindow(covering);
        // Only left and right are compared, with half a pixel allowed for rounding. For pages from
        // 50 to 1550, a shade from 50.4 to 1549.6 passes and one starting at 51 fails. A shade
        // wider than the pages passes too.
        QVERIFY2(covered.left() <= pair.left() + 0.5 && covered.right() >= pair.right() - 0.5,
                 qPrintable(QStringLiteral("%1 spans %2 to %3 of the pages' %4 to %5")
                                .arg(cover).arg(covered.left()).arg(covered.right()).arg(pair.left()).arg(pair.right())));
    }
    if (!panel.isEmpty()) {
        const QQuickItem *box = findVisibleElement(window, panel);
        QVERIFY2(box, qPrintable(panel));
        // Only the horizontal middle counts, so a panel may stand at any height, as a notice or a
        // sheet does.
        QVERIFY2(qAbs(inWindow(box).center().x() - pair.center().x()) <= 0.5,
                 qPrintable(QStringLiteral("%1 is centred at %2, the pages at %3")
                                .arg(panel).arg(inWindow(box).center().x()).arg(pair.center().x())));
    }
}

// The application object must exist before any window is made. qExec returns the number of failed
// tests, so the process ends with zero only when all pass.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestSpreadOverlays test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_spreadoverlays.moc"
