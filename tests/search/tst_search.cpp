#include "readertesting.h"

#include "content/contentpack.h"
#include "search/searchfold.h"
#include "search/searchindex.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace tarvelo;

namespace {

const QString kContent = QStringLiteral(TARVELO_TEST_DATA_DIR "/../../content");

// The names the app gives the search, as its captions and headings say them.
QList<ChapterNames> chapterNames()
{
    return {
        {18, {QStringLiteral("سورة الكهف"), QStringLiteral("kahf"), QStringLiteral("Surah Al-Kahf"),
              QStringLiteral("सूरह अल-कहफ़"), QStringLiteral("سورۃ الکہف")}},
        {36, {QStringLiteral("سورة يس"), QStringLiteral("yaseen"), QStringLiteral("Surah Ya-Sin"),
              QStringLiteral("सूरह यासीन"), QStringLiteral("سورۃ یٰسین")}},
        {55, {QStringLiteral("سورة الرحمن"), QStringLiteral("rahman"), QStringLiteral("Surah Ar-Rahman"),
              QStringLiteral("सूरह अर-रहमान"), QStringLiteral("سورۃ الرحمٰن")}},
        {67, {QStringLiteral("سورة الملك"), QStringLiteral("mulk"), QStringLiteral("Surah Al-Mulk"),
              QStringLiteral("सूरह अल-मुल्क"), QStringLiteral("سورۃ الملک")}},
    };
}

const SearchIndex &shippedIndex()
{
    static const SearchIndex index = [] {
        static ContentPack pack;
        if (!pack.load(kContent))
            qFatal("the shipped pack does not load");
        return SearchIndex(pack, kContent, chapterNames());
    }();
    return index;
}

QStringList refsOf(const QList<SearchHit> &hits)
{
    QStringList refs;
    for (const SearchHit &hit : hits)
        refs << hit.verse->ref();
    return refs;
}

} // namespace

class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void aRememberedVerseIsFoundANearMissNot_data();
    void aRememberedVerseIsFoundANearMissNot();
    void referencesNameVersesInOrder_data();
    void referencesNameVersesInOrder();
    void everyVerseOfTheBookIsIndexedWhole();
    void theMatchingWordsAreMarked();
    void closerMatchesComeFirst();
    void particlesComeOffTheFrontOnly_data();
    void particlesComeOffTheFrontOnly();
};

void TestSearch::aRememberedVerseIsFoundANearMissNot_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("verse");
    QTest::addColumn<bool>("found");
    bool found = true;
    const auto row = [&found](const char *name, const char *query, const char *verse) {
        QTest::newRow(name) << QString::fromUtf8(query) << QString::fromUtf8(verse) << found;
    };
    // Arabic as the book writes it, and as readers type it.
    row("with every mark", "ٱلرَّحۡمَٰنُ", "55:1");
    row("without marks", "علم القران", "55:2");
    row("with a madda over the alif", "القرآن", "55:2");
    row("alif with hamza above", "أنزل على عبده", "18:1");
    row("alif with hamza below", "إنا جعلنا", "18:7");
    row("plain alif for hamza", "انا جعلنا ما على الارض", "18:7");
    row("alif wasla typed as alif", "الذي انزل", "18:1");
    row("hamza on waw", "المؤمنين", "18:2");
    row("waw without the hamza", "المومنين", "18:2");
    row("seated hamza for the seatless one", "يسألونك", "18:83");
    row("hamza on yaa", "لآبائهم", "18:5");
    row("yaa for alif maqsura", "علي كل شيء قدير", "67:1");
    row("alif maqsura for yaa", "الذى بيده الملك", "67:1");
    row("haa for taa marbuta", "زينه لها", "18:7");
    row("tatweel typed", "الصـــالحات", "18:2");
    row("full alif for the dagger alif", "الكتاب", "18:1");
    row("waw in front", "يبشر", "18:2");
    row("faa in front", "لعلك باخع", "18:6");
    row("baa in front", "بيده", "67:1");
    row("baa in front, typed bare", "يده", "67:1");
    row("the article in front", "ملك", "67:1");
    row("waw and the article", "وقعت الواقعة", "56:1");
    row("Urdu keyboard letters", "کل شیء", "67:1");
    // Transliteration, with or without its diacritics.
    row("transliteration", "alhamdu lillahi", "18:1");
    row("transliteration with macrons and dots", "Alḥamdu lillāhi", "18:1");
    row("transliteration in capitals", "TABARAKA ALLATHEE", "67:1");
    // The meanings.
    row("English", "in whose hand is dominion", "67:1");
    row("English in capitals", "THE MOST MERCIFUL", "55:1");
    row("English without the apostrophe", "taught the quran", "55:2");
    row("English, a word begun", "adornm", "18:7");
    row("Urdu", "ذوالقرنین", "18:83");
    row("Urdu without its marks", "رحمن نے", "55:1");

    // Near misses: a word like the verse's that is not one of its words.
    found = false;
    row("another name of God", "الرحيم", "55:1");
    row("a word the verse lacks", "علم الغيب", "55:2");
    row("a longer form of a word", "يسألك", "18:83");
    row("another pronoun after the word", "زينتها", "18:7");
    row("another letter in the middle", "المنافقين", "18:2");
    row("a word inside another is no word start", "شد", "67:1");
    row("transliteration, another vowel", "alhamdi", "18:1");
    row("English, a different word", "mercy", "55:1");
    row("English, one word right and one not", "most patient", "55:1");
    row("Urdu, another word", "رحیم", "55:1");
}

