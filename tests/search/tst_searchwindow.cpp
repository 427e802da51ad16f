#include "readertesting.h"

#include "app/appshell.h"
#include "reader/pagebook.h"
#include "reader/readernavigation.h"
#include "search/searchwindow.h"

#include <QTest>

using namespace tarvelo;

namespace {

struct Search
{
    explicit Search(const QString &lang = QStringLiteral("en"))
        : h(shippedPack())
    {
        h.state().lang = lang;
        h.toReader();
    }
    SearchWindow &window() { return *qobject_cast<SearchWindow *>(h.book()->element(SearchWindow::NAME)); }
    void open()
    {
        if (!window().isVisible())
            window().tap(QStringLiteral("btnSearch"));
    }

    ShellHarness h;
};

} // namespace

class TestSearchWindow : public QObject
{
    Q_OBJECT

private slots:
    void theControlWaitsForTheReadersWiring();
    void aSearchBeforeTheReaderSettlesMakesTheIndex();
    void rowsFollowTheQuery();
    void aRowOpensItsVerseHighlightedForAMoment_data();
    void aRowOpensItsVerseHighlightedForAMoment();
    void rowsSpeakTheInterfaceLanguage_data();
    void rowsSpeakTheInterfaceLanguage();
    void aPageTurnClosesTheWindow();
    void theCaretRestsOnceTheReaderStopsTyping();
    void markedTextShowsTheMatchAndEscapes();
};

void TestSearchWindow::theControlWaitsForTheReadersWiring()
{
    ShellHarness h(shippedPack());
    h.toStartScreen();
    h.tap(QStringLiteral("btnPlay"));
    auto *window = qobject_cast<SearchWindow *>(h.book()->element(SearchWindow::NAME));
    h.advance(300);
    QVERIFY(!window->tap(QStringLiteral("btnSearch")));
    QVERIFY(!window->isVisible());
    h.advance(300);
    QVERIFY(window->tap(QStringLiteral("btnSearch")));
    QVERIFY(window->isVisible());
    // The control closes the window again; so does its close button.
    window->tap(QStringLiteral("btnSearch"));
    QVERIFY(!window->isVisible());
    window->tap(QStringLiteral("btnSearch"));
    window->tap(QStringLiteral("btnCloseSearch"));
    QVERIFY(!window->isVisible());
}

void TestSearchWindow::aSearchBeforeTheReaderSettlesMakesTheIndex()
{
    // The index is made once the reader settles; a search that comes first
    // (a key opens the window at once) has it made and waits for it.
    ShellHarness h(shippedPack());
    h.toStartScreen();
    h.tap(QStringLiteral("btnPlay"));
    auto *window = qobject_cast<SearchWindow *>(h.book()->element(SearchWindow::NAME));
    window->setQuery(QStringLiteral("18:10"));
    QCOMPARE(window->resultCount(), 1);
    QCOMPARE(window->hits().first().verse->ref(), QStringLiteral("18:10"));
}

void TestSearchWindow::rowsFollowTheQuery()
{
    Search s;
    s.open();
    s.window().setQuery(QStringLiteral("18:10-12"));
    QCOMPARE(s.window().rows().size(), 3);
    const QVariantMap first = s.window().rows().first().toMap();
    QCOMPARE(first[QStringLiteral("name")].toString(), QStringLiteral("btnResult1"));
    QCOMPARE(first[QStringLiteral("ref")].toString(), QStringLiteral("18:10"));
    QCOMPARE(s.window().rows().last().toMap()[QStringLiteral("name")].toString(), QStringLiteral("btnResult3"));
    s.window().setQuery(QString());
    QVERIFY(s.window().rows().isEmpty());
    // A row past the last opens nothing.
    s.window().setQuery(QStringLiteral("18:10"));
    QVERIFY(!s.window().tap(QStringLiteral("btnResult2")));
    QVERIFY(s.window().isVisible());
}

void TestSearchWindow::aRowOpensItsVerseHighlightedForAMoment_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("ref");
    // How many segments of the page hold part of the verse.
    QTest::addColumn<int>("parts");
    // A verse of its own, a verse joined with its neighbour in one segment,
    // and a verse that a page break cuts.
    QTest::newRow("a verse alone") << "67:1" << "67:1" << 1;
    QTest::newRow("a verse sharing its segment") << "55:2" << "55:2" << 1;
    QTest::newRow("a verse by its words") << "in whose hand is dominion" << "67:1" << 1;
    QTest::newRow("a long verse") << "18:77" << "18:77" << 1;
    // Verses recited in two segments; the second also runs on over the next
    // two pages, whose segments stay out of the highlight.
    QTest::newRow("a verse over two segments") << "67:5" << "67:5" << 2;
    QTest::newRow("a verse over segments and pages") << "73:20" << "73:20" << 2;
}

