#include "core/captionfit.h"
#include "core/captions.h"
#include "core/interfacetext.h"
#include "linebox.h"

#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <hb.h>

using namespace tarvelo;

namespace {

// Every caption of the content pack, by key, in its three languages.
QJsonObject packCaptions()
{
    QFile file(QStringLiteral(TARVELO_TEST_DATA "/../../content/captions/captions.json"));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// A word's glyphs and where they stand, from the first one set.
struct Shaped
{
    QList<quint32> glyphs;
    QList<QPointF> positions;
};

// word as the app's text layout sets it in font, its glyphs from the left.
Shaped shapedByQt(const QString &word, const QFont &font)
{
    QTextLayout layout(word, font);
    QTextOption option;
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    Shaped shaped;
    for (const QGlyphRun &run : line.glyphRuns()) {
        QList<quint32> glyphs = run.glyphIndexes();
        QList<QPointF> positions = run.positions();
        // A right-to-left run is listed from its first letter, the rightmost.
        if (run.isRightToLeft()) {
            std::reverse(glyphs.begin(), glyphs.end());
            std::reverse(positions.begin(), positions.end());
        }
        shaped.glyphs += glyphs;
        shaped.positions += positions;
    }
    return shaped;
}

// word as HarfBuzz sets it from the font file alone, at pixelSize: each join
// at the coordinates the font gives it.
Shaped shapedAsDrawn(const QString &word, hb_font_t *font, double pixelSize)
{
    hb_buffer_t *buffer = hb_buffer_create();
    const QByteArray utf8 = word.toUtf8();
    hb_buffer_add_utf8(buffer, utf8.constData(), int(utf8.size()), 0, -1);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t *places = hb_buffer_get_glyph_positions(buffer, &count);
    const double scale = pixelSize / hb_face_get_upem(hb_font_get_face(font));
    Shaped shaped;
    double x = 0;
    for (unsigned i = 0; i < count; ++i) {
        shaped.glyphs << infos[i].codepoint;
        shaped.positions << QPointF((x + places[i].x_offset) * scale, -places[i].y_offset * scale);
        x += places[i].x_advance;
    }
    hb_buffer_destroy(buffer);
    return shaped;
}

// The caption key in lang fitted into box as a text of that language sets
// it: Urdu mirrored, its lines starting on the right.
CaptionFit fitted(const QString &key, const QString &lang, QSizeF box, int wanted, bool wraps = false,
                  Qt::Alignment alignment = Qt::AlignCenter)
{
    Captions captions;
    if (!captions.load(QStringLiteral(TARVELO_TEST_DATA "/../../content/captions/captions.json")))
        return {};
    CaptionRequest request;
    request.text = captions.text(key, lang);
    request.family = Captions::fontFamily(lang);
    request.wanted = wanted;
    request.box = box;
    request.wraps = wraps;
    request.alignment = alignment;
    if (lang == QLatin1String("ur") && (alignment & Qt::AlignLeft))
        request.alignment = (alignment & ~Qt::AlignLeft) | Qt::AlignRight;
    return fitCaption(request);
}

} // namespace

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
    void wrappedCaptionsAreSpacedByTheirInk_data();
    void wrappedCaptionsAreSpacedByTheirInk();
    void loneMarksSitOnADottedCircle_data();
    void loneMarksSitOnADottedCircle();
    void linesKeepClearOfTheNext_data();
    void linesKeepClearOfTheNext();
    void everyCaptionStaysInItsLineBox_data();
    void everyCaptionStaysInItsLineBox();
    void urduWordsAreJoinedAsTheFontDrawsThem_data();
    void urduWordsAreJoinedAsTheFontDrawsThem();
    void aCaptionFallsBackToEnglishThenItsKey_data();
    void aCaptionFallsBackToEnglishThenItsKey();
    void paragraphsShareTheLargestSizeThatFits_data();
    void paragraphsShareTheLargestSizeThatFits();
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
    QTest::addColumn<QSizeF>("urduBox");
    // The captions of the one-line buttons, each in its button's caption box
    // (the button less 6 units all round), at the size the button asks for;
    // a button that stands taller in Urdu with its Urdu height.
    const auto row = [](const char *key, double w, double h, int wanted = 30, double urduHeight = 0) {
        QTest::newRow(key) << QString::fromLatin1(key) << QSizeF(w - 12, h - 12) << wanted
                           << QSizeF(w - 12, (urduHeight > 0 ? urduHeight : h) - 12);
    };
    row("btnExit", 160, 76, 30, 84);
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
    QFETCH(QSizeF, urduBox);
    const CaptionFit english = fitted(key, QStringLiteral("en"), box, wanted);
    for (const QString &lang : {QStringLiteral("en"), QStringLiteral("hi"), QStringLiteral("ur")}) {
        if (lang == QLatin1String("ur"))
            box = urduBox;
        const CaptionFit fit = fitted(key, lang, box, wanted);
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
    CaptionRequest request;
    request.text = QStringLiteral("واپس");
    request.family = family;
    request.box = {140, 52};
    const CaptionFit fit = fitCaption(request);
    QVERIFY(fit.fits);
    QVERIFY(fit.pixelSize > 30);
}

void TestCaptionFit::wrappedCaptionsAreSpacedByTheirInk_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("alignment");
    // Long texts in boxes of their screens: the About text and the
    // donation's bank line.
    QTest::newRow("About") << "txt" << QSizeF(618, 328) << 25 << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("bank line") << "bankDetails" << QSizeF(600, 100) << 22 << int(Qt::AlignCenter);
}

