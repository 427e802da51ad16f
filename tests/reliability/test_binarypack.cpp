// The binary book (pack/book.bin) and captions (captions/captions.bin) as the
// app reads them: what the JSON they are written from holds, their texts in
// place in the resources, and a damaged or foreign file refused with why,
// never read past its end.
#include "content/binarybook.h"
#include "content/contentpack.h"
#include "core/binarycaptions.h"
#include "core/captions.h"
#include "core/interfacetext.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace tarvelo;

namespace {

// Holds both binary files to the JSON beside them, then damages copies of them one word at a time.
// Both have the same header layout, so one set of helpers serves them: positionOf finds a word,
// damaged sets it and may cut the copy, and write puts the result in a temporary folder for the
// real loaders. The words array passed along must be the one of the file at hand. The last test
// skips the disk and sweeps the words before the text pool in memory, with the row telling which
// reader to call.
const QString kContent = QStringLiteral(TARVELO_TEST_DATA "/../../content");

// The tables of each file, in their order, and the words of one record of each.
enum Table { Header = -1, Pages, Elements, Segments, Refs, Spans, Text };
// The order is that of the table starts in the header: keys at word 4, variants at word 6, the
// text pool at word 8. Header, -1, is shared with the book, as its words are found without any
// table.
enum CaptionTable { Keys, Variants, CaptionText };
constexpr int kWords[] = {14, 2, 7, 3, 3};
// Only tables of records have an entry. The text pool has none, so CaptionText must not be used as
// an index here.
constexpr int kCaptionWords[] = {4, 4};

QByteArray shipped(const QString &file)
{
    QFile in(kContent + QLatin1Char('/') + file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QByteArray shippedBook()
{
    return shipped(QStringLiteral("pack/book.bin"));
}

QByteArray shippedCaptions()
{
    return shipped(QStringLiteral("captions/captions.bin"));
}

quint32 wordAt(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Where word w of record i of a table lies; the header's words count from 0.
qsizetype positionOf(const QByteArray &bytes, const int *words, int table, quint32 record, int word)
{
    if (table == Header)
        return 4 * word;
    // The header gives the table's start, the rest is counted in words of four bytes. Word 2 of
    // key record 4 in the captions lies (4 * 4 + 2) * 4 = 72 bytes after the start read at byte
    // 16.
    return wordAt(bytes, 16 + 8 * table) + (qsizetype(record) * words[table] + word) * 4;
}

// A copy of the bytes with one word set and, with keep 0 or more, cut to
// that length.
QByteArray damaged(QByteArray bytes, const int *words, int table, int record, int word, quint32 value, int keep)
{
    // The word is set while the file is whole: after a cut to 0 or 40 bytes the table starts or
    // the word itself could be gone. The array came by value, so the caller's bytes do not change.
    qToLittleEndian(value, bytes.data() + positionOf(bytes, words, table, record, word));
    if (keep >= 0)
        bytes.truncate(keep);
    return bytes;
}

// A pack folder holding one file.
bool write(const QTemporaryDir &dir, const QString &file, const QByteArray &bytes)
{
    QFile out(dir.filePath(file));
    // The folder has to exist before the file can be opened, and the && keeps that order. A short
    // write counts as a failure. The file closes when out goes out of scope, so its bytes are
    // written out before the caller loads them.
    return QDir(dir.path()).mkpath(QFileInfo(file).path()) && out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// The columns of a table of damaged files.
void damageColumns()
{
    // cutRow and setRow stream their values in exactly this order and with these types, so a new
    // column needs a value in both.
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("word");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<int>("keep"); // bytes kept of the file, or -1 for all
    QTest::addColumn<QString>("says");
}

// A row that only cuts the file (it sets the version both files have).
void cutRow(const char *name, int keep, const char *says)
{
    // Header word 1 lies at byte 4 in either file, so the row suits both. The casts matter: Qt
    // Test checks each value against its column's type, and neither a bare enumerator nor a plain
    // 1 would match.
    QTest::newRow(name) << int(Header) << 0 << 1 << quint32(1) << keep << QString::fromUtf8(says);
}

void setRow(const char *name, int table, int record, int word, quint32 value, const char *says)
{
    QTest::newRow(name) << table << record << word << value << -1 << QString::fromUtf8(says);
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
        // Counts from the list index, as the page field of a or b may itself be wrong.
        const auto differ = [&](const char *field) { return QStringLiteral("page %1: %2").arg(i + 1).arg(QLatin1String(field)); };
        if (a.page != b.page || a.kind != b.kind || a.label != b.label || a.surah != b.surah)
            return differ("number, kind, label or chapter");
        if (a.heading != b.heading || a.bismillah != b.bismillah || a.variant != b.variant || a.elements != b.elements)
            return differ("heading, bismillah, variant or elements");
        // The check for presence guards the dereferences: past it, either both pages have a track
        // or neither has.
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
            // Whole lists are compared, so a missing, extra or reordered entry is a difference
            // too, not just a changed one.
            if (xRefs != yRefs || xSpans != ySpans)
                return differ("verse references or tajweed spans");
        }
    }
    return {};
}

} // namespace

class TestBinaryPack : public QObject
{
    Q_OBJECT

private slots:
    void readsWhatTheJsonHolds_data();
    void readsWhatTheJsonHolds();
    void damagedBooksAreRefused_data();
    void damagedBooksAreRefused();
    void captionsReadAsTheJsonHolds_data();
    void captionsReadAsTheJsonHolds();
    void damagedCaptionsAreRefused_data();
    void damagedCaptionsAreRefused();
    void anyWordDamagedIsReadWithinTheFile_data();
    void anyWordDamagedIsReadWithinTheFile();
};

void TestBinaryPack::readsWhatTheJsonHolds_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("the app's resources") << QStringLiteral(":/content") << true;
    QTest::newRow("a pack folder") << kContent << false;
}

void TestBinaryPack::readsWhatTheJsonHolds()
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
    // Copies of a QString share its characters, so the addresses taken from this list below are
    // still those the pack holds.
    QList<PageContent> got;
    for (int page = 1; page <= pack.pageCount(); ++page)
        got << pack.page(page);
    // An empty string is the expected value, so a failure prints the page and the field that
    // differ.
    QCOMPARE(firstDifference(got, *want), QString());

