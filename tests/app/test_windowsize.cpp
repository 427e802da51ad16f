// The window's size: the first one in the stage's shape over most of the
// screen's height, a kept one back at the next start, never below the
// smallest at which every text still reads.
#include "app/windowsize.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "memorystorebackend.h"
#include "platform/trace.h"

#include <QJsonDocument>
#include <QTest>

#include <optional>

using namespace tarvelo;

// Makes the optional size known to Qt's meta-type system, through which test columns are stored
// and fetched.
Q_DECLARE_METATYPE(std::optional<QSize>)

class TestWindowSize : public QObject
{
    Q_OBJECT

private slots:
    void firstSize_data();
    void firstSize();
    void keptSizeComesBack_data();
    void keptSizeComesBack();
};

void TestWindowSize::firstSize_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<std::optional<QSize>>("stored");
    QTest::addColumn<QSize>("expected");
    // A typed empty value, because the type streamed into a row must be exactly that of its
    // column; std::nullopt would not match.
    const std::optional<QSize> none;
    const QSize smallest = WindowSize::minimum();
    // A computed window takes 90% of the available height and about 0.562 of that as its width:
    // 1040 gives 936, and 936 gives 526.
    QTest::newRow("a full-HD screen") << QSize(1920, 1040) << none << QSize(526, 936);
    QTest::newRow("a tall phone-like screen") << QSize(1080, 1850) << none << QSize(936, 1665);
    // Here the width is the limit: 90% of 1900 would be 1710 high and some 961 wide, so the window
    // takes all 600 and its height follows as 1067.
    QTest::newRow("a screen narrower than the stage's shape") << QSize(600, 1900) << none << QSize(600, 1067);
    QTest::newRow("a screen smaller than the smallest window") << QSize(800, 600) << none << QSize(304, 540);
    QTest::newRow("no screen known") << QSize() << none << smallest;
    QTest::newRow("a kept size") << QSize(1920, 1040) << std::optional(QSize(800, 1000)) << QSize(800, 1000);
    // The stage's shape binds computed sizes only; a kept size that fits comes back as it was.
    QTest::newRow("a kept landscape size") << QSize(1920, 1040) << std::optional(QSize(1600, 900)) << QSize(1600, 900);
    // 1900 is wider than 1366, so the kept size is dropped whole and not trimmed. The result is
    // computed afresh from the height: 900 by 506.
    QTest::newRow("a kept size larger than this screen") << QSize(1366, 1000) << std::optional(QSize(1900, 1000))
                                                         << QSize(506, 900);
    QTest::newRow("a kept size below the smallest") << QSize(1920, 1040) << std::optional(QSize(200, 300))
                                                    << QSize(526, 936);
}

void TestWindowSize::firstSize()
{
    QFETCH(QSize, available);
    QFETCH(std::optional<QSize>, stored);
    QFETCH(QSize, expected);
    const QSize size = WindowSize::initial(available, stored);
    QCOMPARE(size, expected);
    // QSize() is -1 by -1 and counts as empty, so the row without a screen passes here instead of
    // being compared with a negative width.
    QVERIFY(size.width() <= available.width() || available.isEmpty());
    QVERIFY(size.height() <= available.height() || available.isEmpty());
}

// A stored size is read only if both sides are present as positive whole numbers. Nothing is
// rounded or converted: 640.5 and "640" both give no size.
void TestWindowSize::keptSizeComesBack_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<std::optional<QSize>>("read");
    QTest::newRow("a size") << QByteArray(R"({"width": 640, "height": 1100})") << std::optional(QSize(640, 1100));
    QTest::newRow("fractions") << QByteArray(R"({"width": 640.5, "height": 1100})") << std::optional<QSize>();
    QTest::newRow("text") << QByteArray(R"({"width": "640", "height": 1100})") << std::optional<QSize>();
    QTest::newRow("negative") << QByteArray(R"({"width": -640, "height": 1100})") << std::optional<QSize>();
    QTest::newRow("one side") << QByteArray(R"({"width": 640})") << std::optional<QSize>();
    QTest::newRow("no object") << QByteArray("[640, 1100]") << std::optional<QSize>();
}

void TestWindowSize::keptSizeComesBack()
{
    QFETCH(QByteArray, stored);
    auto backend = std::make_shared<MemoryStoreBackend>();
    // The file is put together as text, since the row's value is pasted in as raw JSON and may be
    // of any kind.
    backend->files.insert(QStringLiteral("shared"),
                          "{\"" + SettingsKeys::windowSize.toUtf8() + "\": " + stored + "}");
    DebugTrace trace;
    SettingsStores stores(*backend, trace);
    SettingsStore *store = stores.open(QStringLiteral("shared"));
    QVERIFY(store);
    QTEST(WindowSize::read(*store), "read");
    // A size written is read back, from the file too.
    WindowSize::write(*store, QSize(700, 1200));
    QCOMPARE(WindowSize::read(*store), std::optional(QSize(700, 1200)));
    // Looks past the store at the bytes in the backend. Were nothing written, the lookups would
    // end in 0 and the comparison would fail.
    const QJsonObject file = QJsonDocument::fromJson(backend->files.value(QStringLiteral("shared"))).object();
    QCOMPARE(file.value(SettingsKeys::windowSize).toObject().value(QLatin1String("height")).toInt(), 1200);
}

QTEST_MAIN(TestWindowSize)
#include "test_windowsize.moc"
