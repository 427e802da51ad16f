/*
 * Opens a sheet for one segment of the page after a long press and answers the controls on it.
 * pressHotspot starts a timer, a touch that moves too far or lifts ends the hold, and heldFor
 * calls open if the hold lasted. open gathers what the sheet shows from the page, the pack and the
 * meanings, and tap then passes each control on to the page book, the bookmark, the legend or the
 * note. Entering a page closes the sheet.
 */
#include "versesheet.h"

#include "versesheet/sheetnote.h"

#include "core/appstate.h"
#include "reader/readernavigation.h"
#include "core/interfacetext.h"
#include "core/clock.h"
#include "bookmarks/bookmarkcomponent.h"
#include "bookmarks/bookmarkmarker.h"
#include "content/contentpack.h"
#include "core/themecolours.h"
#include "content/versemeanings.h"
#include "reader/aids/tajweedlegend.h"
#include "reader/pagebook.h"
#include "reader/place/pageplace.h"
#include "reader/touchtool.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {

// "18:77…" opens a verse that goes on, "…18:77" closes one, "…18:77…" is
// its middle.
QString refText(const VerseRef &ref)
{
    const QString ellipsis = QStringLiteral("\u2026");
    switch (ref.part) {
    case VerseRef::Part::Start: return ref.text() + ellipsis;
    case VerseRef::Part::Middle: return ellipsis + ref.text() + ellipsis;
    case VerseRef::Part::End: return ellipsis + ref.text();
    case VerseRef::Part::Whole: break;
    }
    return ref.text();
}

} // namespace

// Gives each code point a rule number, 0 where no span covers it, and turns neighbours with the
// same number into one run. With 5 points and a span from 1 to 2 of rule 3, the numbers are 0 3 3
// 0 0, which makes three runs. A run whose rule has no colour comes out without a span tag.
QString tajweedHtml(const Segment &segment, const QHash<int, QString> &colours)
{
    const QList<uint> points = segment.text.toUcs4();
    QList<int> rule(points.size(), 0);
    for (const TajweedSpan &span : segment.tajweed) {
        // Both ends are inclusive and count code points, not UTF-16 units. A span reaching outside
        // the text is dropped whole; where spans overlap, the later one wins.
        if (span.first < 0 || span.last < span.first || span.last >= points.size())
            continue;
        for (int i = span.first; i <= span.last; ++i)
            rule[i] = span.rule;
    }
    QString html;
    for (qsizetype i = 0; i < points.size();) {
        qsizetype end = i;
        while (end < points.size() && rule[end] == rule[i])
            ++end;
        // Escaping comes after the cut, since entities such as &amp; would shift the positions the
        // rule numbers refer to.
        const QString run = QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData() + i), end - i)
                                .toHtmlEscaped();
        const QString colour = colours.value(rule[i]);
        html += colour.isEmpty() ? run : QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour, run);
        i = end;
    }
    return html;
}

// The returned function keeps a reference to meanings and the two bare pointers, so what they
// refer to must outlive both it and the sheets it makes. Without colours, the pack's own are used.
std::function<void(PageBook &)> VerseSheet::placer(const VerseMeanings &meanings, const ThemeColours *colours,
                                                   NoteBook *notes)
{
    return [&meanings, colours, notes](PageBook &book) {
        book.registerElement(NAME, new VerseSheet(book, meanings, colours, notes));
    };
}

VerseSheet::VerseSheet(PageBook &book, const VerseMeanings &meanings, const ThemeColours *colours, NoteBook *notes)
    : ContentElement(false, &book)
    , m_book(book)
    , m_meanings(meanings)
    , m_colours(colours)
    , m_note(new SheetNote(notes, book.clock(), this))
{
    // A sheet belongs to the page it was opened on.
    connect(&book, &PageBook::pageEntered, this, [this] { close(); });
    if (TouchTool *touch = book.navigation().touchTool()) {
        connect(touch, &TouchTool::touchDown, this, [this](const TouchToolEvent &e) {
            m_lastDown = QPointF(e.params.x, e.params.y);
        });
        connect(touch, &TouchTool::touchMove, this,
                [this](const TouchToolEvent &e) { touchMoved(e.params.x, e.params.y); });
        connect(touch, &TouchTool::touchUp, this, [this](const TouchToolEvent &) { m_holding = false; });
    }
}