void TestCaptionFit::wrappedCaptionsAreSpacedByTheirInk()
{
    QFETCH(QString, key);
    QFETCH(QSizeF, box);
    QFETCH(int, wanted);
    QFETCH(int, alignment);
    for (const QString &lang : {QStringLiteral("en"), QStringLiteral("hi"), QStringLiteral("ur")}) {
        QFont font(Captions::fontFamily(lang));
        const CaptionFit fit = fitted(key, lang, box, wanted, true, Qt::Alignment(alignment));
        font.setPixelSize(fit.pixelSize);
        const QString where = QStringLiteral("%1 in %2: %3 px on %4 lines %5 apart, ink %6,%7 %8x%9").arg(key, lang)
                                  .arg(fit.pixelSize).arg(fit.lines).arg(fit.lineHeight)
                                  .arg(fit.ink.x()).arg(fit.ink.y()).arg(fit.ink.width()).arg(fit.ink.height());
        // Wrapped inside the box; Nastaliq's lines no further apart than its
        // own line box, twice as tall as its letters.
        QVERIFY2(fit.fits, qPrintable(where));
        QVERIFY2(fit.wrapped && fit.lines > 1, qPrintable(where));
        if (lang == QLatin1String("ur"))
            QVERIFY2(fit.lineHeight <= QFontMetricsF(font).height() + 0.01, qPrintable(where));
    }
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
    CaptionRequest request;
    request.text = text;
    request.family = QStringLiteral("Noto Sans");
    request.floor = 15;
    request.box = box;
    const CaptionFit fit = fitCaption(request);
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


void TestCaptionFit::linesKeepClearOfTheNext_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QSizeF>("box");
    // Legend texts that quote the letters a rule is about: the quoted letters
    // come from the Quran font, whose line box is far taller than the text's.
    QTest::newRow("English quoting Arabic")
        << QStringLiteral("Idgham with ghunnah: a noon sakin or tanween before \u064a \u0646 \u0645 "
                          "\u0648, or a meem sakin before meem, merges into the next letter with "
                          "ghunnah for two counts.")
        << QStringLiteral("Noto Sans") << QSizeF(330, 160);
    QTest::newRow("Hindi quoting Arabic")
        << QStringLiteral("\u0907\u0916\u093c\u092b\u093c\u093e: \u0928\u0942\u0928 \u0938\u093e\u0915\u093f\u0928 "
                          "\u092f\u093e \u0924\u0928\u0935\u0940\u0928 \u0915\u0947 \u092c\u093e\u0926 \u062a "
                          "\u062b \u062c \u062f \u0630 \u0632 \u0633 \u0936 \u092e\u0947\u0902 \u0938\u0947 "
                          "\u0915\u094b\u0908 \u0906\u090f, \u0924\u094b \u0909\u0938\u0947 "
                          "\u091b\u0941\u092a\u093e\u0915\u0930 \u092a\u0922\u093c\u0947\u0902\u0964")
        << QStringLiteral("Noto Sans Devanagari") << QSizeF(330, 160);
    // The tails of yeh barree and noon ghunna over the tall cascades of
    // "پیکیج": a font's line box apart, their letters would meet.
    QTest::newRow("Urdu, cascades under tails")
        << QStringLiteral("گئے ہوئے ہوں گے ہیں\nپیکیج پیکیج پیکیج") << Captions::fontFamily(QStringLiteral("ur"))
        << QSizeF(600, 400);
}

