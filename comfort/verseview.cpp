/*
 * Lists the segments of the book's text pages as model rows and keeps the list and the page book
 * at the same place. The rows are built once, when the view is first on with a book or switched
 * on, and point into the content pack. Page turns and highlight changes reach followBook(), which
 * sets the current row and, on a turn, may move the top row. In the other direction, tapRow() and
 * closing the view ask showPage for a row's page. Each change of size or switch is written to the
 * settings store at once.
 */
#include "verseview.h"

#include "content/contentpack.h"
#include "content/versemeanings.h"
#include "core/appstate.h"
#include "core/captions.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "core/themecolours.h"
#include "reader/pagebook.h"
#include "reader/pagespeech.h"
#include "versesheet/versesheet.h"

#include <QJsonObject>

#include <algorithm>

namespace tarvelo {

namespace {
// These are the keys of the kept JSON as well as of report(); with one renamed, load() would no
// longer find the value stored under the old name.
const QString kSize = QStringLiteral("size");
const QString kOn = QStringLiteral("on");
const QString kMeaning = QStringLiteral("meaning");
const QString kTransliteration = QStringLiteral("transliteration");
} // namespace

VerseView::VerseView(Setup setup, QObject *parent)
    : QAbstractListModel(parent)
    , m_setup(std::move(setup))
{
    if (m_setup.colours)
        connect(m_setup.colours, &ThemeColours::changed, this, [this] {
            // The cached HTML holds the old colours, so it goes before dataChanged() makes the
            // views ask for it again.
            m_arabic.clear();
            if (!m_rows.isEmpty())
                emit dataChanged(index(0), index(int(m_rows.size()) - 1), {ArabicRole});
        });
}

// A missing store or value gives the defaults, and a kept size is clamped, so 100 becomes 72. No
// rows are made here even if the view was left on; setBook() does that when the reader opens.
void VerseView::load()
{
    SettingsStore *store = m_setup.openStore ? m_setup.openStore() : nullptr;
    const QJsonObject kept = store ? store->read(SettingsKeys::verseView).toObject() : QJsonObject();
    m_size = std::clamp(kept.value(kSize).toInt(kDefaultSize), kMinSize, kMaxSize);
    m_meaning = kept.value(kMeaning).toBool(false);
    m_transliteration = kept.value(kTransliteration).toBool(false);
    m_on = kept.value(kOn).toBool(false);
    emit sizeChanged();
    emit switchesChanged();
    emit onChanged();
}

// The four values are written as one object, so a change to one of them always carries the other
// three along.
void VerseView::store() const
{
    if (SettingsStore *store = m_setup.openStore ? m_setup.openStore() : nullptr) {
        store->write(SettingsKeys::verseView, QJsonObject{{kOn, m_on}, {kSize, m_size}, {kMeaning, m_meaning},
                                                          {kTransliteration, m_transliteration}});
        store->flush(); // a failing flush leaves this run's choices in memory
    }
}

QString VerseView::lang() const
{
    return m_setup.state ? m_setup.state->lang : QStringLiteral("en");
}

// Runs once: later calls find rows and return. Each row keeps a pointer to its segment, so the
// pack must outlive this model and its segments must stay where they are.
void VerseView::makeRows()
{
    if (!m_rows.isEmpty() || !m_setup.pack)
        return;
    beginResetModel();
    for (int page = 1; page <= m_setup.pack->pageCount(); ++page) {
        const PageContent &content = m_setup.pack->page(page);
        if (content.kind != QLatin1String("text"))
            continue;
        for (const Segment &segment : content.segments)
            m_rows.append({page, &segment});
    }
    endResetModel();
    emit firstChanged(); // the same row number is now a verse
}

void VerseView::setBook(PageBook *book)
{
    if (m_book == book)
        return;
    if (m_book)
        disconnect(m_book, nullptr, this, nullptr);
    m_book = book;
    if (m_book) {
        // A page turn may move the list; a change of highlight only moves the current row.
        connect(m_book, &PageBook::pageChanged, this, [this] { followBook(true); });
        connect(m_book, &PageBook::highlightedSegmentChanged, this, [this] { followBook(false); });
        // load() can switch the view on before there is a book, so the rows and the top row are
        // settled here.
        if (m_on) {
            makeRows();
            setFirst(rowOfPage(m_book->page()));
        }
        // The language is chosen before the reader opens.
        if (!m_rows.isEmpty())
            emit dataChanged(index(0), index(int(m_rows.size()) - 1), {MeaningRole, NameRole});
        emit langChanged();
    }
    // Without a book this sets the current row back to -1.
    followBook(false);
}

void VerseView::setOn(bool on)
{
    if (on == m_on)
        return;
    if (on) {
        makeRows();
        // At the verse heard, else at the page in view.
        const int page = m_book ? m_book->page() : 1;
        setFirst(m_current >= 0 ? m_current : rowOfPage(page));
    } else if (m_book && m_first >= 0 && m_first < m_rows.size() && m_current < 0) {
        // The page view opens at the verse the list was at; a recitation
        // has the page book at the verse heard already.
        if (m_rows[m_first].page != m_book->page() && m_setup.showPage)
            m_setup.showPage(m_rows[m_first].page);
    }
    // The top row is settled before this, so that listeners to onChanged() find it in place, and
    // store() comes after, since it writes m_on.
    m_on = on;
    store();
    emit onChanged();
}

void VerseView::setSize(int px)
{
    // Zooming past an end stops here: one step up from 72 asks for 78, is clamped to 72 and
    // returns without a write or a signal.
    px = std::clamp(px, kMinSize, kMaxSize);
    if (px == m_size)
        return;
    m_size = px;
    store();
    emit sizeChanged();
}

void VerseView::setFirst(int row)
{
    // The inner max keeps the upper bound at 0 when there are no rows, since std::clamp needs a
    // range that is not reversed.
    row = std::clamp(row, 0, std::max(0, int(m_rows.size()) - 1));
    if (row == m_first)
        return;
    m_first = row;
    emit firstChanged();
}

int VerseView::firstSegment() const
{
    return m_first < m_rows.size() ? m_rows[m_first].segment->k : 0;
}

// Rows are in page order, so the first one at or past the page is the answer. If pages 3 and 5
// have rows and 4 has none, page 4 gives the first row of page 5. Past the last page it is the
// last row, and without rows 0.
int VerseView::rowOfPage(int page) const
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [page](const Row &row) { return row.page >= page; });
    return found == m_rows.end() ? std::max(0, int(m_rows.size()) - 1) : int(found - m_rows.begin());
}

