#include "readertesting.h"

#include "app/appshell.h"
#include "core/captions.h"
#include "core/constants.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "reader/pagebook.h"
#include "reader/place/pageheader.h"
#include "reader/place/pageplace.h"
#include "reader/place/readingresume.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace tarvelo;

namespace {

// Pages of a small book, each with its segments' verses: whole verses, a
// page that begins with the close of a verse begun overleaf, one that ends
// with the opening of a verse, one that holds only the middle of a verse,
// and a page without Quran text.
const char *const kBook = R"({"pageCount": 6, "pages": [
 {"page": 1, "kind": "contents", "segments": []},
 {"page": 2, "kind": "text", "surah": 18, "segments": [
   {"k": 1, "text": "a", "refs": [{"surah": 18, "ayah": 22, "part": "whole"}]},
   {"k": 2, "text": "b", "refs": [{"surah": 18, "ayah": 23, "part": "whole"}, {"surah": 18, "ayah": 24, "part": "whole"}]},
   {"k": 3, "text": "c", "refs": [{"surah": 18, "ayah": 26, "part": "whole"}]}]},
 {"page": 3, "kind": "text", "surah": 18, "segments": [
   {"k": 1, "text": "a", "refs": [{"surah": 18, "ayah": 75, "part": "end"}]},
   {"k": 2, "text": "b", "refs": [{"surah": 18, "ayah": 76, "part": "whole"}]}]},
 {"page": 4, "kind": "text", "surah": 18, "segments": [
   {"k": 1, "text": "a", "refs": [{"surah": 18, "ayah": 77, "part": "whole"}]},
   {"k": 2, "text": "b", "refs": [{"surah": 18, "ayah": 78, "part": "start"}]}]},
 {"page": 5, "kind": "text", "surah": 73, "segments": [
   {"k": 1, "text": "a", "refs": [{"surah": 73, "ayah": 20, "part": "middle"}]}]},
 {"page": 6, "kind": "text", "surah": 55, "segments": [
   {"k": 1, "text": "a", "refs": [{"surah": 55, "ayah": 1, "part": "whole"}]}]}
]})";

QList<PageContent> fixtureBook()
{
    QString error;
    const auto pages = ContentPack::parseBook(kBook, &error);
    if (!pages)
        qFatal("fixture book: %s", qPrintable(error));
    return *pages;
}

const QString kStore = QStringLiteral("lumqen_android_free");

QJsonObject storedValues(MemoryStoreBackend &store)
{
    return QJsonDocument::fromJson(store.files.value(kStore)).object();
}

} // namespace

class TestPagePlace : public QObject
{
    Q_OBJECT

private slots:
    void placeOfPage_data();
    void placeOfPage();
    void headerSaysWhereThePageStands_data();
    void headerSaysWhereThePageStands();
    void bookmarkRowSummaries();

    void continueIsOfferedOnlyBeyondTheFirstPage();
    void continueOpensTheStoredPageAfterARestart();
    void theContentsPageKeepsThePlace();
    void pagesBesideTheTextKeepThePlace_data();
    void pagesBesideTheTextKeepThePlace();
    void storedPagesThatCannotBeUsed_data();
    void storedPagesThatCannotBeUsed();
};

void TestPagePlace::placeOfPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("surah");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("range");
    QTest::addColumn<bool>("startsInside");
    QTest::addColumn<bool>("endsInside");

    QTest::newRow("no Quran text") << 1 << 0 << "0:0" << "0:0" << "" << false << false;
    QTest::newRow("whole verses, one segment of two") << 2 << 18 << "18:22" << "18:26" << "18:22\u201326" << false << false;
    QTest::newRow("begins inside a verse") << 3 << 18 << "18:75" << "18:76" << "18:75\u201376" << true << false;
    QTest::newRow("ends inside a verse") << 4 << 18 << "18:77" << "18:78" << "18:77\u201378" << false << true;
    QTest::newRow("the middle of one verse") << 5 << 73 << "73:20" << "73:20" << "73:20" << true << true;
    QTest::newRow("one whole verse") << 6 << 55 << "55:1" << "55:1" << "55:1" << false << false;
}

