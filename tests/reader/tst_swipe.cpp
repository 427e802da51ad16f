#include "readertesting.h"

#include "app/appshell.h"
#include "driver/statereport.h"
#include "reader/pagebook.h"
#include "reader/touchconfig.h"
#include "reader/touchtool.h"

#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TarveloPlugin)

using namespace tarvelo;

Q_DECLARE_METATYPE(tarvelo::TouchToolEvent)

class TestSwipe : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Config::SYSTEM_SHOW_BLOBS = false; }

    void eventsCarryThePositionAndThePressCounter();
    void blobsFollowTheirPressInTheirColour();
    void noBlobsByDefault();
    void windowDrawsABlobUnderEachPress();
    void observesTheWindowWithoutConsuming();
    void followsATouchOnce();

    void swipeThresholds_data();
    void swipeThresholds();
    void swipesThatCannotTurnDoNothing_data();
    void swipesThatCannotTurnDoNothing();
    void releaseWithoutAPressIsIgnored();
};

void TestSwipe::eventsCarryThePositionAndThePressCounter()
{
    QObject owner;
    TouchTool tool(&owner);
    QList<TouchToolEvent> events;
    for (auto signal : {&TouchTool::touchDown, &TouchTool::touchMove, &TouchTool::touchUp})
        connect(&tool, signal, &owner, [&events](const TouchToolEvent &e) { events.append(e); });

    QCOMPARE(tool.pressCount(), 0);
    tool.press(QPointF(10.5, 20));
    tool.move(QPointF(30, 40));
    tool.release(QPointF(50, 60));
    tool.press(QPointF(1, 2));
    tool.release(QPointF(3, 4));

    QCOMPARE(events.size(), 5);
    const QList<TouchToolEvent::Type> kinds = {TouchToolEvent::TOUCH_DOWN, TouchToolEvent::TOUCH_MOVE,
                                               TouchToolEvent::TOUCH_UP, TouchToolEvent::TOUCH_DOWN,
                                               TouchToolEvent::TOUCH_UP};
    const QList<int> counters = {1, 1, 1, 2, 2};
    for (int i = 0; i < events.size(); ++i) {
        QCOMPARE(events[i].type, kinds[i]);
        QCOMPARE(events[i].params.z, counters[i]);
    }
    QCOMPARE(events[0].params.x, 10.5);
    QCOMPARE(events[2].params.y, 60.0);
    QVERIFY(TouchToolEvent::TOUCH_DOWN != TouchToolEvent::TOUCH_MOVE
            && TouchToolEvent::TOUCH_MOVE != TouchToolEvent::TOUCH_UP
            && TouchToolEvent::TOUCH_DOWN != TouchToolEvent::TOUCH_UP);
}

void TestSwipe::blobsFollowTheirPressInTheirColour()
{
    Config::SYSTEM_SHOW_BLOBS = true;
    QObject owner;
    TouchTool tool(&owner);
    tool.press(QPointF(100, 200));
    QCOMPARE(tool.blobs().size(), 1);
    QVariantMap blob = tool.blobs().first().toMap();
    QCOMPARE(blob.value("colour").value<QColor>(), QColor(0x00, 0xFF, 0x00)); // the first press is green
    tool.move(QPointF(150, 250));
    blob = tool.blobs().first().toMap();
    QCOMPARE(blob.value("x").toDouble(), 150.0);
    QCOMPARE(blob.value("y").toDouble(), 250.0);
    tool.release(QPointF(150, 250));
    QVERIFY(tool.blobs().isEmpty());

    // The seventh press is red: colour z modulo 7.
    for (int press = 2; press <= 7; ++press) {
        tool.press(QPointF(1, 1));
        if (press < 7)
            tool.release(QPointF(1, 1));
    }
    QCOMPARE(tool.blobs().first().toMap().value("colour").value<QColor>(), QColor(0xFF, 0x00, 0x00));
}

void TestSwipe::noBlobsByDefault()
{
    QObject owner;
    TouchTool tool(&owner);
    QSignalSpy changed(&tool, &TouchTool::blobsChanged);
    tool.press(QPointF(1, 1));
    tool.move(QPointF(2, 2));
    QVERIFY(tool.blobs().isEmpty());
    QCOMPARE(changed.count(), 0);
}

void TestSwipe::windowDrawsABlobUnderEachPress()
{
    // The window's blobs are made at the first press; the second press must
    // find them as the first left them.
    Config::SYSTEM_SHOW_BLOBS = true;
    ShellHarness h(shippedPack());
    QVERIFY(h.app().start());
    h.toStartScreen();
    QQuickWindow *window = h.app().window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(!findVisibleElement(window, QStringLiteral("mcBlob")));
    for (const QPoint at : {QPoint(100, 200), QPoint(250, 80)}) {
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        const QQuickItem *blob = findVisibleElement(window, QStringLiteral("mcBlob"));
        QVERIFY(blob);
        const QPointF centre = blob->mapToScene(QPointF(blob->width() / 2, blob->height() / 2));
        QVERIFY2((centre - QPointF(at)).manhattanLength() < 1,
                 qPrintable(QStringLiteral("drawn at %1,%2").arg(centre.x()).arg(centre.y())));
        QCOMPARE(blob->property("color").value<QColor>(), TouchTool::blobColour(h.shell().touchTool()->pressCount()));
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        QTRY_VERIFY(!findVisibleElement(window, QStringLiteral("mcBlob")));
    }
}