    // In the resources the texts are the resource's own bytes, not copies.
    const QResource resource(QStringLiteral(":/content/pack/book.bin"));
    QVERIFY(resource.isValid());
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
    const auto begin = reinterpret_cast<const char *>(resource.data());
    int inside = 0, texts = 0;
    for (const PageContent &page : got)
        for (const Segment &segment : page.segments) {
            const auto at = reinterpret_cast<const char *>(segment.text.constData());
            inside += at >= begin && at < begin + resource.size();
            ++texts;
        }
    QVERIFY(texts > 600);
    // All or nothing: one text copied on its way out of the resource makes the count fall short,
    // and for a pack folder one text inside would mean that it came from the resource instead.
    QCOMPARE(inside, inPlace ? texts : 0);
}

void TestBinaryPack::damagedBooksAreRefused_data()
{
    damageColumns();
    const auto cut = cutRow;
    cut("empty", 0, "book (pack/book.bin) is not a binary book");
    cut("cut inside the header", 40, "book (pack/book.bin) is not a binary book");
    cut("cut short of its end", int(shippedBook().size()) - 2, "bytes long, its header says");

    // The lengths of 5000 and 300 still fit in the text pool, where they just run on into the
    // texts that follow. It is the limit on a page's text that refuses them, hence the other form
    // of message.
    const auto set = setRow;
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

void TestBinaryPack::damagedBooksAreRefused()
{
    // The pack is refused at load, naming what is wrong; nothing is read
    // outside the file (the sanitize build would stop at it).
    QFETCH(int, table);
    QFETCH(int, record);
    QFETCH(int, word);
    QFETCH(quint32, value);
    QFETCH(int, keep);
    QFETCH(QString, says);
    // An unreadable file comes back empty from shippedBook, and damaged would then write outside
    // the array.
    QVERIFY(shippedBook().size() > 100000);
    QTemporaryDir dir;
    QVERIFY(write(dir, QStringLiteral("pack/book.bin"), damaged(shippedBook(), kWords, table, record, word, value, keep)));
    ContentPack pack;
    QVERIFY(!pack.load(dir.path()));
    QVERIFY2(pack.error().contains(says), qPrintable(pack.error()));
}

void TestBinaryPack::captionsReadAsTheJsonHolds_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("the app's resources") << QStringLiteral(":/content/captions/captions.bin") << true;
    QTest::newRow("a pack folder") << kContent + QStringLiteral("/captions/captions.bin") << false;
}