void TestPagePlace::placeOfPage()
{
    QFETCH(int, page);
    const PagePlace place = placeOf(fixtureBook().at(page - 1));
    QTEST(place.surah, "surah");
    QTEST(place.from.text(), "from");
    QTEST(place.to.text(), "to");
    QTEST(place.range(), "range");
    QTEST(place.startsInsideVerse, "startsInside");
    QTEST(place.endsInsideVerse, "endsInside");
}

void TestPagePlace::headerSaysWhereThePageStands_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("kahf");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("note");
    // The shipped book, its pages found by what they hold: the first page of
    // Al-Kahf, then the first page that ends inside a verse.
    QTest::newRow("first page, English") << "en" << true << "Surah Al-Kahf \u00b7 \u206818:1\u2013%1\u2069" << "";
    QTest::newRow("ends inside, English") << "en" << false << "" << "verse %1 continues";
    QTest::newRow("ends inside, Urdu") << "ur" << false << "" << "\u0622\u06cc\u062a %1 \u062c\u0627\u0631\u06cc";
}

void TestPagePlace::headerSaysWhereThePageStands()
{
    QFETCH(QString, lang);
    QFETCH(bool, kahf);
    QFETCH(QString, title);
    QFETCH(QString, note);

    ShellHarness app(shippedPack());
    app.state().lang = lang;
    app.toReader();
    PageBook &book = *app.book();
    int page = 0;
    for (int n = 2; n <= book.pageCount() && page == 0; ++n) {
        const PagePlace place = placeOf(book.pack().page(n));
        if (kahf ? place.surah == 18 : place.endsInsideVerse)
            page = n;
    }
    QVERIFY(page > 0);
    book.showPage(page);
    const auto *header = qobject_cast<PageHeader *>(book.element(PageHeader::NAME));
    QVERIFY(header);
    QVERIFY(header->shown());
    QCOMPARE(header->lang(), lang);
    const PagePlace &place = header->pagePlace();
    if (kahf) {
        QCOMPARE(header->arabicName(), QStringLiteral("سورة الكهف"));
        QCOMPARE(header->title(), title.arg(place.to.ayah));
    }
    QCOMPARE(header->note(), note.isEmpty() ? note : note.arg(place.to.ayah));

    // Pages without Quran text show no header.
    book.showPage(1);
    QVERIFY(!header->shown());
    QVERIFY(header->title().isEmpty());
}

void TestPagePlace::bookmarkRowSummaries()
{
    ShellHarness app(shippedPack());
    app.toReader();
    const auto *header = qobject_cast<PageHeader *>(app.book()->element(PageHeader::NAME));
    const int kahf = app.book()->pack().pageOfLabel(QStringLiteral("kahf"));
    QVERIFY(header->summary(kahf, QStringLiteral("en")).startsWith(QStringLiteral("Surah Al-Kahf \u00b7 \u206818:1\u2013")));
    QVERIFY(header->summary(kahf, QStringLiteral("hi")).startsWith(QStringLiteral("सूरह अल-कहफ़")));
    QVERIFY(header->summary(1, QStringLiteral("en")).isEmpty());
    QVERIFY(header->summary(0, QStringLiteral("en")).isEmpty());
    QVERIFY(header->summary(app.book()->pageCount() + 1, QStringLiteral("en")).isEmpty());
}

void TestPagePlace::continueIsOfferedOnlyBeyondTheFirstPage()
{
    ShellHarness app(shippedPack());
    app.toStartScreen();
    ReadingResume *resume = app.shell().resume();
    QVERIFY(resume);
    QCOMPARE(resume->continuePage(), 0);
    // Nothing to continue: the button does nothing.
    app.tap(QStringLiteral("btnContinue"));
    QCOMPARE(app.shell().screen(), QStringLiteral("play"));
    QVERIFY(!storedValues(app.store()).contains(SettingsKeys::lastPage));
}

