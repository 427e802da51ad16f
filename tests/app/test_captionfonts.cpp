// A caption is set in its own font alone, with no list of other fonts to fall
// back on, where that font has every letter of its text; wherever it lacks
// one, the caption falls back as any text does, so no letter is ever drawn as
// a box.
#include "core/captions.h"
#include "core/fontcover.h"
#include "core/interfacetext.h"
#include "core/themecolours.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Tarvelo_CorePlugin)

using namespace tarvelo;

class TestCaptionFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aFontStandsAloneOnlyWhereItHasEveryLetter_data();
    void aFontStandsAloneOnlyWhereItHasEveryLetter();
    void aCaptionFallsBackOnceItsTextNeedsIt();
};

void TestCaptionFonts::initTestCase()
{
    for (QDirIterator fonts(QStringLiteral(":/fonts"), {QStringLiteral("*.ttf")}); fonts.hasNext();)
        QVERIFY(QFontDatabase::addApplicationFont(fonts.next()) >= 0);
    useInterfaceText();
}

void TestCaptionFonts::aFontStandsAloneOnlyWhereItHasEveryLetter_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("alone");
    QTest::newRow("Latin") << "Noto Sans" << "Read on" << true;
    QTest::newRow("lines broken") << "Noto Sans" << "Read\non" << true;
    QTest::newRow("nothing") << "Noto Sans" << "" << true;
    QTest::newRow("an Arabic letter quoted in English") << "Noto Sans" << QStringLiteral("the letter \u0628") << false;
    QTest::newRow("beyond the first plane") << "Noto Sans" << QStringLiteral("Read \U0001F4D6") << false;
    QTest::newRow("Hindi") << "Noto Sans Devanagari" << QStringLiteral("\u0939\u093f\u0928\u094d\u0926\u0940") << true;
    QTest::newRow("Urdu") << "Tarvelo Nastaliq" << QStringLiteral("\u0627\u0631\u062f\u0648") << true;
    QTest::newRow("Hindi in the Urdu font") << "Tarvelo Nastaliq" << QStringLiteral("\u0939\u093f") << false;
}

void TestCaptionFonts::aFontStandsAloneOnlyWhereItHasEveryLetter()
{
    QFETCH(QString, family);
    QFETCH(QString, text);
    QFETCH(bool, alone);
    QFont font = QGuiApplication::font();
    font.setFamily(family);
    QCOMPARE(fontCovers(font, text), alone);
    // Whichever way it is set, the rest of how it is drawn stays.
    for (const QFont &from : {font, withFallbackOnlyWhereNeeded(font, text)}) {
        const QFont set = withFallbackOnlyWhereNeeded(from, text);
        QCOMPARE(bool(set.styleStrategy() & QFont::NoFontMerging), alone);
        QVERIFY(set.styleStrategy() & QFont::NoSubpixelAntialias);
    }
}

void TestCaptionFonts::aCaptionFallsBackOnceItsTextNeedsIt()
{
    // A caption whose text changes to one its font lacks a letter of falls
    // back from then on, and stands alone again once it has them all.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    Captions captions;
    captions.setUpEngine(engine);
    ThemeColours colours;
    colours.setUpEngine(engine);
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
import Tarvelo.Core
Caption { width: 400; height: 80; family: "Noto Sans"; content: "Read on" }
)",
                      QUrl());
    const std::unique_ptr<QObject> caption(component.create());
    QVERIFY2(caption, qPrintable(component.errorString()));
    const auto alone = [&caption] {
        return bool(caption->property("font").value<QFont>().styleStrategy() & QFont::NoFontMerging);
    };
    QVERIFY(alone());
    for (const auto &[text, standsAlone] : {std::pair{QStringLiteral("the letter \u0628"), false},
                                           std::pair{QStringLiteral("Read on"), true}}) {
        caption->setProperty("content", text);
        QTRY_COMPARE(alone(), standsAlone);
        QCOMPARE(caption->property("text").toString(), text);
    }
}

QTEST_MAIN(TestCaptionFonts)
#include "test_captionfonts.moc"