void TestSearchWindow::aRowOpensItsVerseHighlightedForAMoment()
{
    QFETCH(QString, query);
    QFETCH(QString, ref);
    QFETCH(int, parts);
    Search s;
    s.open();
    s.window().setQuery(query);
    const SearchVerse &verse = *s.window().hits().first().verse;
    QCOMPARE(verse.ref(), ref);
    QVERIFY(s.window().tap(QStringLiteral("btnResult1")));
    QVERIFY(!s.window().isVisible());
    PageBook &book = *s.h.book();
    QCOMPARE(book.page(), verse.page);
    QCOMPARE(s.h.shell().navigation().pageText(), ReaderNavigation::getPageNumber(verse.page));
    // The verse's segment is on that page, and it is the one highlighted.
    const auto &segments = book.content().segments;
    const auto segment = std::find_if(segments.begin(), segments.end(), [&](const Segment &x) { return x.k == verse.segment; });
    QVERIFY(segment != segments.end());
    QVERIFY(std::any_of(segment->refs.begin(), segment->refs.end(),
                        [&](const VerseRef &r) { return r.text() == ref; }));
    QCOMPARE(book.highlightedSegment(), verse.segment);
    // Every segment of the page that holds part of the verse is in it.
    const int through = verse.segment + parts - 1;
    QCOMPARE(book.highlightedThrough(), through);
    QVariantList rects;
    for (int k = verse.segment; k <= through; ++k)
        rects += book.segmentRects(k);
    QCOMPARE(book.highlightRects(), rects);
    s.h.advance(SearchWindow::kHighlightMs - 100);
    QCOMPARE(book.highlightedSegment(), verse.segment);
    QCOMPARE(book.highlightedThrough(), through);
    s.h.advance(200);
    QCOMPARE(book.highlightedSegment(), 0);
    QCOMPARE(book.highlightRects(), QVariantList());
}

void TestSearchWindow::rowsSpeakTheInterfaceLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("title");
    QTest::newRow("en") << "en" << "Surah Al-Kahf";
    QTest::newRow("hi") << "hi" << "सूरह अल-कहफ़";
    QTest::newRow("ur") << "ur" << "سورۃ الکہف";
}

void TestSearchWindow::rowsSpeakTheInterfaceLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QString, title);
    Search s(lang);
    s.open();
    s.window().setQuery(QStringLiteral("Kahf 10"));
    QCOMPARE(s.window().lang(), lang);
    const QVariantMap row = s.window().rows().first().toMap();
    QVERIFY2(row[QStringLiteral("title")].toString().contains(title), qPrintable(row[QStringLiteral("title")].toString()));
    QVERIFY(row[QStringLiteral("spoken")].toString().startsWith(title));
    // A reference shows the verse itself, in the Quran's font.
    QCOMPARE(row[QStringLiteral("textLang")].toString(), QStringLiteral("ar"));
    QCOMPARE(row[QStringLiteral("family")].toString(), QStringLiteral("Amiri Quran"));
}

void TestSearchWindow::aPageTurnClosesTheWindow()
{
    Search s;
    s.open();
    s.window().setQuery(QStringLiteral("mercy"));
    s.h.shell().tap(QStringLiteral("btnNext"));
    QVERIFY(!s.window().isVisible());
    // It opens again on what was last searched.
    s.open();
    QCOMPARE(s.window().query(), QStringLiteral("mercy"));
    QVERIFY(!s.window().rows().isEmpty());
}

void TestSearchWindow::theCaretRestsOnceTheReaderStopsTyping()
{
    // The caret blinks while the window is new and after each key, then
    // stays drawn: a window left open changes nothing on screen.
    Search s;
    int changes = 0;
    connect(&s.window(), &SearchWindow::caretShownChanged, this, [&changes] { ++changes; });
    const auto changesOver = [&](int ms) {
        changes = 0;
        s.h.advance(ms);
        return changes;
    };
    s.open();
    QVERIFY(changesOver(2000) >= 3);
    s.h.advance(CaretBlink::kBlinkForMs);
    QVERIFY(s.window().caretShown());
    QCOMPARE(changesOver(5000), 0);
    s.window().setQuery(QStringLiteral("mer"));
    QVERIFY(s.window().caretShown());
    QVERIFY(changesOver(2000) >= 3);
    s.window().setQuery(QStringLiteral("mercy"));
    s.h.advance(CaretBlink::kBlinkForMs - 1000);
    QVERIFY(changesOver(900) >= 1);
    s.h.advance(1000);
    QCOMPARE(changesOver(5000), 0);
    QVERIFY(s.window().caretShown());
    // Closed mid-blink, it is drawn when the window opens again.
    s.window().setQuery(QStringLiteral("merc"));
    s.h.advance(CaretBlink::kHalfPeriodMs);
    QVERIFY(!s.window().caretShown());
    s.window().tap(QStringLiteral("btnCloseSearch"));
    QVERIFY(s.window().caretShown());
    QCOMPARE(changesOver(5000), 0);
}

void TestSearchWindow::markedTextShowsTheMatchAndEscapes()
{
    const QString text = QStringLiteral("one two <three> four five six seven eight nine ten");
    const qsizetype at = text.indexOf(QStringLiteral("<three>"));
    const QString html = markedText(text, {{at, at + 7}}, 4);
    // A few words before the mark, the rest cut with an ellipsis.
    QCOMPARE(html, QStringLiteral("\u2026 two <span style=\"color:#b5451b; font-weight:bold\">&lt;three&gt;</span> four five \u2026"));
    QCOMPARE(markedText(QStringLiteral("a b"), {}, 4), QStringLiteral("a b"));
}

QTEST_MAIN(TestSearchWindow)
#include "tst_searchwindow.moc"
