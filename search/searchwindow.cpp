#include "searchwindow.h"

#include "core/appstate.h"
#include "core/captions.h"
#include "core/clock.h"
#include "core/interfacetext.h"
#include "reader/pagebook.h"
#include "reader/versejump.h"

namespace tarvelo {

namespace {

const QString kResult = QStringLiteral("btnResult");

QString fontOf(VerseText text)
{
    switch (text) {
    case VerseText::Arabic: return QStringLiteral("Amiri Quran");
    case VerseText::Urdu: return QStringLiteral("Tarvelo Nastaliq");
    case VerseText::Transliteration:
    case VerseText::English: break;
    }
    return QStringLiteral("Noto Sans");
}

QString langOf(VerseText text)
{
    switch (text) {
    case VerseText::Arabic: return QStringLiteral("ar");
    case VerseText::Urdu: return QStringLiteral("ur");
    case VerseText::Transliteration:
    case VerseText::English: break;
    }
    return QStringLiteral("en");
}

} // namespace

QString markedText(const QString &text, const QList<std::pair<qsizetype, qsizetype>> &marks, int words)
{
    // Where the shown part starts and ends: a few words before the first
    // mark, and as many after as the rest allows.
    const QList<FoldedWord> all = searchWords(text);
    qsizetype first = 0;
    if (!marks.isEmpty())
        for (qsizetype w = 0; w < all.size(); ++w)
            if (all[w].start >= marks.first().first) {
                first = std::max<qsizetype>(0, w - words / 4);
                break;
            }
    const qsizetype last = std::min<qsizetype>(all.size(), first + words);
    if (all.isEmpty())
        return text.toHtmlEscaped();
    const qsizetype from = first == 0 ? 0 : all[first].start;
    const qsizetype to = last == all.size() ? text.size() : all[last - 1].end;

    const QString ellipsis = QStringLiteral("\u2026");
    QString html = from > 0 ? ellipsis + QLatin1Char(' ') : QString();
    qsizetype at = from;
    for (const auto &[start, end] : marks) {
        if (end <= from || start >= to)
            continue;
        const qsizetype s = std::max(start, from);
        const qsizetype e = std::min(end, to);
        html += text.mid(at, s - at).toHtmlEscaped();
        html += QStringLiteral("<span style=\"color:#b5451b; font-weight:bold\">%1</span>").arg(text.mid(s, e - s).toHtmlEscaped());
        at = e;
    }
    html += text.mid(at, to - at).toHtmlEscaped();
    if (to < text.size())
        html += QLatin1Char(' ') + ellipsis;
    return html;
}

std::function<void(PageBook &)> SearchWindow::placer(std::shared_ptr<SearchIndexSource> index)
{
    return [index](PageBook &book) { book.registerElement(NAME, new SearchWindow(book, index)); };
}

SearchWindow::SearchWindow(PageBook &book, std::shared_ptr<SearchIndexSource> index)
    : ContentElement(false, &book)
    , m_book(book)
    , m_index(std::move(index))
    , m_caret(book.clock())
{
    connect(&m_caret, &CaretBlink::shownChanged, this, &SearchWindow::caretShownChanged);
    connect(this, &ContentElement::visibleChanged, this, [this] {
        if (isVisible())
            m_caret.restart();
        else
            m_caret.stop();
    });
    book.clock().singleShot(kWiringDelayMs, this, [this] { m_wiring.wire(QStringLiteral("btnSearch"), [this] { toggle(); }); });
    m_wiring.wire(QStringLiteral("btnCloseSearch"), [this] { setVisible(false); });
    m_wiring.wire(QStringLiteral("mcSearchShade"), [this] { setVisible(false); });
    // A page turned under the window leaves it.
    connect(&book, &PageBook::pageEntered, this, [this] { setVisible(false); });
}

const SearchIndex *SearchWindow::index() const
{
    // A search typed before the index is done waits for it.
    return m_index ? m_index->get() : nullptr;
}

void SearchWindow::toggle()
{
    if (isVisible()) {
        setVisible(false);
        return;
    }
    // The rows speak the language of the moment the window opens.
    if (m_lang != m_book.state().lang) {
        m_lang = m_book.state().lang;
        emit langChanged();
        const QString query = m_query;
        m_query.clear();
        setQuery(query);
    }
    // The index is made when the window first opens, off the main thread,
    // so that it is (nearly) ready when the first key comes; a reader who
    // never searches holds none of it.
    if (m_index)
        m_index->prepare();
    setVisible(true);
}

void SearchWindow::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    if (isVisible())
        m_caret.restart();
    const SearchIndex *searched = index();
    m_hits = searched && !query.trimmed().isEmpty() ? searched->find(query) : QList<SearchHit>();
    m_rows.clear();
    for (qsizetype i = 0; i < m_hits.size(); ++i)
        m_rows.append(rowOf(m_hits[i], int(i + 1)));
    emit resultsChanged();
}

QVariantMap SearchWindow::rowOf(const SearchHit &hit, int n) const
{
    const SearchVerse &verse = *hit.verse;
    const Captions *captions = m_book.captions();
    const QString chapter = captions ? captions->text(QStringLiteral("surah%1").arg(verse.surah), m_lang) : QString();
    const QString number = captions ? captions->text(QStringLiteral("searchVerse"), m_lang).arg(verse.ayah)
                                    : QString::number(verse.ayah);
    // A match in a meaning is shown in it; a reference shows the verse.
    const QString &text = verse.texts[int(hit.text)];
    return {{QStringLiteral("name"), kResult + QString::number(n)},
            {QStringLiteral("ref"), verse.ref()},
            {QStringLiteral("title"), isolated(chapter) + QStringLiteral(" \u00b7 ") + isolated(number)},
            {QStringLiteral("html"), markedText(text, hit.marks, 16)},
            {QStringLiteral("family"), fontOf(hit.text)},
            {QStringLiteral("textLang"), langOf(hit.text)},
            // What a screen reader says of the row: where the verse is, and its text.
            {QStringLiteral("spoken"), chapter + QStringLiteral(", ") + number + QStringLiteral(": ") + text}};
}

bool SearchWindow::tap(const QString &control)
{
    if (control.startsWith(kResult)) {
        bool ok = false;
        const int n = control.mid(kResult.size()).toInt(&ok);
        if (!ok || !isVisible() || n < 1 || n > m_hits.size())
            return false;
        openResult(n);
        return true;
    }
    return m_wiring.tap(control);
}

void SearchWindow::openResult(int n)
{
    const SearchVerse &verse = *m_hits.at(n - 1).verse;
    setVisible(false);
    openVerse(m_book, verse.surah, verse.ayah, kHighlightMs);
}

} // namespace tarvelo
