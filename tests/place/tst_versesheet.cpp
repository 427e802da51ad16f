#include "readertesting.h"

#include "app/appshell.h"
#include "content/contentpack.h"
#include "versesheet/versesheet.h"
#include "reader/pagebook.h"
#include "reader/place/pageplace.h"
#include "reader/touchtool.h"

#include <QTest>

using namespace tarvelo;

namespace {

struct Sheet
{
    explicit Sheet(ShellHarness::Setup setup = shippedPack(), const QString &lang = QStringLiteral("en"))
        : h(setup)
    {
        h.state().lang = lang;
        h.toReader();
        // The first page of Ar-Rahman, whatever its number in the book.
        h.book()->showLabel(QStringLiteral("rahman"));
    }
    VerseSheet &sheet() { return *qobject_cast<VerseSheet *>(h.book()->element(VerseSheet::NAME)); }
    TouchTool &touch() { return *h.shell().touchTool(); }
    // A finger comes down on hotspot k at p, as the window delivers it:
    // the pointer adapter sees it first, then the hotspot.
    void press(int k, QPointF p = {300, 500})
    {
        touch().press(p);
        sheet().pressHotspot(k);
    }

    ShellHarness h;
};

} // namespace

class TestVerseSheet : public QObject
{
    Q_OBJECT

private slots:
    void aPressHeldLongEnoughOpensTheSheet_data();
    void aPressHeldLongEnoughOpensTheSheet();
    void theTapAfterAHoldIsTakenOnce();
    void theSheetShowsTheSegment_data();
    void theSheetShowsTheSegment();
    void aBuildWithoutMeaningsShowsTheArabicAlone();
    void playStartsTheVerseAndLeavingThePageCloses();
    void tajweedSpansAreColoured_data();
    void tajweedSpansAreColoured();
};

void TestVerseSheet::aPressHeldLongEnoughOpensTheSheet_data()
{
    QTest::addColumn<double>("heldMs");
    QTest::addColumn<QPointF>("movedTo");
    QTest::addColumn<bool>("lifted");
    QTest::addColumn<bool>("opens");
    const QPointF still(300, 500);
    QTest::newRow("held the whole time") << 500.0 << still << false << true;
    QTest::newRow("released a moment early") << 480.0 << still << true << false;
    QTest::newRow("moved within the swipe distance") << 500.0 << QPointF(370, 570) << false << true;
    QTest::newRow("moved as far as a swipe") << 500.0 << QPointF(401.5, 500) << false << false;
    QTest::newRow("moved down as far") << 500.0 << QPointF(300, 601) << false << false;
}

void TestVerseSheet::aPressHeldLongEnoughOpensTheSheet()
{
    QFETCH(double, heldMs);
    QFETCH(QPointF, movedTo);
    QFETCH(bool, lifted);
    Sheet s;
    s.press(1);
    s.touch().move(movedTo);
    s.h.advance(heldMs);
    if (lifted)
        s.touch().release(movedTo);
    s.h.advance(500);
    QTEST(s.sheet().isVisible(), "opens");
    // Opening never starts a recitation.
    QCOMPARE(s.h.shell().navigation().pauseVisible(), false);
}

void TestVerseSheet::theTapAfterAHoldIsTakenOnce()
{
    Sheet s;
    s.press(2);
    QVERIFY(!s.sheet().takesTap()); // a quick tap goes to the hotspot
    s.press(2);
    s.h.advance(VerseSheet::kHoldMs);
    QVERIFY(s.sheet().isVisible());
    QVERIFY(s.sheet().takesTap());
    QVERIFY(!s.sheet().takesTap());
    // A hold whose release brought no tap leaves the next tap alone.
    s.sheet().tap(QStringLiteral("btnSheetClose"));
    s.press(2);
    s.h.advance(VerseSheet::kHoldMs);
    s.press(3);
    QVERIFY(!s.sheet().takesTap());
}

void TestVerseSheet::theSheetShowsTheSegment_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("meaningLang");
    QTest::newRow("English") << "en" << "en";
    QTest::newRow("Urdu") << "ur" << "ur";
    // No Hindi translation ships: English comes first.
    QTest::newRow("Hindi") << "hi" << "en";
}