void TestPagePlace::continueOpensTheStoredPageAfterARestart()
{
    auto store = std::make_shared<MemoryStoreBackend>();
    {
        ShellHarness first(shippedPack(), store);
        first.toReader();
        first.book()->showPage(45);
        QCOMPARE(storedValues(*store).value(SettingsKeys::lastPage), QJsonValue(45));
        QCOMPARE(first.shell().resume()->continuePage(), 45);
    }
    ShellHarness second(shippedPack(), store);
    second.toStartScreen();
    QCOMPARE(second.shell().resume()->continuePage(), 45);
    second.tap(QStringLiteral("btnContinue"));
    QCOMPARE(second.shell().screen(), QStringLiteral("main"));
    QCOMPARE(second.book()->page(), 45);
    QCOMPARE(second.shell().navigation().pageText(), QStringLiteral("45"));
    QVERIFY(second.shell().navigation().btnPrevVisible());

    // Start reading still opens the contents page.
    ShellHarness third(shippedPack(), store);
    third.toReader();
    QCOMPARE(third.book()->page(), 1);
}

void TestPagePlace::theContentsPageKeepsThePlace()
{
    ShellHarness app(shippedPack());
    app.toReader();
    app.book()->showPage(7);
    app.tap(QStringLiteral("btnBack")); // to the contents page
    QCOMPARE(app.book()->page(), 1);
    app.tap(QStringLiteral("btnBack")); // to the start screen
    QCOMPARE(app.shell().screen(), QStringLiteral("play"));
    QCOMPARE(app.shell().resume()->continuePage(), 7);
    QCOMPARE(storedValues(app.store()).value(SettingsKeys::lastPage), QJsonValue(7));
}

void TestPagePlace::pagesBesideTheTextKeepThePlace_data()
{
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<int>("offered");
    QTest::newRow("the end page") << QList<int>{28, 126} << 28;
    QTest::newRow("the guide page") << QList<int>{28, 2} << 28;
    QTest::newRow("only the guide") << QList<int>{2} << 0;
    QTest::newRow("back from the end") << QList<int>{126, 125} << 125;
}

void TestPagePlace::pagesBesideTheTextKeepThePlace()
{
    QFETCH(QList<int>, shown);
    auto store = std::make_shared<MemoryStoreBackend>();
    {
        ShellHarness app(shippedPack(), store);
        app.toReader();
        QCOMPARE(app.book()->pack().page(126).kind, QStringLiteral("end"));
        for (int page : shown)
            app.book()->showPage(page);
        QTEST(app.shell().resume()->continuePage(), "offered");
    }
    ShellHarness after(shippedPack(), store);
    after.toStartScreen();
    QTEST(after.shell().resume()->continuePage(), "offered");
}

void TestPagePlace::storedPagesThatCannotBeUsed_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("offered");
    QTest::newRow("a page") << QByteArray("45") << 45;
    QTest::newRow("the first page") << QByteArray("1") << 0;
    QTest::newRow("beyond the book") << QByteArray("127") << 0;
    QTest::newRow("the end page") << QByteArray("126") << 0;
    QTest::newRow("the guide page") << QByteArray("2") << 0;
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("negative") << QByteArray("-3") << 0;
    QTest::newRow("a fraction") << QByteArray("45.5") << 0;
    QTest::newRow("text") << QByteArray("\"45\"") << 0;
    QTest::newRow("null") << QByteArray("null") << 0;
}

void TestPagePlace::storedPagesThatCannotBeUsed()
{
    QFETCH(QByteArray, value);
    auto store = std::make_shared<MemoryStoreBackend>();
    store->files.insert(kStore, "{\"lang\": \"en\", \"lastPage\": " + value + "}");
    ShellHarness app(shippedPack(), store);
    app.toStartScreen();
    QTEST(app.shell().resume()->continuePage(), "offered");
}

QTEST_MAIN(TestPagePlace)
#include "tst_pageplace.moc"
