// The binary book (pack/book.bin) as the app reads it: the same pages as the
// JSON it is written from, its texts in place in the resources, and a damaged
// or foreign file refused with why, never read past its end.
#include "content/binarybook.h"
#include "content/contentpack.h"

#include <QFile>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace tarvelo;

namespace {

// Finds a field by table, record and word, through the table starts kept in the file's own header,
// and overwrites it to make a damaged copy. The refusal rows go through a temporary folder and
// ContentPack::load, while the word by word sweep hands bytes in memory straight to
// BinaryBook::read. The comparison with the JSON goes through firstDifference, which turns a
// mismatch into a readable message. The tests share no changing state: each reads the shipped file
// anew and damages only a copy of it.
const QString kContent = QStringLiteral(TARVELO_TEST_DATA "/../../content");

// The header's tables, in their order, and the words of one record of each.
enum Table { Header = -1, Pages, Elements, Segments, Refs, Spans, Text };
// Indexed by Table from Pages, 0, to Spans, 4. Text has no entry, as the pool holds characters and
// not records, so positionOf must not be asked for a place in it.
constexpr int kWords[] = {14, 2, 7, 3, 3};

QByteArray shippedBook()
{
    QFile file(kContent + QStringLiteral("/pack/book.bin"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The caller keeps at + 4 within the bytes. The read goes through a bare address, so the word
// needs no alignment and comes out the same on a host of either byte order.
quint32 wordAt(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Where word w of record i of a table lies; the header's words count from 0.
qsizetype positionOf(const QByteArray &bytes, int table, quint32 record, int word)
{
    if (table == Header)
        return 4 * word;
    // Word 4 + 2 * table of the header holds where that table starts. Word 4 of segment 0 is found
    // by reading the start at byte 16 + 8 * 2 = 32 and adding (0 * 7 + 4) * 4 = 16. The start
    // comes from the bytes themselves, so the header must still be whole here.
    return wordAt(bytes, 16 + 8 * table) + (qsizetype(record) * kWords[table] + word) * 4;
}

QString describe(const VerseRef &ref)
{
    return QStringLiteral("%1:%2/%3").arg(ref.surah).arg(ref.ayah).arg(int(ref.part));
}

// Every field the app reads, page by page; empty when the books agree.
QString firstDifference(const QList<PageContent> &got, const QList<PageContent> &want)
{
    if (got.size() != want.size())
        return QStringLiteral("%1 pages, not %2").arg(got.size()).arg(want.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        const PageContent &a = got[i];
        const PageContent &b = want[i];
        // Names the page by its place in the list and not by its page field, since that field may
        // be the one that differs.
        const auto differ = [&](const char *field) { return QStringLiteral("page %1: %2").arg(i + 1).arg(QLatin1String(field)); };
        if (a.page != b.page || a.kind != b.kind || a.label != b.label || a.surah != b.surah)
            return differ("number, kind, label or chapter");
        if (a.heading != b.heading || a.bismillah != b.bismillah || a.variant != b.variant || a.elements != b.elements)
            return differ("heading, bismillah, variant or elements");
        // Presence is compared first, so once a has a track b has one too and both can be
        // dereferenced.
        if (a.track.has_value() != b.track.has_value()
            || (a.track && (a.track->group != b.track->group || a.track->number != b.track->number)))
            return differ("track");
        if (a.segments.size() != b.segments.size())
            return differ("segment count");
        for (qsizetype s = 0; s < a.segments.size(); ++s) {
            const Segment &x = a.segments[s];
            const Segment &y = b.segments[s];
            if (x.k != y.k || x.text != y.text)
                return differ("segment k or text");
            QStringList xRefs, yRefs, xSpans, ySpans;
            for (const VerseRef &ref : x.refs)
                xRefs << describe(ref);
            for (const VerseRef &ref : y.refs)
                yRefs << describe(ref);
            for (const TajweedSpan &span : x.tajweed)
                xSpans << QStringLiteral("%1 %2 %3").arg(span.rule).arg(span.first).arg(span.last);
            for (const TajweedSpan &span : y.tajweed)
                ySpans << QStringLiteral("%1 %2 %3").arg(span.rule).arg(span.first).arg(span.last);
            if (xRefs != yRefs || xSpans != ySpans)
                return differ("verse references or tajweed spans");
        }
    }
    return {};
}

} // namespace

// Qt Test runs each private slot as a test, except that one ending in _data fills the rows for the
// slot it is named after. The two names of a pair must change together.
class TestBinaryBook : public QObject
{
    Q_OBJECT

private slots:
    void readsWhatTheJsonHolds_data();
    void readsWhatTheJsonHolds();
    void damagedBooksAreRefused_data();
    void damagedBooksAreRefused();
    void anyWordDamagedIsReadWithinTheFile();
};

void TestBinaryBook::readsWhatTheJsonHolds_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("the app's resources") << QStringLiteral(":/content") << true;
    QTest::newRow("a pack folder") << kContent << false;
}

void TestBinaryBook::readsWhatTheJsonHolds()
{
    QFETCH(QString, root);
    QFETCH(bool, inPlace);
    QFile json(kContent + QStringLiteral("/pack/book.json"));
    QVERIFY(json.open(QIODevice::ReadOnly));
    QString error;
    const auto want = ContentPack::parseBook(json.readAll(), &error);
    QVERIFY2(want, qPrintable(error));

    ContentPack pack;
    QVERIFY2(pack.load(root), qPrintable(pack.error()));
    QList<PageContent> got;
    for (int page = 1; page <= pack.pageCount(); ++page)
        got << pack.page(page);
    QCOMPARE(firstDifference(got, *want), QString());

    // In the resources the texts are the resource's own bytes, not copies.
    const QResource resource(QStringLiteral(":/content/pack/book.bin"));
    QVERIFY(resource.isValid());
    // For a compressed resource data() gives the compressed bytes, in which no text could lie in
    // place.
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
    const auto begin = reinterpret_cast<const char *>(resource.data());
    int inside = 0, texts = 0;
    for (const PageContent &page : got)
        for (const Segment &segment : page.segments) {
            const auto at = reinterpret_cast<const char *>(segment.text.constData());
            inside += at >= begin && at < begin + resource.size();
            ++texts;
        }
    // Keeps the next check from passing on nothing: a pack folder expects 0 texts inside, which a
    // book without texts would meet too.
    QVERIFY(texts > 600);
    QCOMPARE(inside, inPlace ? texts : 0);
}

void TestBinaryBook::damagedBooksAreRefused_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("word");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<int>("keep"); // bytes kept of the file, or -1 for all
    QTest::addColumn<QString>("says");

    // Writes the header's first word back unchanged, so the cut is the only damage.
    const auto cut = [](const char *name, int keep, const char *says) {
        QTest::newRow(name) << int(Header) << 0 << 0 << wordAt(shippedBook(), 0) << keep << QString::fromUtf8(says);
    };
    cut("empty", 0, "book (pack/book.bin) is not a binary book");
    cut("cut inside the header", 40, "book (pack/book.bin) is not a binary book");
    cut("cut short of its end", int(shippedBook().size()) - 2, "bytes long, its header says");

    // Records count from 0, so the rows about page 3 name record 2 of Pages. One word is replaced
    // and its neighbours stay: elements starting at 0xfffffff0 keep their count, which is the 5 in
    // the message.
    const auto set = [](const char *name, int table, int record, int word, quint32 value, const char *says) {
        QTest::newRow(name) << table << record << word << value << -1 << QString::fromUtf8(says);
    };
    set("the JSON's first bytes", Header, 0, 0, qToLittleEndian<quint32>(0x2020207b), "is not a binary book");
    set("another version", Header, 0, 1, 2, "is of version 2 (this app reads 1)");
    set("no pages", Header, 0, 3, 0, "has 0 pages");
    set("more pages than a book has", Header, 0, 3, 2001, "has 2001 pages");
    set("pages past the end", Header, 0, 3, 0x7fffffff, "has its pages outside the file");
    set("segments past the end", Header, 0, 7, 0xffffffff, "has its segments outside the file");
    set("a text pool whose offset wraps", Header, 0, 14, 0xfffffffc, "has its text pool outside the file");
    set("elements off the word grid", Header, 0, 6, wordAt(shippedBook(), 24) + 2, "has its elements outside the file");
    set("spans inside the header", Header, 0, 12, 8, "has its tajweed spans outside the file");
    // Page 3 opens the first chapter: a label, a track, segments.
    set("a page's segments past the table", Pages, 2, 13, 0xffffffff, "page 3: 4294967295 past the end of its segments");
    set("a page's elements starting past the table", Pages, 2, 10, 0xfffffff0, "page 3: 5 past the end of its elements");
    set("a label past the text pool", Pages, 2, 2, 0xfffffff0, "page 3: a text past the end of the text pool");
    set("a track group longer than the pool", Pages, 2, 7, 0xffffffff, "page 3: a text past the end of the text pool");
    set("a verse text longer than the pool", Segments, 0, 2, 0xffffffff, "page 3: a text past the end of the text pool");
    set("verse references past the table", Segments, 0, 4, 0xffffffff, "page 3: 4294967295 past the end of its verse references");
    set("tajweed spans past the table", Segments, 0, 6, 0x80000000, "page 3: 2147483648 past the end of its tajweed spans");
    set("a verse part numbered 9", Refs, 0, 2, 9, "page 3: a verse part numbered 9");
    // Well formed, but more text than a page is laid out with.
    set("a verse of 5000 characters", Segments, 0, 2, 5000, "book page 3: segment 1 text of 5000 characters (at most 4000)");
    set("a label of 300 characters", Pages, 2, 3, 300, "book page 3: label of 300 characters (at most 200)");
}

void TestBinaryBook::damagedBooksAreRefused()
{
    // The pack is refused at load, naming what is wrong; nothing is read
    // outside the file (the sanitize build would stop at it).
    QFETCH(int, table);
    QFETCH(int, record);
    QFETCH(int, word);
    QFETCH(quint32, value);
    QFETCH(int, keep);
    QFETCH(QString, says);
    QByteArray bytes = shippedBook();
    QVERIFY(bytes.size() > 100000);
    // Comes before the cut, because positionOf reads the table starts from the header and the word
    // must still lie within the array.
    qToLittleEndian(value, bytes.data() + positionOf(bytes, table, record, word));
    if (keep >= 0)
        bytes.truncate(keep);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("pack")));
    QFile file(dir.filePath(QStringLiteral("pack/book.bin")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Writes out what is still buffered, or load could find a shorter file than the row describes.
    file.close();
    ContentPack pack;
    QVERIFY(!pack.load(dir.path()));
    QVERIFY2(pack.error().contains(says), qPrintable(pack.error()));
}

void TestBinaryBook::anyWordDamagedIsReadWithinTheFile()
{
    // Each word of the header and of the records, in turn, at the largest
    // value and at one past the word's own: the book is read or refused with
    // why, and every page read keeps to the file's bytes.
    const QByteArray shipped = shippedBook();
    // The start of the text pool ends the sweep: the words before it are damaged in turn, the
    // characters from there on are left as they are.
    const qsizetype records = wordAt(shipped, 16 + 8 * Text);
    QVERIFY(records > 64 && records < shipped.size());
    int refused = 0;
    for (qsizetype at = 0; at < records; at += 4) {
        // The second value probes limits that are off by one: a count of 5 becomes 6. A word
        // already at 0xffffffff would wrap to 0.
        for (const quint32 value : {0xffffffffu, wordAt(shipped, at) + 1}) {
            // A fresh copy for each value keeps the damages from adding up, and data() detaches
            // it, so shipped stays whole. Texts read in place point into these bytes, which must
            // therefore outlive the pages and stay unchanged after the read.
            QByteArray bytes = shipped;
            qToLittleEndian(value, bytes.data() + at);
            QString error;
            const auto pages = BinaryBook::read(bytes, BinaryBook::Strings::InPlace, &error);
            if (!pages) {
                QVERIFY2(!error.isEmpty(), qPrintable(QStringLiteral("word at %1").arg(at)));
                ++refused;
                continue;
            }
            for (const PageContent &page : *pages)
                for (const Segment &segment : page.segments) {
                    const char *text = reinterpret_cast<const char *>(segment.text.constData());
                    // An empty text has no characters to read, so its address does not matter.
                    // Sizes count UTF-16 units of two bytes: a text of 10 units takes 20 bytes and
                    // may end exactly where the file does.
                    QVERIFY(segment.text.isEmpty()
                            || (text >= bytes.constData() && text + 2 * segment.text.size() <= bytes.constData() + bytes.size()));
                }
        }
    }
    // A changed word can still make a well formed book, so no exact count is asked for; the bound
    // shows that refusals do happen.
    QVERIFY(refused > 100);
}

QTEST_GUILESS_MAIN(TestBinaryBook)
#include "test_binarybook.moc"