void TestVerseSheet::theSheetShowsTheSegment()
{
    QFETCH(QString, lang);
    Sheet s(shippedPack(), lang);
    const PageContent &page = s.h.book()->content();
    const Segment &first = page.segments.first();
    s.sheet().open(first.k);
    QVERIFY(s.sheet().isVisible());
    QStringList refs;
    for (const VerseRef &ref : first.refs)
        refs << ref.text();
    QCOMPARE(s.sheet().refs(), refs);
    QVERIFY(refs.contains(QStringLiteral("55:1")));
    QTEST(s.sheet().meaningLang(), "meaningLang");
    QVERIFY(s.sheet().hasMeanings());
    QVERIFY(s.sheet().meaning().contains(QStringLiteral("(1)")));
    QVERIFY(s.sheet().transliteration().contains(QStringLiteral("Alrrahmanu")));
    // Whose translation it is, not the file it was taken from.
    QCOMPARE(s.sheet().meaningSource(), s.sheet().meaningLang() == QLatin1String("ur") ? "Maududi" : "Saheeh International");

    s.sheet().tap(QStringLiteral("btnMeaningUr"));
    QCOMPARE(s.sheet().meaningLang(), QStringLiteral("ur"));
    QVERIFY(s.sheet().meaning().contains(QStringLiteral("رحمٰن")));
    s.sheet().tap(QStringLiteral("btnMeaningEn"));
    QVERIFY(s.sheet().meaning().contains(QStringLiteral("The Most Merciful")));

    // One line per rule coloured in the segment, named in the interface language.
    for (const Segment &segment : page.segments) {
        if (segment.tajweed.isEmpty())
            continue;
        s.sheet().open(segment.k);
        const QVariantList rules = s.sheet().rules();
        QVERIFY(!rules.isEmpty());
        const int rule = segment.tajweed.first().rule;
        const auto named = std::find_if(rules.begin(), rules.end(), [rule](const QVariant &r) {
            return r.toMap().value(QStringLiteral("rule")).toInt() == rule;
        });
        QVERIFY(named != rules.end());
        for (const TajweedRule &packRule : s.h.book()->pack().rules())
            if (packRule.rule == rule)
                QCOMPARE(named->toMap().value(QStringLiteral("name")).toString(), packRule.name.value(lang));
        // Its line opens the legend on that rule's description.
        s.sheet().tap(QStringLiteral("btnSheetRule%1").arg(rule));
        QVERIFY(!s.sheet().isVisible());
        auto *legend = qobject_cast<ContentElement *>(s.h.book()->element(QStringLiteral("mcIdgaamWale")));
        QVERIFY(legend->isVisible());
        break;
    }
}

void TestVerseSheet::aBuildWithoutMeaningsShowsTheArabicAlone()
{
    // The fixture pack has no meaning part, as a build without it.
    ShellHarness h;
    h.toReader();
    h.book()->showPage(2);
    auto *sheet = qobject_cast<VerseSheet *>(h.book()->element(VerseSheet::NAME));
    sheet->open(2);
    QVERIFY(sheet->isVisible());
    QVERIFY(!sheet->hasMeanings());
    QVERIFY(sheet->meaning().isEmpty());
    QVERIFY(!sheet->arabicHtml().isEmpty());
    // No sheet for a verse the page does not have, nor on a page without text.
    sheet->tap(QStringLiteral("btnSheetClose"));
    sheet->open(99);
    QVERIFY(!sheet->isVisible());
    h.book()->showPage(1);
    sheet->open(1);
    QVERIFY(!sheet->isVisible());
}

void TestVerseSheet::playStartsTheVerseAndLeavingThePageCloses()
{
    Sheet s;
    s.h.advance(600);
    s.sheet().open(3);
    s.sheet().tap(QStringLiteral("btnSheetPlay"));
    QVERIFY(!s.sheet().isVisible());
    QCOMPARE(s.h.state().FRAME_STR, QStringLiteral("_3"));
    QVERIFY(s.h.shell().navigation().pauseVisible());

    s.sheet().open(2);
    s.h.tap(QStringLiteral("btnNext"));
    QVERIFY(!s.sheet().isVisible());
}

void TestVerseSheet::tajweedSpansAreColoured_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<TajweedSpan>>("spans");
    QTest::addColumn<QString>("html");
    QTest::newRow("no spans") << "abc" << QList<TajweedSpan>{} << "abc";
    QTest::newRow("a span in the middle") << "abcde" << QList<TajweedSpan>{{1, 1, 2}}
                                          << "a<span style=\"color:#111111\">bc</span>de";
    QTest::newRow("two rules side by side") << "abcd" << QList<TajweedSpan>{{1, 0, 1}, {2, 2, 3}}
                                            << "<span style=\"color:#111111\">ab</span><span style=\"color:#222222\">cd</span>";
    QTest::newRow("a rule without a colour") << "abc" << QList<TajweedSpan>{{3, 0, 2}} << "abc";
    QTest::newRow("spans past the end are left out") << "ab" << QList<TajweedSpan>{{1, 1, 5}, {1, -1, 0}} << "ab";
    QTest::newRow("markup is escaped") << "a<b" << QList<TajweedSpan>{} << "a&lt;b";
    QTest::newRow("code points, not units") << QStringLiteral("\U0001D400b") << QList<TajweedSpan>{{1, 1, 1}}
                                            << QStringLiteral("\U0001D400<span style=\"color:#111111\">b</span>");
}

void TestVerseSheet::tajweedSpansAreColoured()
{
    QFETCH(QString, text);
    QFETCH(QList<TajweedSpan>, spans);
    Segment segment;
    segment.text = text;
    segment.tajweed = spans;
    QTEST(tajweedHtml(segment, {{1, QStringLiteral("#111111")}, {2, QStringLiteral("#222222")}}), "html");
}

QTEST_MAIN(TestVerseSheet)
#include "tst_versesheet.moc"