void TestSearch::aRememberedVerseIsFoundANearMissNot()
{
    QFETCH(QString, query);
    QFETCH(QString, verse);
    QFETCH(bool, found);
    const QStringList refs = refsOf(shippedIndex().find(query));
    QVERIFY2(refs.contains(verse) == found, qPrintable(query + QStringLiteral(" found ") + refs.mid(0, 8).join(u' ')));
}

void TestSearch::referencesNameVersesInOrder_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<int>("named");

    const auto verses = [](int surah, int from, int to) {
        QStringList refs;
        for (int a = from; a <= to; ++a)
            refs << QStringLiteral("%1:%2").arg(surah).arg(a);
        return refs;
    };
    QTest::newRow("a chapter number") << "18" << verses(18, 1, 3) << 110;
    QTest::newRow("chapter and verse") << "18:10" << verses(18, 10, 10) << 1;
    QTest::newRow("a run of verses") << "18:10-20" << verses(18, 10, 20) << 11;
    QTest::newRow("a run with spaces and a dash") << "18 : 10 – 12" << verses(18, 10, 12) << 3;
    QTest::newRow("a run past the chapter's end") << "18:108-200" << verses(18, 108, 110) << 3;
    QTest::newRow("an English name and verse") << "Kahf 10" << verses(18, 10, 10) << 1;
    QTest::newRow("the name with its article") << "al-kahf 10" << verses(18, 10, 10) << 1;
    QTest::newRow("Surah and the name") << "surah al kahf" << verses(18, 1, 2) << 110;
    QTest::newRow("the name begun") << "Kah" << verses(18, 1, 2) << 110;
    QTest::newRow("the book's label") << "Yaseen 1" << verses(36, 1, 1) << 1;
    QTest::newRow("Hindi name and verse") << "कहफ़ 10" << verses(18, 10, 10) << 1;
    QTest::newRow("Hindi name without the nukta") << "अल-कहफ 10" << verses(18, 10, 10) << 1;
    QTest::newRow("Urdu name, Urdu digits") << "الکہف ۱۰" << verses(18, 10, 10) << 1;
    QTest::newRow("Arabic name, Arabic digits") << "سورة الكهف ١٠" << verses(18, 10, 10) << 1;
    QTest::newRow("Arabic name without the article") << "كهف ١٠" << verses(18, 10, 10) << 1;
    QTest::newRow("a two-letter Arabic name") << "يس 1" << verses(36, 1, 1) << 1;
    QTest::newRow("Devanagari digits") << "१८:१०" << verses(18, 10, 10) << 1;
    QTest::newRow("a chapter not in the book") << "2:255" << QStringList() << 0;
    QTest::newRow("a verse past the chapter's end") << "18:200" << QStringList() << 0;
    QTest::newRow("a run backwards") << "18:20-10" << QStringList() << 0;
    QTest::newRow("a name of no chapter") << "Baqarah 255" << QStringList() << 0;
}