// A hotspot number is looked up within its page only, so the search starts at the page's first row
// and ends where the page changes. A page without rows gives -1, as the row found belongs to a
// later page.
int VerseView::rowOf(int page, int k) const
{
    for (qsizetype i = rowOfPage(page); i < m_rows.size() && m_rows[i].page == page; ++i)
        if (m_rows[i].segment->k == k)
            return int(i);
    return -1;
}

void VerseView::followBook(bool turned)
{
    const int k = m_book ? m_book->highlightedSegment() : 0;
    // A k of 0 means nothing is highlighted. The rows are tested too, as the book can report a
    // highlight before the view has been opened.
    const int current = k > 0 && !m_rows.isEmpty() ? rowOf(m_book->page(), k) : -1;
    if (current != m_current) {
        m_current = current;
        emit currentChanged();
    }
    // A page turned under the list (Next, Previous, play-on) brings its verses in view.
    if (m_on && m_book && m_current < 0 && !m_rows.isEmpty() && m_rows[m_first].page != m_book->page()
        && turned && m_book->content().kind == QLatin1String("text"))
        setFirst(rowOfPage(m_book->page()));
}

void VerseView::tap(const QString &control)
{
    if (control == QLatin1String("btnVerseView")) {
        setOn(!m_on);
    } else if (control == QLatin1String("btnVerseSmaller")) {
        zoom(-1);
    } else if (control == QLatin1String("btnVerseLarger")) {
        zoom(1);
    } else if (control == QLatin1String("btnVerseMeaning") || control == QLatin1String("btnVerseTransliteration")) {
        // The reference picks the switch, so both buttons share the flip, the write and the
        // signal.
        bool &on = control == QLatin1String("btnVerseMeaning") ? m_meaning : m_transliteration;
        on = !on;
        store();
        emit switchesChanged();
    }
}

