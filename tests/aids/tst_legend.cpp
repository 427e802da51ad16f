#include "app/appshell.h"
#include "core/engineappstate.h"
#include "content/contentpack.h"
#include "platform/trace.h"
#include "reader/aids/languagelabel.h"
#include "reader/aids/legenddescription.h"
#include "reader/aids/tajweedlegend.h"
#include "reader/pagebook.h"
#include "shellharness.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TarveloPlugin)

using namespace tarvelo;

namespace {

const QString kStore = QStringLiteral("lumqen_android_free");

std::shared_ptr<MemoryStoreBackend> storeWithLanguage(const QString &lang)
{
    auto store = std::make_shared<MemoryStoreBackend>();
    store->files.insert(kStore, QJsonDocument(QJsonObject{{QStringLiteral("lang"), lang}}).toJson());
    return store;
}

struct Reader
{
    explicit Reader(std::shared_ptr<MemoryStoreBackend> store = std::make_shared<MemoryStoreBackend>())
        : h(std::move(store))
    {
        h.toReader();
    }

    TajweedLegend &legend() { return *qobject_cast<TajweedLegend *>(h.book()->element(QStringLiteral("mcIdgaamWale"))); }
    LegendDescription &description() { return *legend().mcDescription(); }
    void tap(const QString &control) { QVERIFY(legend().tap(control)); }

    ShellHarness h;
};

} // namespace

class TestLegend : public QObject
{
    Q_OBJECT

private slots:
    void hiddenAtPlacementUntilTheColourButtonShowsIt();
    void ruleButtonsGoStraightFromDescriptionToDescription();
    void closingKeepsTheDescriptionForTheNextOpening();
    void descriptionsTakeTheLanguage_data();
    void descriptionsTakeTheLanguage();
    void languageChosenLaterReachesTheLegendAtItsNextPlacement();
    void ruleColoursAreThoseOfThePack();
    void stateReportShowsTheLegend();
    void languageLabelStopsOnTheLanguageOfItsPlacement();
};

void TestLegend::hiddenAtPlacementUntilTheColourButtonShowsIt()
{
    Reader r;
    // The content shows the legend on the first page; placement hides it.
    QVERIFY(r.h.book()->pageElements().contains(QStringLiteral("mcIdgaamWale")));
    QVERIFY(!r.legend().isVisible());
    r.h.book()->tap(QStringLiteral("mcColors"));
    QVERIFY(r.legend().isVisible());
    r.h.book()->tap(QStringLiteral("mcColors"));
    QVERIFY(!r.legend().isVisible());
}

void TestLegend::ruleButtonsGoStraightFromDescriptionToDescription()
{
    Reader r;
    r.h.book()->tap(QStringLiteral("mcColors"));
    QCOMPARE(r.description().state(), LegendDescription::kRestState);
    QStringList shown;
    connect(&r.description(), &LegendDescription::stateChanged, this,
            [&] { shown.append(r.description().label()); });
    r.tap(QStringLiteral("btn3"));
    QCOMPARE(r.description().label(), QStringLiteral("_3"));
    QCOMPARE(r.description().state(), 4);
    r.tap(QStringLiteral("btn5"));
    QCOMPARE(r.description().label(), QStringLiteral("_5"));
    QCOMPARE(shown, (QStringList{QStringLiteral("_3"), QStringLiteral("_5")}));
    r.tap(QStringLiteral("btnBack"));
    QCOMPARE(r.description().label(), QString());
    QCOMPARE(r.description().state(), LegendDescription::kRestState);
}

void TestLegend::closingKeepsTheDescriptionForTheNextOpening()
{
    Reader r;
    r.h.book()->tap(QStringLiteral("mcColors"));
    r.tap(QStringLiteral("btn5"));
    r.tap(QStringLiteral("btnClose"));
    QVERIFY(!r.legend().isVisible());
    QCOMPARE(r.description().label(), QStringLiteral("_5"));
    r.h.book()->tap(QStringLiteral("mcColors"));
    QVERIFY(r.legend().isVisible());
    QCOMPARE(r.description().label(), QStringLiteral("_5"));
}

void TestLegend::descriptionsTakeTheLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("description");

    QTest::newRow("ur, rule 1") << "ur" << 1 << "ناک سے دو حرکت تک آواز۔";
    QTest::newRow("ur, rule 4") << "ur" << 4 << "بغیر غنہ کے ملانا۔";
    QTest::newRow("ur, rule 6") << "ur" << 6 << "گونجتی ہوئی آواز۔";
    QTest::newRow("hi, rule 6") << "hi" << 6 << "गूँजती हुई आवाज़।";
    QTest::newRow("en, rule 4") << "en" << 4 << "Merged without nasal sound.";
}