void TestSearch::referencesNameVersesInOrder()
{
    QFETCH(QString, query);
    QFETCH(QStringList, first);
    QFETCH(int, named);
    const QList<SearchHit> hits = shippedIndex().find(query);
    const QStringList found = refsOf(hits);
    QCOMPARE(found.mid(0, first.size()), first);
    // The named verses come before any verse found by its words.
    const qsizetype byReference = std::count_if(hits.begin(), hits.end(), [](const SearchHit &h) { return h.score == 0; });
    QCOMPARE(byReference, qsizetype(named));
}

void TestSearch::everyVerseOfTheBookIsIndexedWhole()
{
    // The verses come from the book's segments, some holding two or three
    // verses and some a part of one: put back together, each is the
    // chapter's text word for word, with its meanings.
    const SearchIndex &index = shippedIndex();
    int count = 0;
    for (const int surah : {18, 32, 36, 44, 55, 56, 67, 72, 73, 78}) {
        QFile file(kContent + QStringLiteral("/text/surah-%1.json").arg(surah, 3, 10, QLatin1Char('0')));
        QVERIFY(file.open(QIODevice::ReadOnly));
        for (const QJsonValue v : QJsonDocument::fromJson(file.readAll())["verses"].toArray()) {
            const int ayah = v["ayah"].toInt();
            const SearchVerse *verse = index.verse(surah, ayah);
            QVERIFY2(verse, qPrintable(QStringLiteral("%1:%2").arg(surah).arg(ayah)));
            QCOMPARE(verse->texts[int(VerseText::Arabic)].simplified(), v["text"].toString().simplified());
            QVERIFY(!verse->texts[int(VerseText::English)].isEmpty());
            QVERIFY(verse->page >= 3 && verse->segment >= 1);
            ++count;
        }
    }
    QCOMPARE(index.verses().size(), count);
}

void TestSearch::theMatchingWordsAreMarked()
{
    const QList<SearchHit> hits = shippedIndex().find(QStringLiteral("بيده الملك"));
    const auto hit = std::find_if(hits.begin(), hits.end(), [](const SearchHit &h) { return h.verse->ref() == QLatin1String("67:1"); });
    QVERIFY(hit != hits.end());
    QCOMPARE(hit->text, VerseText::Arabic);
    const QString &text = hit->verse->texts[int(VerseText::Arabic)];
    QStringList marked;
    for (const auto &[start, end] : hit->marks)
        marked << text.mid(start, end - start);
    // Whole words with their marks, as the book writes them.
    QCOMPARE(marked, (QStringList{QStringLiteral("بِيَدِهِ"), QStringLiteral("ٱلۡمُلۡكُ")}));
}

void TestSearch::closerMatchesComeFirst()
{
    // The words in their order and whole come before the same words apart
    // or only begun.
    const QStringList found = refsOf(shippedIndex().find(QStringLiteral("the most merciful")));
    QVERIFY(found.size() > 1);
    QCOMPARE(found.first(), QStringLiteral("55:1"));
    // Two letters are enough; one finds nothing.
    QVERIFY(!shippedIndex().find(QStringLiteral("ka")).isEmpty());
    QVERIFY(shippedIndex().find(QStringLiteral("k")).isEmpty());
    QVERIFY(shippedIndex().find(QStringLiteral("  ")).isEmpty());
}

void TestSearch::particlesComeOffTheFrontOnly_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("forms");
    const auto f = [](const char *word) { return foldForSearch(QString::fromUtf8(word)); };
    QTest::newRow("waw and the article") << f("وَٱلۡقَمَرُ") << QStringList{f("لقمر"), f("قمر")};
    QTest::newRow("faa and lam") << f("فَلَعَلَّكَ") << QStringList{f("لعلك"), f("علك")};
    QTest::newRow("baa") << f("بِحُسۡبَانٖ") << QStringList{f("حسبان")};
    QTest::newRow("kaf and the article") << f("كَٱلۡفَخَّارِ") << QStringList{f("لفخار"), f("فخار")};
    QTest::newRow("lam of the article twice") << f("لِلَّهِ") << QStringList{f("له")};
    QTest::newRow("two letters stay") << f("بِهِ") << QStringList();
    QTest::newRow("no particle") << f("عِلۡمٖ") << QStringList();
}

void TestSearch::particlesComeOffTheFrontOnly()
{
    QFETCH(QString, word);
    QFETCH(QStringList, forms);
    QCOMPARE(withoutParticles(word), forms);
}

QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