void TestBinaryPack::captionsReadAsTheJsonHolds()
{
    // Every caption in every language as the JSON gives it, lone marks
    // shown; in the resources, those with none to show are the resource's
    // own bytes.
    QFETCH(QString, path);
    QFETCH(bool, inPlace);
    // A missing or malformed file gives an empty object here, which the size check below turns
    // into a failure instead of a loop over nothing.
    const QJsonObject json = QJsonDocument::fromJson(shipped(QStringLiteral("captions/captions.json"))).object();
    QVERIFY(json.size() > 200);
    Captions captions;
    QString why;
    QVERIFY2(captions.load(path, &why), qPrintable(why));
    const QResource resource(QStringLiteral(":/content/captions/captions.bin"));
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
    const auto begin = reinterpret_cast<const char *>(resource.data());
    int texts = 0, inside = 0, shown = 0;
    for (auto key = json.begin(); key != json.end(); ++key) {
        const QJsonObject byLang = key.value().toObject();
        for (auto lang = byLang.begin(); lang != byLang.end(); ++lang) {
            const QString want = withLoneMarksShown(lang.value().toString());
            const QString got = captions.text(key.key(), lang.key());
            QVERIFY2(got == want, qPrintable(key.key() + QLatin1Char(' ') + lang.key()));
            const auto at = reinterpret_cast<const char *>(got.constData());
            ++texts;
            inside += at >= begin && at < begin + resource.size();
            // Counts the captions that withLoneMarksShown changes. Their text differs from the
            // stored one, so it cannot be the resource's own bytes: of 900 captions with 20
            // changed, 880 must lie inside.
            shown += want != lang.value().toString();
        }
    }
    QCOMPARE(inside, inPlace ? texts - shown : 0);
    // An unknown key comes back as its own text, not as an empty string.
    QCOMPARE(captions.text(QStringLiteral("noSuchKey"), QStringLiteral("en")), QStringLiteral("noSuchKey"));
}

void TestBinaryPack::damagedCaptionsAreRefused_data()
{
    damageColumns();
    cutRow("empty", 0, "is not a binary captions file");
    // The header still states the full length, so even one UTF-16 unit missing at the end shows.
    cutRow("cut short of its end", int(shippedCaptions().size()) - 2, "bytes long, its header says");
    setRow("the book's magic", Header, 0, 0, qToLittleEndian<quint32>(0x4b425654), "is not a binary captions file");
    setRow("another version", Header, 0, 1, 7, "is of version 7 (this app reads 1)");
    // With 16 bytes to a key record this count makes 0x10000000 * 16 = 2^32 bytes, which is 0 in
    // 32 bits. The table would seem to fit if its size were worked out in quint32.
    setRow("more keys than the file holds", Header, 0, 3, 0x10000000, "has its keys outside the file");
    setRow("a text pool past the end", Header, 0, 8, 0xfffffff0, "has its text pool outside the file");
    // Records count from 0 and captions in messages from 1, so record 4 is caption 5.
    setRow("a key past the text pool", Keys, 4, 0, 0xffffff00, "caption 5: a text past the end of the text pool");
    // Only the start is changed; the 3 in the message is the caption's own count of languages.
    // Start and count add up to 2^32 + 1, which would wrap to 1 in 32 bits and look like a place
    // inside the table.
    setRow("languages past their table", Keys, 4, 2, 0xfffffffe, "caption 5: 3 past the end of its languages");
    setRow("a thousand languages", Keys, 4, 3, 1000, "caption 5: 1000 languages");
    // The record is one of a language, but the message names the caption it belongs to, here the
    // first.
    setRow("a caption longer than the pool", Variants, 0, 3, 0x7fffffff, "caption 1: a text past the end of the text pool");
}