void TestCaptionFit::linesKeepClearOfTheNext()
{
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(QSizeF, box);
    useInterfaceText();
    CaptionRequest request;
    request.text = text;
    request.family = family;
    request.wanted = 30;
    request.box = box;
    request.wraps = true;
    const CaptionFit fit = fitCaption(request);
    QVERIFY(fit.lines > 1);

    // Set as the text item sets it: each line at a fixed pitch from the top,
    // its letters on its own baseline.
    QFont font(family);
    font.setPixelSize(fit.pixelSize);
    const QList<test::SetLine> lines = test::setLines(text, font, box.width() - fit.leftPadding - fit.rightPadding,
                                                      true, request.alignment, fit.lineHeight);
    QCOMPARE(lines.size(), fit.lines);
    const QStringList faults = test::lineBoxFaults(lines);
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("at %1 px, lines %2 apart: %3")
                                              .arg(fit.pixelSize).arg(fit.lineHeight).arg(faults.join("; "))));
}

void TestCaptionFit::everyCaptionStaysInItsLineBox_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("bold");
    for (const char *lang : {"en", "hi", "ur"}) {
        QTest::addRow("%s", lang) << QString::fromLatin1(lang) << false;
        QTest::addRow("%s, bold", lang) << QString::fromLatin1(lang) << true;
    }
}

