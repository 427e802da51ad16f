// Every text of every screen, in English, Hindi and Urdu, as the real app lays
// it out in its own box: each is drawn alone and its ink must lie inside the
// box, clear of its edges, at a size no smaller than the English text of the
// same element; and, from its layout, no letter of it stands far above its
// line or meets the line above. TARVELO_SCREENSHOTS=DIR also keeps a picture
// of each screen.
#include "app/windowsize.h"
#include "driver/scriptdriver.h"
#include "linebox.h"
#include "recitation/soundnotice.h"
#include "shellharness.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TarveloPlugin)

using namespace tarvelo;

namespace {

// How far from the edges of its box a text's ink must stay, in stage units.
constexpr int kClearance = 2;

// The screens, each reached from a fresh start in the language chosen on the
// start screen. Besides the driver's commands a step may be one of the
// test's own: "fail opens", "fail saves", "keep picture PATH", "lose picture FOLDER",
// "lose sound", "sound back".
struct Screen
{
    const char *name;
    QStringList steps;
    bool needsDonation = false;
};

const QStringList kReader{QStringLiteral("tap btnPlay"), QStringLiteral("wait 700")};
const QStringList kPageThree = kReader + QStringList{QStringLiteral("tap btnCon1/btn1"), QStringLiteral("wait 100")};
const QStringList kCredits = kReader + QStringList{QStringLiteral("tap btnHelp"), QStringLiteral("wait 800")};
const QStringList kLastPage = kReader + QStringList{QStringLiteral("tap btnPage"), QStringLiteral("wait 200"),
                                                    QStringLiteral("type 126"), QStringLiteral("key 13"),
                                                    QStringLiteral("wait 400")};
// The verse view with meaning and transliteration, its text made larger
// (steps > 0) or smaller.
QStringList verseViewAt(int steps)
{
    QStringList steps_ = kPageThree + QStringList{QStringLiteral("tap btnVerseView"), QStringLiteral("wait 100"),
                                                  QStringLiteral("tap mcVerseViewScreen/btnVerseMeaning"),
                                                  QStringLiteral("tap mcVerseViewScreen/btnVerseTransliteration")};
    for (int i = 0; i < std::abs(steps); ++i)
        steps_.append(steps > 0 ? QStringLiteral("tap mcVerseViewScreen/btnVerseLarger")
                                : QStringLiteral("tap mcVerseViewScreen/btnVerseSmaller"));
    return steps_ + QStringList{QStringLiteral("wait 200")};
}

QStringList legendOn(int rule)
{
    return kPageThree + QStringList{QStringLiteral("tap mcColors"), QStringLiteral("tap mcIdgaamWale/btn%1").arg(rule)};
}

const QList<Screen> &screens()
{
    static const QList<Screen> all{
        {"start", {}},
        {"start with continue", kPageThree + QStringList{"tap btnBack", "wait 700", "tap btnBack", "wait 700"}},
        {"contents", kReader},
        {"how-to page", kReader + QStringList{"tap btnNext", "wait 700"}},
        {"text page", kPageThree},
        {"text page, sepia paper", kPageThree + QStringList{"tap btnTheme"}},
        {"text page, night paper", kPageThree + QStringList{"tap btnTheme", "tap btnTheme"}},
        {"verse view at 18 px", verseViewAt(-3)},
        {"verse view at 72 px", verseViewAt(6)},
        {"reciting with the loop on", kPageThree + QStringList{"tap btnCon1/btn1", "tap mcLoop"}},
        {"legend", kPageThree + QStringList{"tap mcColors"}},
        {"legend, rule 1", legendOn(1)},
        {"legend, rule 2", legendOn(2)},
        {"legend, rule 3", legendOn(3)},
        {"legend, rule 4", legendOn(4)},
        {"legend, rule 5", legendOn(5)},
        {"legend, rule 6", legendOn(6)},
        {"legend, rule 7", legendOn(7)},
        {"verse sheet", kPageThree + QStringList{"hold btnCon1/btn1 600"}},
        {"verse sheet, a rule", kPageThree + QStringList{"hold btnCon1/btn2 600"}},
        {"verse sheet, Urdu meaning", kPageThree + QStringList{"hold btnCon1/btn1 600", "tap mcVerseSheet/btnMeaningUr"}},
        {"listening panel", kPageThree + QStringList{"tap btnListening"}},
        {"reciters panel", kPageThree + QStringList{"tap btnListening", "tap btnReciters"}},
        {"reciters panel, download form", kPageThree + QStringList{"tap btnListening", "tap btnReciters", "tap btnDownloadReciter"}},
        {"listening panel, this page", kPageThree + QStringList{"tap btnListening", "tap rangePage"}},
        {"hide mode", kPageThree + QStringList{"tap btnMemorise"}},
        {"hide mode, first words", kPageThree + QStringList{"tap btnMemorise", "tap btnHideLevel"}},
        {"hide mode, first letters", kPageThree + QStringList{"tap btnMemorise", "tap btnHideLevel", "tap btnHideLevel"}},
        {"hide mode, a verse to mark", kPageThree + QStringList{"tap btnMemorise", "tap hv55_1"}},
        {"test me", kPageThree + QStringList{"tap btnMemorise", "tap btnTestMe"}},
        {"due list, empty", kPageThree + QStringList{"tap btnMemorise", "tap btnDue"}},
        {"due list", kPageThree + QStringList{"tap btnMemorise", "tap hv55_3", "tap btnForgot", "tap btnDue"}},
        {"contents, share known", kPageThree + QStringList{"tap btnMemorise", "tap hv55_3", "tap btnKnew", "tap btnBack",
                                                          "wait 700"}},
        {"bookmarks, none", kPageThree + QStringList{"tap btnBookmarks"}},
        {"bookmarks", kPageThree + QStringList{"tap mcBookMark", "wait 400", "tap btnNext", "wait 600", "tap mcBookMark",
                                                "wait 400", "tap btnBookmarks"}},
        {"go to page", kPageThree + QStringList{"tap btnPage", "wait 200"}},
        {"key list", kPageThree + QStringList{"key 16777264", "wait 100"}},
        {"verse sheet, writing a note", kPageThree + QStringList{"hold btnCon1/btn1 600", "tap mcVerseSheet/btnNote"}},
        {"verse sheet with a note", kPageThree + QStringList{"hold btnCon1/btn1 600", "tap mcVerseSheet/btnNote",
                                                              "type Remember this verse", "tap mcVerseSheet/btnSaveNote"}},
        {"notes, none", kPageThree + QStringList{"tap btnBookmarks", "tap btnNotes"}},
        {"notes", kPageThree + QStringList{"hold btnCon1/btn1 600", "tap mcVerseSheet/btnNote", "type Remember this verse",
                                            "tap mcVerseSheet/btnSaveNote", "tap btnSheetClose", "tap btnBookmarks",
                                            "tap btnNotes"}},
        {"search, empty", kPageThree + QStringList{"tap btnSearch"}},
        {"search, a reference", kPageThree + QStringList{"tap btnSearch", "type Kahf 10-12"}},
        {"search, words", kPageThree + QStringList{"tap btnSearch", "type most merciful"}},
        {"search, nothing found", kPageThree + QStringList{"tap btnSearch", "type qqqq"}},
        {"credits", kCredits},
        {"share notice", kCredits + QStringList{"keep picture /root/Pictures/tarvelo-share.png"}},
        {"picture not kept notice", kCredits + QStringList{"lose picture /root/Pictures"}},
        {"no sound notice", kPageThree + QStringList{"lose sound"}},
        {"sound back notice", kPageThree + QStringList{"lose sound", "sound back"}},
        {"open failure notice", kCredits + QStringList{"fail opens", "tap btnOurWork"}},
        {"rating", kCredits + QStringList{"tap btnRateUs"}},
        {"save notice", kReader + QStringList{"fail saves", "tap btnCon1/btn1", "wait 100"}},
        {"last page", kLastPage},
        {"donation popup", kLastPage + QStringList{"tap btnPaypal"}, true},
    };
    return all;
}

// The screens a wide window shows over two pages side by side, each again in
// a 1920 x 1080 window. Any window wide enough for two pages lays the stage
// out alike, only its scale differs, and a page alone (the contents, the last
// page, the credits, the verse view) is laid out as in a tall window.
const QStringList kOverSpread{
    QStringLiteral("text page"),     QStringLiteral("reciting with the loop on"), QStringLiteral("legend"),
    QStringLiteral("legend, rule 3"), QStringLiteral("verse sheet"),             QStringLiteral("verse sheet with a note"),
    QStringLiteral("listening panel"), QStringLiteral("reciters panel"),         QStringLiteral("hide mode"),
    QStringLiteral("test me"),        QStringLiteral("due list"),                 QStringLiteral("bookmarks"),
    QStringLiteral("notes"),          QStringLiteral("go to page"),               QStringLiteral("key list"),
    QStringLiteral("search, words"),
};

// Elements that stand side by side and must never meet, by instance name.
const QList<QPair<QString, QString>> kApart{
    {QStringLiteral("btnListening"), QStringLiteral("mcContentsTitle")},
    {QStringLiteral("txtHeaderPlace"), QStringLiteral("txtHeaderArabic")},
    {QStringLiteral("txtSpreadPlace"), QStringLiteral("txtSpreadArabic")},
};

// Elements in their reading order, the first before the second: left of it
// in English and Hindi, right of it in Urdu.
const QList<QPair<QString, QString>> kReadingOrder{
    {QStringLiteral("btnBack"), QStringLiteral("btnHelp")},
    {QStringLiteral("btnBack"), QStringLiteral("btnPage")},
    {QStringLiteral("btnPrev"), QStringLiteral("btnNext")},
    {QStringLiteral("mcColors"), QStringLiteral("btnBookmarks")},
    {QStringLiteral("mcColors"), QStringLiteral("mcLoop")},
    {QStringLiteral("btnMemorise"), QStringLiteral("btnListening")},
    {QStringLiteral("btnHideLevel"), QStringLiteral("btnKnew")},
    {QStringLiteral("btnKnew"), QStringLiteral("btnHesitated")},
    {QStringLiteral("btnForgot"), QStringLiteral("btnDue")},
    {QStringLiteral("btnTheme"), QStringLiteral("btnFullScreen")},
    {QStringLiteral("txtRangeFrom"), QStringLiteral("txtRangeTo")},
    {QStringLiteral("repeat1"), QStringLiteral("repeat0")},
};

// The area an element shown now covers in the window, or none.
QRectF areaOf(QQuickWindow *window, const QString &name)
{
    QList<QQuickItem *> found = window->contentItem()->findChildren<QQuickItem *>(name);
    for (QQuickItem *item : window->findChildren<QQuickItem *>(name))
        if (!found.contains(item))
            found.append(item);
    for (QQuickItem *item : found) {
        bool shown = item->isVisible() && item->opacity() > 0;
        for (QQuickItem *at = item; shown && at; at = at->parentItem())
            shown = at->isVisible() && at->opacity() > 0;
        if (shown)
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    return {};
}

const QStringList kLanguages{QStringLiteral("en"), QStringLiteral("hi"), QStringLiteral("ur")};
const QHash<QString, QString> kLanguageButtons{
    {QStringLiteral("en"), QStringLiteral("btnEnglish")},
    {QStringLiteral("hi"), QStringLiteral("btnHindi")},
    {QStringLiteral("ur"), QStringLiteral("btnUrdu")},
};

bool inherits(const QObject *object, const char *className)
{
    return object->metaObject()->inherits(&QObject::staticMetaObject) && object->inherits(className);
}

// Where an element sits, the same in every language: the names of it and its
// parents, an unnamed one by its type and place among its siblings.
QString pathOf(QQuickItem *item, QQuickItem *root)
{
    QStringList parts;
    for (QQuickItem *at = item; at && at != root; at = at->parentItem()) {
        QString part = at->objectName();
        if (part.isEmpty()) {
            const QList<QQuickItem *> siblings = at->parentItem() ? at->parentItem()->childItems() : QList<QQuickItem *>();
            part = QStringLiteral("%1#%2").arg(QString::fromLatin1(at->metaObject()->className()).section('_', 0, 0))
                       .arg(siblings.indexOf(at));
        }
        parts.prepend(part);
    }
    return parts.join(QLatin1Char('/'));
}

bool shown(QQuickItem *item)
{
    for (QQuickItem *at = item; at; at = at->parentItem())
        if (!at->isVisible() || at->opacity() <= 0)
            return false;
    return true;
}

// Every text shown, and among them those drawn from a box with no room at
// all (its anchors crossed), whose letters then spill over their neighbours.
void textsUnder(QQuickItem *item, QList<QQuickItem *> *texts, QList<QQuickItem *> *roomless)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    if (inherits(item, "QQuickText") && !item->property("text").toString().trimmed().isEmpty() && shown(item))
        (item->width() > 0 && item->height() > 0 ? texts : roomless)->append(item);
    for (QQuickItem *child : item->childItems())
        textsUnder(child, texts, roomless);
}

// The bounding box of every pixel with any ink.
QRect inkOf(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The faults of a plain text's lines as the item sets them: its own text, font,
// width inside its paddings, wrapping, alignment and line height.
QStringList lineFaults(QQuickItem *text)
{
    const double width = text->width() - text->property("leftPadding").toDouble()
                         - text->property("rightPadding").toDouble();
    const bool fixed = text->property("lineHeightMode").toInt() == 1;
    const QList<test::SetLine> lines
        = test::setLines(text->property("text").toString(), text->property("font").value<QFont>(), width,
                         text->property("wrapMode").toInt() != 0,
                         Qt::Alignment(text->property("effectiveHorizontalAlignment").toInt()),
                         fixed ? text->property("lineHeight").toDouble() : 0);
    QStringList faults = test::lineBoxFaults(lines);
    // Laid out otherwise than the item lays it out, the check would judge
    // other lines.
    if (lines.size() != text->property("lineCount").toInt())
        faults << QStringLiteral("set on %1 lines, measured on %2").arg(text->property("lineCount").toInt())
                      .arg(lines.size());
    return faults;
}

struct Laid
{
    QString text;
    int pixelSize = 0;
    QString problem;
};

// Every text on the window's screen now, by its path.
QHash<QString, Laid> layOutOf(QQuickWindow *window)
{
    QList<QQuickItem *> texts, roomless;
    textsUnder(window->contentItem(), &texts, &roomless);
    QList<QSharedPointer<QQuickItemGrabResult>> grabs;
    for (QQuickItem *text : texts)
        grabs.append(text->grabToImage(QSize(qRound(text->width()), qRound(text->height()))));
    window->update();
    const auto allReady = [&grabs] {
        return std::all_of(grabs.begin(), grabs.end(), [](const auto &grab) { return grab && !grab->image().isNull(); });
    };
    if (!QTest::qWaitFor(allReady, 5000))
        qWarning("not every text could be drawn");

    QHash<QString, Laid> laid;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QQuickItem *text = texts[i];
        Laid one;
        one.text = text->property("text").toString().left(40);
        one.pixelSize = text->property("font").value<QFont>().pixelSize();
        const QImage image = grabs[i] ? grabs[i]->image() : QImage();
        const QRect ink = inkOf(image);
        const QRect room = QRect(QPoint(0, 0), image.size()).adjusted(kClearance, kClearance, -kClearance - 1,
                                                                      -kClearance - 1);
        if (image.isNull())
            one.problem = QStringLiteral("could not be drawn");
        else if (text->property("fontSizeMode").toInt() != 0)
            one.problem = QStringLiteral("shrinks by its line box, not by its ink");
        else if (text->property("truncated").toBool())
            one.problem = QStringLiteral("is cut short");
        else if (!ink.isNull() && !room.contains(ink))
            one.problem = QStringLiteral("ink %1,%2 %3x%4 leaves the room of its %5x%6 box")
                              .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
                              .arg(image.width()).arg(image.height());
        // Styled text is laid out by a document, not line by line as here.
        else if (const QStringList faults = text->property("textFormat").toInt() == 0 ? lineFaults(text) : QStringList();
                 !faults.isEmpty())
            one.problem = faults.join(QStringLiteral("; "));
        laid.insert(pathOf(text, window->contentItem()), one);
    }
    for (QQuickItem *text : roomless) {
        Laid one;
        one.text = text->property("text").toString().left(40);
        one.pixelSize = text->property("font").value<QFont>().pixelSize();
        one.problem = QStringLiteral("is drawn from a box of %1x%2").arg(text->width()).arg(text->height());
        laid.insert(pathOf(text, window->contentItem()), one);
    }
    return laid;
}

} // namespace

class TestCaptionsOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void everyTextFitsItsBoxInEveryLanguage_data();
    void everyTextFitsItsBoxInEveryLanguage();
};

void TestCaptionsOnScreen::everyTextFitsItsBoxInEveryLanguage_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("needsDonation");
    QTest::addColumn<bool>("wide");
    for (const Screen &screen : screens())
        QTest::newRow(screen.name) << screen.steps << screen.needsDonation << false;
    for (const Screen &screen : screens())
        if (kOverSpread.contains(QLatin1String(screen.name)))
            QTest::addRow("%s, 1920x1080", screen.name) << screen.steps << screen.needsDonation << true;
}

void TestCaptionsOnScreen::everyTextFitsItsBoxInEveryLanguage()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, needsDonation);
    QFETCH(bool, wide);
    if (needsDonation && TARVELO_GOOGLE_PLAY_STORE)
        QSKIP("this build offers no donation");
    const QString pictures = qEnvironmentVariable("TARVELO_SCREENSHOTS");

    QStringList problems;
    QHash<QString, Laid> english;
    for (const QString &lang : kLanguages) {
        QTemporaryDir home;
        ShellHarness::Setup setup{QStringLiteral("Android"), QStringLiteral(":/content"),
                                  home.filePath(QStringLiteral("rating.json"))};
        ShellHarness h(setup);
        QVERIFY(h.app().start());
        ScriptDriver driver(h.app(), {});
        const QStringList all = QStringList{QStringLiteral("wait 700"), QStringLiteral("tap ") + kLanguageButtons[lang]}
                                + (wide ? QStringList{QStringLiteral("window 1920 1080")} : QStringList()) + steps;
        for (const QString &step : all) {
            if (step == QLatin1String("fail opens")) {
                h.urls().fail = true;
            } else if (step == QLatin1String("fail saves")) {
                h.store().failWrites = true;
            } else if (step.startsWith(QLatin1String("keep picture "))) {
                emit h.share().pictureKept(step.section(QLatin1Char(' '), 2));
            } else if (step == QLatin1String("lose sound") || step == QLatin1String("sound back")) {
                h.app().soundNotice().report(step == QLatin1String("sound back"));
            } else if (step.startsWith(QLatin1String("lose picture "))) {
                emit h.share().pictureNotKept(step.section(QLatin1Char(' '), 2));
            } else {
                const QString failure = driver.runLine(step);
                QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("%1 (%2): %3").arg(step, lang, failure)));
            }
        }
        driver.runLine(QStringLiteral("wait 100"));
        if (wide)
            QVERIFY2(h.app().stateReport().value(QStringLiteral("spread")).isObject(), "two pages are not side by side");
        if (!pictures.isEmpty())
            driver.runLine(QStringLiteral("grab %1/%2-%3.png")
                               .arg(pictures, QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'), lang));

        const QHash<QString, Laid> laid = layOutOf(h.app().window());
        QVERIFY2(!laid.isEmpty(), qPrintable(lang));
        for (auto it = laid.begin(); it != laid.end(); ++it) {
            const Laid &one = it.value();
            const QString where = QStringLiteral("%1 %2 \"%3\" at %4 px").arg(lang, it.key(), one.text).arg(one.pixelSize);
            QStringList found;
            if (!one.problem.isEmpty())
                found << where + QStringLiteral(": ") + one.problem;
            // In the smallest window the stage is drawn at its smallest scale.
            if (one.pixelSize * WindowSize::minimumScale() < WindowSize::kSmallestPixels)
                found << where + QStringLiteral(": below %1 px in the smallest window").arg(WindowSize::kSmallestPixels);
            const auto inEnglish = english.constFind(it.key());
            if (inEnglish != english.constEnd() && one.pixelSize < inEnglish->pixelSize)
                found << where + QStringLiteral(": smaller than the English %1 px").arg(inEnglish->pixelSize);
            problems << found;
        }
        for (const auto &[first, second] : kReadingOrder) {
            const QRectF a = areaOf(h.app().window(), first);
            const QRectF b = areaOf(h.app().window(), second);
            const bool rightToLeft = lang == QLatin1String("ur");
            if (!a.isNull() && !b.isNull() && (rightToLeft ? a.left() < b.left() : a.left() > b.left()))
                problems << QStringLiteral("%1 %2 does not come before %3").arg(lang, first, second);
        }
        for (const auto &[one, other] : kApart) {
            const QRectF a = areaOf(h.app().window(), one);
            const QRectF b = areaOf(h.app().window(), other);
            if (!a.isNull() && !b.isNull() && a.intersects(b))
                problems << QStringLiteral("%1 %2 and %3 meet").arg(lang, one, other);
        }
                if (lang == QLatin1String("en"))
            english = laid;
    }
    // Each on its own line: a long message would be cut short.
    for (const QString &problem : problems)
        qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 texts do not fit").arg(problems.size())));
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestCaptionsOnScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_captionsonscreen.moc"