void TestLegend::descriptionsTakeTheLanguage()
{
    QFETCH(QString, lang);
    QFETCH(int, rule);
    QFETCH(QString, description);

    Reader r(storeWithLanguage(lang));
    QCOMPARE(r.h.state().lang, lang);
    QCOMPARE(r.legend().mc()->variant(), lang);
    r.h.book()->tap(QStringLiteral("mcColors"));
    r.tap(QStringLiteral("btn%1").arg(rule));
    QCOMPARE(r.description().mc1()->variant(), lang);
    const QVariantMap shown = r.legend().rules().at(r.description().rule() - 1).toMap();
    QCOMPARE(shown.value(QStringLiteral("description")).toMap().value(lang).toString(), description);
}

void TestLegend::languageChosenLaterReachesTheLegendAtItsNextPlacement()
{
    Reader r(storeWithLanguage(QStringLiteral("ur")));
    r.h.book()->tap(QStringLiteral("mcColors"));
    r.tap(QStringLiteral("btn1"));
    QCOMPARE(r.description().mc1()->variant(), QStringLiteral("ur"));

    // Back to the start screen, choose English, open the reader again.
    r.h.tap(QStringLiteral("btnBack"));
    r.h.advance(600);
    QCOMPARE(r.h.shell().screen(), QStringLiteral("play"));
    r.h.tap(QStringLiteral("btnEnglish"));
    r.h.tap(QStringLiteral("btnPlay"));
    r.h.advance(600);
    QCOMPARE(r.legend().mc()->variant(), QStringLiteral("en"));
    QCOMPARE(r.description().label(), QString());
    r.h.book()->tap(QStringLiteral("mcColors"));
    r.tap(QStringLiteral("btn1"));
    QCOMPARE(r.description().mc1()->variant(), QStringLiteral("en"));
}

void TestLegend::ruleColoursAreThoseOfThePack()
{
    Reader r;
    // The fixture lists rules 1, 4 and 6, not in button positions.
    const QList<TajweedRule> &pack = r.h.app().pack().rules();
    const QVariantList rules = r.legend().rules();
    QCOMPARE(rules.size(), 7);
    for (int k = 1; k <= 7; ++k) {
        const QVariantMap rule = rules.at(k - 1).toMap();
        QCOMPARE(rule.value(QStringLiteral("rule")).toInt(), k);
        const auto inPack = std::find_if(pack.begin(), pack.end(), [k](const TajweedRule &p) { return p.rule == k; });
        QCOMPARE(rule.value(QStringLiteral("colour")).toString(), inPack == pack.end() ? QString() : inPack->colour);
        if (inPack == pack.end())
            QVERIFY(r.h.app().trace().lines().contains(QStringLiteral("legend: the content has no tajweed rule %1").arg(k)));
        else
            QCOMPARE(rule.value(QStringLiteral("name")).toMap().value(QStringLiteral("en")).toString(),
                     inPack->name.value(QStringLiteral("en")));
    }
    QCOMPARE(rules.at(3).toMap().value(QStringLiteral("colour")).toString(), QStringLiteral("#7a7a7a"));
}

void TestLegend::stateReportShowsTheLegend()
{
    Reader r;
    QCOMPARE(r.h.app().stateReport().value(QStringLiteral("legend")),
             QJsonValue(QJsonObject{{QStringLiteral("visible"), false}, {QStringLiteral("state"), QString()}}));
    r.h.book()->tap(QStringLiteral("mcColors"));
    r.tap(QStringLiteral("btn7"));
    QCOMPARE(r.h.app().stateReport().value(QStringLiteral("legend")),
             QJsonValue(QJsonObject{{QStringLiteral("visible"), true}, {QStringLiteral("state"), QStringLiteral("_7")}}));
}

void TestLegend::languageLabelStopsOnTheLanguageOfItsPlacement()
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    AppState state;
    setEngineAppState(engine, &state);
    QQmlComponent component(&engine);
    component.setData("import Tarvelo.Aids\nLanguageLabel {}", QUrl());
    state.lang = QStringLiteral("hi");
    std::unique_ptr<QObject> placed(component.create());
    QVERIFY2(placed, qPrintable(component.errorString()));
    auto *label = qobject_cast<LanguageLabel *>(placed.get());
    QVERIFY(label);
    QCOMPARE(label->variant(), QStringLiteral("hi"));
    state.lang = QStringLiteral("ur");
    QCOMPARE(label->variant(), QStringLiteral("hi"));
    std::unique_ptr<QObject> placedLater(component.create());
    QCOMPARE(qobject_cast<LanguageLabel *>(placedLater.get())->variant(), QStringLiteral("ur"));
}

QTEST_MAIN(TestLegend)
#include "tst_legend.moc"
