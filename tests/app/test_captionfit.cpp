#include "core/captionfit.h"
#include "core/captions.h"
#include "core/interfacetext.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTest>

using namespace tarvelo;

// One-line captions fitted and centred by their letters' ink, and Quranic
// marks quoted alone.
class TestCaptionFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void captionsFitTheirBoxByTheirInk_data();
    void captionsFitTheirBoxByTheirInk();
    void nastaliqIsNotDrawnAtHalfSize();
    void aBoxWithoutRoomFitsNothingButEmptyText_data();
    void aBoxWithoutRoomFitsNothingButEmptyText();
    void loneMarksSitOnADottedCircle_data();
    void loneMarksSitOnADottedCircle();
};

void TestCaptionFit::initTestCase()
{
    for (QDirIterator fonts(QStringLiteral(":/fonts"), {QStringLiteral("*.ttf")}); fonts.hasNext();)
        QVERIFY(QFontDatabase::addApplicationFont(fonts.next()) >= 0);
}

void TestCaptionFit::captionsFitTheirBoxByTheirInk_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<int>("wanted");
    // The captions of the one-line buttons, each in its button's caption box
    // (the button less 6 units all round), at the size the button asks for.
    const auto row = [](const char *key, double w, double h, int wanted = 30) {
        QTest::newRow(key) << QString::fromLatin1(key) << QSizeF(w - 12, h - 12) << wanted;
    };
    row("btnExit", 160, 76);
    row("btnBack", 140, 70);
    row("btnPrev", 200, 80);
    row("btnNext", 200, 80);
    row("btnPause", 160, 84);
    row("btnPlay", 400, 130, 44);
    row("legendBack", 200, 70);
    row("sheetPlay", 232, 96);
    row("sheetBookmark", 232, 96);
}

void TestCaptionFit::captionsFitTheirBoxByTheirInk()
{
    QFETCH(QString, key);
    QFETCH(QSizeF, box);
    QFETCH(int, wanted);
    Captions captions;
    QVERIFY(captions.load(QStringLiteral(TARVELO_TEST_DATA "/../../content/captions/captions.json")));
    const auto fitIn = [&](const QString &lang) {
        return fitCaption(captions.text(key, lang), Captions::fontFamily(lang), false, wanted, 10, box, kCaptionMargin);
    };
    const CaptionFit english = fitIn(QStringLiteral("en"));
    for (const QString &lang : {QStringLiteral("en"), QStringLiteral("hi"), QStringLiteral("ur")}) {
        const CaptionFit fit = fitIn(lang);
        const QString where = QStringLiteral("%1 in %2: %3 px, ink %4,%5 %6x%7").arg(key, lang).arg(fit.pixelSize)
                                  .arg(fit.ink.x()).arg(fit.ink.y()).arg(fit.ink.width()).arg(fit.ink.height());
        // Inside the box, clear of every edge, centred on its ink, and no
        // smaller than the English caption of the same button.
        QVERIFY2(fit.fits, qPrintable(where));
        QVERIFY2(fit.pixelSize >= english.pixelSize, qPrintable(where));
        QVERIFY2(qAbs(fit.ink.center().y() - box.height() / 2) < 0.5, qPrintable(where));
        QVERIFY2(qAbs(fit.ink.center().x() - box.width() / 2) < 2, qPrintable(where));
    }
}

void TestCaptionFit::nastaliqIsNotDrawnAtHalfSize()
{
    // Measured by its line box, an Urdu caption in a 52-unit-high button gets
    // less than half the height of its letters' room.
    const QString family = Captions::fontFamily(QStringLiteral("ur"));
    QFont font(family);
    font.setPixelSize(30);
    const double lineBox = QFontMetricsF(font).height();
    QVERIFY(lineBox > 52);
    const CaptionFit fit = fitCaption(QStringLiteral("واپس"), family, false, 30, 10, {140, 52}, kCaptionMargin);
    QVERIFY(fit.fits);
    QVERIFY(fit.pixelSize > 30);
}

void TestCaptionFit::aBoxWithoutRoomFitsNothingButEmptyText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<bool>("fits");
    // A control before its layout has a box of no size.
    QTest::newRow("no size") << "Next" << QSizeF(0, 0) << false;
    QTest::newRow("no width") << "Next" << QSizeF(0, 70) << false;
    QTest::newRow("only the margins") << "Next" << QSizeF(2 * kCaptionMargin, 70) << false;
    QTest::newRow("no height") << "." << QSizeF(140, 0) << false;
    QTest::newRow("empty text") << "" << QSizeF(0, 0) << true;
}

void TestCaptionFit::aBoxWithoutRoomFitsNothingButEmptyText()
{
    QFETCH(QString, text);
    QFETCH(QSizeF, box);
    const CaptionFit fit = fitCaption(text, QStringLiteral("Noto Sans"), false, 30, 15, box, kCaptionMargin);
    QTEST(fit.fits, "fits");
    // What does not fit is drawn at the floor size.
    QCOMPARE(fit.pixelSize, fit.fits ? 30 : 15);
}

void TestCaptionFit::loneMarksSitOnADottedCircle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a small meem in brackets") << "meem (\u06e2)" << "meem (\u25cc\u06e2)";
    QTest::newRow("a maddah after a space") << "sign \u0653 here" << "sign \u25cc\u0653 here";
    QTest::newRow("marks on their letters stay") << "\u0645\u06e2 \u0627\u0653" << "\u0645\u06e2 \u0627\u0653";
    QTest::newRow("a mark opening the text") << "\u0653" << "\u25cc\u0653";
    QTest::newRow("no marks") << "Iqlab" << "Iqlab";
}

void TestCaptionFit::loneMarksSitOnADottedCircle()
{
    QFETCH(QString, text);
    QTEST(withLoneMarksShown(text), "shown");
}

QTEST_MAIN(TestCaptionFit)
#include "test_captionfit.moc"
