// The page's text area is painted into one image that each turn paints over
// again: whatever was shown before (another page, another size, another
// paper, the verse view over it), a page looks as it does when it is the
// first page shown in a fresh reader.
#include "driver/scriptdriver.h"
#include "driver/statereport.h"
#include "shellharness.h"

#include "app/appshell.h"
#include "reader/pagebook.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <optional>

Q_IMPORT_QML_PLUGIN(TarveloPlugin)

using namespace tarvelo;

namespace {

// The reader in a window of the given size, on the contents page.
struct Reading
{
    explicit Reading(QSize size)
        : h(ShellHarness::Setup{QStringLiteral("Android"), QStringLiteral(":/content"),
                                home.filePath(QStringLiteral("rating.json"))})
    {
        QVERIFY(h.app().start());
        driver.emplace(h.app(), QStringList{});
        for (const QString &step : {QStringLiteral("window %1 %2").arg(size.width()).arg(size.height()),
                                    QStringLiteral("wait 700"), QStringLiteral("tap btnPlay"),
                                    QStringLiteral("wait 700")})
            run(step);
    }

    void run(const QString &line)
    {
        const QString failure = driver->runLine(line);
        QVERIFY2(failure.isEmpty(), qPrintable(line + QStringLiteral(": ") + failure));
    }

    void show(int page)
    {
        h.book()->showPage(page);
        h.shell().navigation().manageNP();
        run(QStringLiteral("wait 100"));
    }

    // The page's text area as drawn, in window pixels.
    QImage text()
    {
        QQuickWindow *window = h.app().window();
        const QQuickItem *art = findVisibleElement(window, QStringLiteral("mcPageArt"));
        if (!art)
            return {};
        return window->grabWindow().copy(art->mapRectToScene(QRectF(0, 0, art->width(), art->height())).toAlignedRect());
    }

    QTemporaryDir home;
    ShellHarness h;
    std::optional<ScriptDriver> driver;
};

} // namespace

class TestPageImage : public QObject
{
    Q_OBJECT
private slots:
    void pageLooksAsWhenFirstShown_data();
    void pageLooksAsWhenFirstShown();
};

void TestPageImage::pageLooksAsWhenFirstShown_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QSize>("size");

    const QSize phone(450, 800);
    // Page 5 is shown last each time; page 1 (the contents) has no text image.
    QTest::newRow("turned to from the page before") << 4 << QStringList{"tap btnNext"} << phone;
    QTest::newRow("turned back to from the page after") << 6 << QStringList{"tap btnPrev"} << phone;
    QTest::newRow("after the contents page") << 1 << QStringList{"tap btnCon1/btn1", "tap btnNext", "tap btnNext"}
                                             << phone;
    QTest::newRow("after the verse view covered it") << 5 << QStringList{"tap btnVerseView", "tap btnVerseView"}
                                                     << phone;
    // Three papers: the third tap brings back the first.
    QTest::newRow("after the other papers") << 5 << QStringList{"tap btnTheme", "tap btnTheme", "tap btnTheme"}
                                            << phone;
    QTest::newRow("after a larger window") << 5 << QStringList{"window 540 960", "wait 300"} << QSize(540, 960);
    QTest::newRow("after a smaller window") << 5 << QStringList{"window 360 640", "wait 300"} << QSize(360, 640);
}

void TestPageImage::pageLooksAsWhenFirstShown()
{
    QFETCH(int, before);
    QFETCH(QStringList, steps);
    QFETCH(QSize, size);

    QImage fresh;
    {
        Reading first(size);
        first.show(5);
        fresh = first.text();
    }
    QVERIFY(!fresh.isNull());

    Reading r(QSize(450, 800));
    r.show(before);
    for (const QString &step : steps)
        r.run(step);
    r.run(QStringLiteral("wait 100"));
    QCOMPARE(r.h.book()->page(), 5);
    QCOMPARE(r.text(), fresh);
}

QTEST_MAIN(TestPageImage)
#include "tst_pageimage.moc"