void TestBinaryPack::damagedCaptionsAreRefused()
{
    // The app does not start without its captions; it says which file and why.
    QFETCH(int, table);
    QFETCH(int, record);
    QFETCH(int, word);
    QFETCH(quint32, value);
    QFETCH(int, keep);
    QFETCH(QString, says);
    QVERIFY(shippedCaptions().size() > 10000);
    QTemporaryDir dir;
    const QString file = QStringLiteral("captions/captions.bin");
    QVERIFY(write(dir, file, damaged(shippedCaptions(), kCaptionWords, table, record, word, value, keep)));
    // With only the binary file in the folder, fileIn must pick it, and by its path within the
    // folder.
    QCOMPARE(Captions::fileIn(dir.path()), file);
    Captions captions;
    QString why;
    QVERIFY(!captions.load(dir.filePath(file), &why));
    QVERIFY2(why.contains(says), qPrintable(why));
}

void TestBinaryPack::anyWordDamagedIsReadWithinTheFile_data()
{
    QTest::addColumn<QString>("file");
    // Gives the place of the pool's start in the header and also tells the files apart: Text is 5
    // and CaptionText is 2.
    QTest::addColumn<int>("pool"); // the text pool's table
    QTest::newRow("book") << QStringLiteral("pack/book.bin") << int(Text);
    QTest::newRow("captions") << QStringLiteral("captions/captions.bin") << int(CaptionText);
}

void TestBinaryPack::anyWordDamagedIsReadWithinTheFile()
{
    // Each word of the header and of the records, in turn, at the largest
    // value and at one past its own: the file is read or refused with why,
    // and every text read keeps to the file's bytes.
    QFETCH(QString, file);
    QFETCH(int, pool);
    const QByteArray original = shipped(file);
    // The pool's start is read at byte 56 for the book and at byte 32 for the captions. The sweep
    // stops there, so characters are not damaged, only the words that lead to them.
    const qsizetype records = wordAt(original, 16 + 8 * pool);
    QVERIFY(records > 64 && records < original.size());
    const bool book = pool == Text;
    int refused = 0;
    for (qsizetype at = 0; at < records; at += 4) {
        for (const quint32 value : {0xffffffffu, wordAt(original, at) + 1}) {
            // Copied anew so that each run has one damaged word. It is declared before the texts
            // and the reader's result because those may point into it and must be gone first.
            QByteArray bytes = original;
            qToLittleEndian(value, bytes.data() + at);
            QStringList texts;
            QString error;
            if (book) {
                const auto pages = BinaryBook::read(bytes, BinaryBook::Strings::InPlace, &error);
                // A refused file gives an empty list, so the loop adds nothing. The strings put in
                // texts share the characters of those read, so they still show the reader's own
                // addresses after the pages are gone.
                for (const PageContent &page : pages.value_or(QList<PageContent>()))
                    for (const Segment &segment : page.segments)
                        texts << segment.text;
                refused += !pages;
            } else {
                const auto captions = BinaryCaptions::read(bytes, PackedTables::Strings::InPlace, &error);
                for (const auto &byLang : captions.value_or(CaptionTexts()))
                    for (const auto &[lang, text] : byLang)
                        texts << lang << text;
                refused += !captions;
            }
            // Holds both ways: a refusal has a reason and yields no text, and a file that is read
            // yields some text and leaves error empty. A reader that fails silently, or complains
            // and still returns texts, stops here.
            QVERIFY2(texts.isEmpty() == !error.isEmpty(), qPrintable(QStringLiteral("word at %1: %2").arg(at).arg(error)));
            for (const QString &text : texts) {
                const char *units = reinterpret_cast<const char *>(text.constData());
                // Units are two bytes wide, so the size is doubled to get the end, which may touch
                // the end of the file but not pass it.
                QVERIFY(text.isEmpty()
                        || (units >= bytes.constData() && units + 2 * text.size() <= bytes.constData() + bytes.size()));
            }
        }
    }
    // Not each change can be noticed, since some leave a well formed file. The bound only makes
    // sure that the refusing branch is well used for either file.
    QVERIFY(refused > 100);
}

QTEST_GUILESS_MAIN(TestBinaryPack)
#include "test_binarypack.moc"