void TestSwipe::observesTheWindowWithoutConsuming()
{
    // A control that takes presses, over the whole window.
    struct Control : QQuickItem
    {
        Control() { setAcceptedMouseButtons(Qt::LeftButton); }
        void mousePressEvent(QMouseEvent *event) override { ++presses; event->accept(); }
        void mouseReleaseEvent(QMouseEvent *event) override { ++releases; event->accept(); }
        int presses = 0;
        int releases = 0;
    } control;
    QQuickView view;
    control.setParentItem(view.contentItem());
    control.setSize(QSizeF(200, 200));
    view.resize(200, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QObject owner;
    TouchTool tool(&owner);
    tool.InitTouchMode(&view, [](QPointF p) { return p * 2; }); // window to stage units
    QSignalSpy downs(&tool, &TouchTool::touchDown);
    QSignalSpy ups(&tool, &TouchTool::touchUp);

    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(60, 20));
    QCOMPARE(downs.count(), 1);
    QCOMPARE(ups.count(), 1);
    QCOMPARE(control.presses, 1);
    QCOMPARE(control.releases, 1);
    const auto up = ups.first().first().value<TouchToolEvent>();
    QCOMPARE(up.params.x, 120.0);
    QCOMPARE(up.params.y, 40.0);
}

void TestSwipe::followsATouchOnce()
{
    QQuickView view;
    view.resize(200, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QObject owner;
    TouchTool tool(&owner);
    tool.InitTouchMode(&view);
    QSignalSpy downs(&tool, &TouchTool::touchDown);
    QSignalSpy ups(&tool, &TouchTool::touchUp);

    // The touch also reaches the window as a synthesised mouse press: one press.
    QPointingDevice *screen = QTest::createTouchDevice();
    QTest::touchEvent(&view, screen).press(0, QPoint(10, 10));
    QTest::touchEvent(&view, screen).move(0, QPoint(80, 12));
    QTest::touchEvent(&view, screen).release(0, QPoint(150, 15));
    QCOMPARE(downs.count(), 1);
    QCOMPARE(ups.count(), 1);
    QCOMPARE(tool.pressCount(), 1);
}

void TestSwipe::swipeThresholds_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<int>("turn");
    QTest::newRow("100 units right") << QPointF(200, 600) << QPointF(300, 600) << 0;
    QTest::newRow("101 units right goes forward") << QPointF(200, 600) << QPointF(301, 600) << 1;
    QTest::newRow("100 units left") << QPointF(300, 600) << QPointF(200, 600) << 0;
    QTest::newRow("101 units left goes back") << QPointF(301, 600) << QPointF(200, 600) << -1;
    // 100.05 units, but 100 once the fractions are dropped.
    QTest::newRow("fractions dropped first") << QPointF(200.9, 600) << QPointF(300.95, 600) << 0;
    QTest::newRow("equal travel") << QPointF(200, 600) << QPointF(400, 800) << 0;
    QTest::newRow("mainly vertical") << QPointF(200, 300) << QPointF(350, 900) << 0;
    QTest::newRow("mainly horizontal, some vertical") << QPointF(200, 600) << QPointF(450, 700) << 1;
    QTest::newRow("a tap") << QPointF(200, 600) << QPointF(200, 600) << 0;
}

void TestSwipe::swipeThresholds()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(int, turn);
    ShellHarness h(shippedPack());
    h.toReader();
    h.book()->showPage(40);
    TouchTool *tool = h.shell().touchTool();
    tool->press(from);
    tool->move((from + to) / 2);
    tool->release(to);
    QCOMPARE(h.book()->page(), 40 + turn);
    QCOMPARE(h.shell().navigation().pageText(), ReaderNavigation::getPageNumber(40 + turn));
}

void TestSwipe::swipesThatCannotTurnDoNothing_data()
{
    QTest::addColumn<int>("page"); // 0: on the start screen
    QTest::addColumn<double>("dx");
    QTest::newRow("forward on the last page") << 126 << 200.0;
    QTest::newRow("back on the contents page") << 1 << -200.0;
    QTest::newRow("forward on the start screen") << 0 << 200.0;
    QTest::newRow("back on the start screen") << 0 << -200.0;
}

void TestSwipe::swipesThatCannotTurnDoNothing()
{
    QFETCH(int, page);
    QFETCH(double, dx);
    ShellHarness h(shippedPack());
    if (page == 0) {
        h.toStartScreen();
    } else {
        h.toReader();
        h.book()->showPage(page);
    }
    TouchTool *tool = h.shell().touchTool();
    tool->press(QPointF(375, 600));
    tool->release(QPointF(375 + dx, 600));
    if (page == 0) {
        QCOMPARE(h.shell().screen(), QStringLiteral("play"));
        QVERIFY(!h.book());
    } else {
        QCOMPARE(h.book()->page(), page);
    }
}

void TestSwipe::releaseWithoutAPressIsIgnored()
{
    ShellHarness h(shippedPack());
    h.toReader();
    h.book()->showPage(40);
    // A release with no recorded press (its press fell before the adapter
    // listened): the shell's touchUp alone.
    h.shell().navigation().touchUp(600, 600);
    QCOMPARE(h.book()->page(), 40);
    // And a swipe's origin is forgotten at its release.
    h.shell().navigation().touchDown(100, 600);
    h.shell().navigation().touchUp(100, 600);
    h.shell().navigation().touchUp(400, 600);
    QCOMPARE(h.book()->page(), 40);
}

QTEST_MAIN(TestSwipe)
#include "tst_swipe.moc"