void VerseSheet::pressHotspot(int k)
{
    pressHotspot(k, {});
}

void VerseSheet::pressHotspot(int k, std::function<void()> show)
{
    // The press comes down through the window first, so its place is known.
    m_heldOpened = false;
    m_holding = true;
    m_origin = m_lastDown;
    // Numbers the press so that an old timer can be told from the current one: if press 1 is
    // released and press 2 begins before the first timer fires, that timer brings 1, finds 2 in
    // m_press and does nothing.
    const int press = ++m_press;
    m_book.clock().singleShot(kHoldMs, this, [this, press, k, show = std::move(show)] { heldFor(press, k, show); });
}

// Measures the straight distance from where the press began, so 30 across and 40 down counts as
// 50. Once the hold has ended, moving back does not resume it.
void VerseSheet::touchMoved(double x, double y)
{
    if (!m_holding)
        return;
    // Moving as far as a swipe needs makes the press no long press.
    if (std::hypot(x - m_origin.x(), y - m_origin.y()) > ReaderNavigation::kSwipeMinTravel)
        m_holding = false;
}

// Runs when the hold time is over, whether or not the finger is still down. The optional show
// callback runs before open.
void VerseSheet::heldFor(int press, int k, const std::function<void()> &show)
{
    if (press != m_press || !m_holding)
        return;
    m_holding = false;
    m_heldOpened = true;
    if (show)
        show();
    open(k);
}

// Reading the flag clears it, so one long press takes a single tap. A new press clears it too, so
// a flag nobody asked about does not swallow a later tap.
bool VerseSheet::takesTap()
{
    const bool taken = m_heldOpened;
    m_heldOpened = false;
    return taken;
}

// Returns before changing anything when the page is no text page or has no segment k. Otherwise
// all fields are rebuilt, so nothing remains from the segment shown before.
void VerseSheet::open(int k)
{
    const PageContent &page = m_book.content();
    const auto segment = std::find_if(page.segments.begin(), page.segments.end(),
                                      [k](const Segment &s) { return s.k == k; });
    if (page.kind != QLatin1String("text") || segment == page.segments.end())
        return;

    m_segment = k;
    m_lang = m_book.state().lang;
    // The sheet is modal: the paper cannot change while it is open.
    QHash<int, QString> colours;
    // A rule whose pack colour is invalid gets no entry, so its letters stay plain and it gets no
    // line in the rule list. For the others the theme's colour goes before the pack's.
    for (const TajweedRule &rule : m_book.pack().rules()) {
        if (!QColor(rule.colour).isValid())
            continue;
        const QColor papers = m_colours ? m_colours->rule(rule.rule) : QColor();
        colours.insert(rule.rule, papers.isValid() ? papers.name() : rule.colour);
    }
    m_arabicHtml = tajweedHtml(*segment, colours);

    m_refs.clear();
    QStringList shown;
    QStringList en, ur, transliteration;
    m_hasMeanings = false;
    m_source.clear();
    for (const VerseRef &ref : segment->refs) {
        // The plain reference goes to the note and the marked one to the heading: a verse 18:77
        // that goes on overleaf is "18:77" in m_refs and "18:77…" in shown.
        m_refs << ref.text();
        shown << refText(ref);
        const auto verse = m_meanings.verse(ref.surah, ref.ayah);
        // A verse without a meaning is still listed among the references; it only adds no line to
        // the texts.
        if (!verse)
            continue;
        m_hasMeanings = true;
        // One line per verse; a verse begun or ended overleaf is given whole.
        const QString number = isolated(QStringLiteral("(%1)").arg(ref.ayah));
        en << number + QLatin1Char(' ') + verse->en;
        ur << number + QLatin1Char(' ') + verse->ur;
        transliteration << number + QLatin1Char(' ') + verse->transliteration;
        // There is one source for each language, so with several verses the last one that has a
        // meaning decides it.
        for (const QString &key : {QStringLiteral("en"), QStringLiteral("ur")})
            m_source.insert(key, m_meanings.source(ref.surah, key));
    }
    m_refsText = isolated(shown.join(QStringLiteral(" \u00b7 ")));
    m_note->show(m_refs, m_lang);
    m_meaning = {{QStringLiteral("en"), en.join(QLatin1Char('\n'))}, {QStringLiteral("ur"), ur.join(QLatin1Char('\n'))}};
    m_transliteration = transliteration.join(QLatin1Char('\n'));

    // One line per rule coloured in the segment, in rule order.
    QList<int> used;
    // Collects each rule once, however many spans use it, and only if it has a colour.
    for (const TajweedSpan &span : segment->tajweed)
        if (colours.contains(span.rule) && !used.contains(span.rule))
            used.append(span.rule);
    std::sort(used.begin(), used.end());
    m_rules.clear();
    for (const int number : used) {
        for (const TajweedRule &rule : m_book.pack().rules()) {
            if (rule.rule != number)
                continue;
            m_rules.append(QVariantMap{{QStringLiteral("rule"), number},
                                       {QStringLiteral("colour"), colours.value(number)},
                                       {QStringLiteral("name"), rule.name.value(m_lang, rule.name.value(QStringLiteral("en")))}});
        }
    }
    // No Hindi translation ships: a Hindi reader starts with the English one.
    m_meaningLang = m_lang == QLatin1String("ur") ? QStringLiteral("ur") : QStringLiteral("en");
    // Both signals go out before the sheet is made visible, so that it appears with the new
    // segment's content.
    emit contentChanged();
    emit meaningChanged();
    setVisible(true);
}

