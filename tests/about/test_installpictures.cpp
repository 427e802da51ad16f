#include "about/installpictures.h"

#include <QFile>
#include <QImage>
#include <QTest>

using namespace tarvelo;

namespace {

// An install directory with two pictures, one cut off after its header and
// text under a picture's name; beside it, a picture outside it.
const QString kRoot = QStringLiteral(TARVELO_ABOUT_DATA "/pictures");
const QString kInstall = kRoot + QStringLiteral("/install");

} // namespace

class TestInstallPictures : public QObject
{
    Q_OBJECT

private slots:
    void servesOnlyPicturesInside_data();
    void servesOnlyPicturesInside();
    void loadsNoImageFormatPlugin();
};

void TestInstallPictures::servesOnlyPicturesInside_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("served"); // empty: nothing served
    QTest::newRow("as it is") << "logo/icon.png" << QSize() << QSize(120, 120);
    QTest::newRow("the strip's smaller box") << "logo/icon.png" << QSize(88, 88) << QSize(88, 88);
    QTest::newRow("its shape kept") << "logo/wide.png" << QSize(120, 120) << QSize(120, 60);
    QTest::newRow("one side asked") << "logo/wide.png" << QSize(100, 0) << QSize(100, 50);
    QTest::newRow("never larger") << "logo/icon.png" << QSize(240, 240) << QSize(120, 120);
    QTest::newRow("missing") << "logo/none.png" << QSize(120, 120) << QSize();
    QTest::newRow("cut short") << "logo/short.png" << QSize(120, 120) << QSize();
    QTest::newRow("not a picture") << "logo/text.png" << QSize(120, 120) << QSize();
    QTest::newRow("up and out") << "../outside.png" << QSize() << QSize();
    QTest::newRow("in, then out") << "logo/../../outside.png" << QSize() << QSize();
    QTest::newRow("absolute") << kRoot + QStringLiteral("/outside.png") << QSize() << QSize();
}

void TestInstallPictures::servesOnlyPicturesInside()
{
    QFETCH(QString, id);
    QFETCH(QSize, asked);
    QFETCH(QSize, served);
    InstallPictures pictures(kInstall + QLatin1Char('/'));
    QSize size;
    const QImage image = pictures.requestImage(id, &size, asked);
    QCOMPARE(image.size(), served.isEmpty() ? QSize(0, 0) : served);
    if (!served.isEmpty())
        QVERIFY(size.width() >= served.width()); // the picture's own size
}

// The reason the pictures are served here: reading one by its name loads no
// image format plugin (each would map its library and what it links).
void TestInstallPictures::loadsNoImageFormatPlugin()
{
    InstallPictures pictures(kInstall);
    QSize size;
    QVERIFY(!pictures.requestImage(QStringLiteral("logo/icon.png"), &size, QSize(108, 108)).isNull());
    QVERIFY(pictures.requestImage(QStringLiteral("logo/text.png"), &size, QSize(108, 108)).isNull());
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QVERIFY(!maps.readAll().contains("/imageformats/"));
}

QTEST_GUILESS_MAIN(TestInstallPictures)
#include "test_installpictures.moc"