void VerseView::tapRow(int row)
{
    if (!m_book || row < 0 || row >= m_rows.size())
        return;
    if (m_rows[row].page != m_book->page() && m_setup.showPage)
        m_setup.showPage(m_rows[row].page);
    // Passed on only if the book now shows the row's page, because "btn3" names a hotspot on
    // whichever page is in view.
    if (m_book->page() == m_rows[row].page)
        m_book->tap(QStringLiteral("btn%1").arg(m_rows[row].segment->k));
}

int VerseView::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

// The HTML is made when a row is first asked for and kept under its row number. That holds because
// rows do not move once built; only a colour change empties the cache.
QString VerseView::arabicOf(int row) const
{
    auto cached = m_arabic.constFind(row);
    if (cached != m_arabic.cend())
        return *cached;
    QHash<int, QString> colours;
    for (const TajweedRule &rule : m_setup.pack->rules()) {
        // A rule whose own colour cannot be read is left out altogether, even if the paper has one
        // for it. Otherwise the paper's colour wins and the pack's is the fallback.
        if (!QColor(rule.colour).isValid())
            continue;
        const QColor papers = m_setup.colours ? m_setup.colours->rule(rule.rule) : QColor();
        colours.insert(rule.rule, papers.isValid() ? papers.name() : rule.colour);
    }
    return *m_arabic.insert(row, tajweedHtml(*m_rows[row].segment, colours));
}

// The member pointer chooses which text of the verse is taken, so meanings and transliteration
// share this code. Verses 1 and 2 give "(1) …" and "(2) …" on two lines; a verse without an entry
// gets no line.
QString VerseView::linesOf(const Row &row, QString VerseMeanings::Verse::*said) const
{
    // One line per verse, numbered, as the verse sheet gives them.
    QStringList lines;
    for (const VerseRef &ref : row.segment->refs)
        if (const auto verse = m_setup.meanings ? m_setup.meanings->verse(ref.surah, ref.ayah) : std::nullopt)
            lines << QStringLiteral("(%1) %2").arg(ref.ayah).arg((*verse).*said);
    return lines.join(QLatin1Char('\n'));
}

QVariant VerseView::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case RefRole: {
        QStringList refs;
        for (const VerseRef &ref : row.segment->refs)
            refs << ref.text();
        return refs.join(QStringLiteral(" \u00b7 "));
    }
    case ArabicRole:
        return arabicOf(index.row());
    case MeaningRole:
        return linesOf(row, lang() == QLatin1String("ur") ? &VerseMeanings::Verse::ur : &VerseMeanings::Verse::en);
    case TransliterationRole:
        return linesOf(row, &VerseMeanings::Verse::transliteration);
    case NameRole:
        return m_setup.captions ? PageSpeech::versesName(row.segment->refs, *m_setup.captions, lang()) : QString();
    case TextRole:
        return row.segment->text;
    case PageRole:
        return row.page;
    default:
        return {};
    }
}

QHash<int, QByteArray> VerseView::roleNames() const
{
    return {{RefRole, "ref"},   {ArabicRole, "arabic"}, {MeaningRole, "meaning"}, {TransliterationRole, "transliteration"},
            {NameRole, "name"}, {TextRole, "text"},     {PageRole, "page"}};
}

QJsonObject VerseView::report() const
{
    // Empty without rows, or when the top segment has no verse references.
    const QString first = m_first < m_rows.size() && !m_rows[m_first].segment->refs.isEmpty()
                              ? m_rows[m_first].segment->refs.first().text()
                              : QString();
    return {{kOn, m_on},
            {kSize, m_size},
            {kMeaning, m_meaning},
            {kTransliteration, m_transliteration},
            {QStringLiteral("first"), first}};
}

} // namespace tarvelo