QString VerseSheet::meaning() const
{
    return m_meaning.value(m_meaningLang);
}

QString VerseSheet::meaningSource() const
{
    return m_source.value(m_meaningLang);
}

void VerseSheet::setMeaningLang(const QString &lang)
{
    if (m_meaningLang == lang)
        return;
    m_meaningLang = lang;
    emit meaningChanged();
}

void VerseSheet::close()
{
    setVisible(false);
}

// A hidden sheet takes no control. The note is asked after the sheet's own fixed names, and a
// control it refuses goes on to the rule check. "btnSheetRule" has 12 characters, so
// "btnSheetRule4" gives rule 4.
bool VerseSheet::tap(const QString &control)
{
    if (!isVisible())
        return false;
    if (control == QLatin1String("btnSheetPlay"))
        playHandler();
    else if (control == QLatin1String("btnSheetBookmark"))
        bookmarkHandler();
    else if (control == QLatin1String("btnSheetClose") || control == QLatin1String("mcSheetOutside"))
        close();
    else if (control == QLatin1String("btnMeaningEn"))
        setMeaningLang(QStringLiteral("en"));
    else if (control == QLatin1String("btnMeaningUr"))
        setMeaningLang(QStringLiteral("ur"));
    else if (m_note->tap(control))
        return true;
    else if (control.startsWith(QLatin1String("btnSheetRule")))
        ruleHandler(control.mid(12).toInt());
    else
        return false;
    return true;
}

// Closes the sheet first, then taps the segment's hotspot by name: segment 3 becomes "btn3".
void VerseSheet::playHandler()
{
    const int k = m_segment;
    close();
    // The hotspot's own tap: whatever its layer does on a tap, it does here.
    m_book.tap(QStringLiteral("btn%1").arg(k));
}

void VerseSheet::bookmarkHandler()
{
    // Bookmarks the page; a page already marked stays marked.
    auto *bookmarks = qobject_cast<BookmarkComponent *>(m_book.element(BookmarkComponent::NAME));
    // clickHandler is called only while the marker is gray, so a second tap leaves the bookmark
    // alone. The sheet stays open either way.
    if (bookmarks && bookmarks->mcBookMark()->label() == BookmarkMarker::GRAY)
        bookmarks->clickHandler();
}

// Swaps the sheet for the legend, opened at the given rule. With no legend, or a number below 1
// such as the 0 that toInt gives for a bad suffix, the sheet stays open.
void VerseSheet::ruleHandler(int rule)
{
    auto *legend = qobject_cast<TajweedLegend *>(m_book.element(TajweedLegend::NAME));
    if (!legend || rule < 1)
        return;
    close();
    legend->setVisible(true);
    legend->clickHandler(rule);
}

} // namespace tarvelo