void TestCaptionFit::everyCaptionStaysInItsLineBox()
{
    // Every paragraph of every caption of the pack on a line of its own, in
    // its language's font: no letter may stand far above the line it is set
    // on (a Nastaliq letter whose join lifts it off its word does, whatever
    // its box: the gaf and noon of "رنگوں" stood a line high).
    QFETCH(QString, lang);
    QFETCH(bool, bold);
    useInterfaceText();
    const QJsonObject captions = packCaptions();
    QVERIFY(!captions.isEmpty());
    QFont font(Captions::fontFamily(lang));
    font.setPixelSize(40);
    font.setBold(bold);
    QStringList faults;
    for (auto it = captions.begin(); it != captions.end(); ++it)
        for (const QString &paragraph : it->toObject().value(lang).toString().split(QLatin1Char('\n')))
            for (const QString &fault :
                 test::lineBoxFaults(test::setLines(withLoneMarksShown(paragraph), font, 1e6, false, Qt::AlignLeft)))
                faults << it.key() + QStringLiteral(": ") + fault;
    // Each on its own line: a long message would be cut short.
    for (const QString &fault : std::as_const(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 lines leave their line box").arg(faults.size())));
}

void TestCaptionFit::urduWordsAreJoinedAsTheFontDrawsThem_data()
{
    QTest::addColumn<QString>("fontFile");
    QTest::addColumn<bool>("bold");
    QTest::newRow("regular") << QStringLiteral(":/fonts/TarveloNastaliq-Regular.ttf") << false;
    QTest::newRow("bold") << QStringLiteral(":/fonts/TarveloNastaliq-Bold.ttf") << true;
}

void TestCaptionFit::urduWordsAreJoinedAsTheFontDrawsThem()
{
    // Every Urdu word of the pack, as the app sets it, has the glyphs and the
    // joins HarfBuzz gives it from the shipped font alone. A join Qt's shaping
    // sets at an outline point instead of its coordinates (the Debian font's
    // do: half the words, "رنگوں" a line high) stands apart here, at any size.
    QFETCH(QString, fontFile);
    QFETCH(bool, bold);
    QFile file(fontFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    hb_blob_t *blob = hb_blob_create(data.constData(), unsigned(data.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t *face = hb_face_create(blob, 0);
    hb_font_t *drawn = hb_font_create(face);
    constexpr double kPixelSize = 40;
    QFont font(Captions::fontFamily(QStringLiteral("ur")));
    font.setPixelSize(int(kPixelSize));
    font.setBold(bold);
    // Unhinted, as the font's coordinates are.
    font.setHintingPreference(QFont::PreferNoHinting);

    const QRegularExpression urduWord(QStringLiteral("^[\\x{0600}-\\x{06FF}\\x{200C}]+$"));
    const QRegularExpression between(QStringLiteral("[\\s\\p{P}]+"));
    const QJsonObject captions = packCaptions();
    QSet<QString> words;
    for (auto it = captions.begin(); it != captions.end(); ++it)
        for (const QString &word : it->toObject().value(QStringLiteral("ur")).toString().split(between, Qt::SkipEmptyParts))
            if (urduWord.match(word).hasMatch())
                words.insert(word);
    QVERIFY(words.size() > 100);
    QStringList apart;
    for (const QString &word : std::as_const(words)) {
        const Shaped app = shapedByQt(word, font);
        const Shaped reference = shapedAsDrawn(word, drawn, kPixelSize);
        double off = app.glyphs == reference.glyphs ? 0 : 1e9;
        for (qsizetype i = 0; off < 1e9 && i < app.positions.size(); ++i) {
            const QPointF d = (app.positions[i] - app.positions[0]) - (reference.positions[i] - reference.positions[0]);
            off = std::max({off, std::abs(d.x()), std::abs(d.y())});
        }
        if (off > 0.5)
            apart << (off < 1e9 ? QStringLiteral("%1: a glyph %2 px from where the font sets it").arg(word).arg(off, 0, 'f', 1)
                                : QStringLiteral("%1: other glyphs than the font's").arg(word));
    }
    hb_font_destroy(drawn);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    for (const QString &word : std::as_const(apart))
        qWarning("%s", qPrintable(word));
    QVERIFY2(apart.isEmpty(), qPrintable(QStringLiteral("%1 of %2 words set apart").arg(apart.size()).arg(words.size())));
}

void TestCaptionFit::aCaptionFallsBackToEnglishThenItsKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("shown");
    QTest::newRow("in its language") << "btnPlay" << "hi" << QStringLiteral("\u092a\u0922\u093c\u0947\u0902");
    QTest::newRow("English") << "btnPlay" << "en" << "Read";
    QTest::newRow("a language it lacks") << "btnPlay" << "ur" << "Read";
    QTest::newRow("empty in its language") << "btnBack" << "hi" << "Back";
    QTest::newRow("no English either") << "txtOnlyUrdu" << "hi" << "txtOnlyUrdu";
    QTest::newRow("an unknown key") << "btnNone" << "en" << "btnNone";
}

void TestCaptionFit::aCaptionFallsBackToEnglishThenItsKey()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("captions.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"btnPlay": {"en": "Read", "hi": "\u092a\u0922\u093c\u0947\u0902"},
                   "btnBack": {"en": "Back", "hi": ""},
                   "txtOnlyUrdu": {"ur": "\u0627\u0631\u062f\u0648"}})");
    file.close();
    Captions captions;
    QVERIFY(captions.load(file.fileName()));
    QFETCH(QString, key);
    QFETCH(QString, lang);
    QTEST(captions.text(key, lang), "shown");
}

void TestCaptionFit::paragraphsShareTheLargestSizeThatFits_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<QSizeF>("box");
    const QStringList english{QStringLiteral("Tap a verse to hear it recited from there."),
                              QStringLiteral("Bookmark a page with the bookmark button.")};
    const QStringList urdu{QStringLiteral("کسی آیت پر ٹیپ کریں"),
                           QStringLiteral("صفحے پلٹنے کے لیے")};
    QTest::newRow("roomy, English") << "en" << english << QSizeF(600, 600);
    QTest::newRow("roomy, Urdu") << "ur" << urdu << QSizeF(600, 600);
    QTest::newRow("short, English") << "en" << english << QSizeF(600, 120);
    QTest::newRow("short, Urdu") << "ur" << urdu << QSizeF(600, 160);
    QTest::newRow("a word wider than the box") << "en" << QStringList{QStringLiteral("Recitation")} << QSizeF(120, 600);
    QTest::newRow("no size short enough") << "en" << english << QSizeF(600, 20);
}

// The size found sets every paragraph at the size asked, and the paragraphs
// one under the other, 12 apart, stand within the box; a size larger does
// not, unless it is the one wished for. With no size that fits, the floor.
void TestCaptionFit::paragraphsShareTheLargestSizeThatFits()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, paragraphs);
    QFETCH(QSizeF, box);
    const double gap = 12;
    CaptionRequest request;
    request.family = Captions::fontFamily(lang);
    request.wanted = 29;
    request.floor = 10;
    request.box = box;
    request.wraps = true;
    request.alignment = lang == QLatin1String("ur") ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop;
    const auto stands = [&](int size) {
        double height = -gap;
        for (const QString &paragraph : paragraphs) {
            CaptionRequest one = request;
            one.text = paragraph;
            one.wanted = size;
            one.box.setHeight(-1);
            const CaptionFit fit = fitCaption(one);
            if (!fit.fits || fit.pixelSize != wantedPixelSize(one) || fit.ink.right() > box.width())
                return false;
            height += gap + fit.ink.bottom() + one.margin + 1;
        }
        return height <= box.height();
    };
    const int size = fitParagraphs(request, paragraphs, gap);
    if (!stands(size)) {
        QCOMPARE(size, request.floor);
        QVERIFY(!stands(request.floor));
        return;
    }
    QVERIFY(size >= request.floor && size <= request.wanted);
    if (size < request.wanted)
        QVERIFY(!stands(size + 1));
}

QTEST_MAIN(TestCaptionFit)
#include "test_captionfit.moc"
