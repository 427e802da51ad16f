#pragma once

#include "core/caretblink.h"
#include "core/tapwiring.h"
#include "reader/contentelement.h"
#include "search/searchindex.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <future>
#include <memory>

namespace tarvelo {

class PageBook;

// The search window (mcSearch): one field (txtSearch) whose text is searched
// as it is typed, and one row per verse found (btnResult1, btnResult2… best
// first), each naming the chapter and verse and showing the text that
// matched with its matching words marked. A row opens the verse's page with
// the verse highlighted for a moment.
class SearchWindow : public ContentElement
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("placed on the page book")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY resultsChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY resultsChanged)
    Q_PROPERTY(int resultCount READ resultCount NOTIFY resultsChanged)
    Q_PROPERTY(QString lang READ lang NOTIFY langChanged)
    // Whether the field's caret is drawn now (it blinks only a while).
    Q_PROPERTY(bool caretShown READ caretShown NOTIFY caretShownChanged)

public:
    static inline const QString NAME = QStringLiteral("mcSearch");
    // How long an opened verse stays highlighted.
    static constexpr int kHighlightMs = 2500;
    // The search control answers as the reader's other controls do, once
    // they are wired after the reader opens.
    static constexpr int kWiringDelayMs = 500;

    // The factory that places a search window on every book, over one index
    // (none where the pack has not loaded).
    static std::function<void(PageBook &)> placer(std::shared_ptr<SearchIndexSource> index);

    SearchWindow(PageBook &book, std::shared_ptr<SearchIndexSource> index);

    QString query() const { return m_query; }
    // Searches at once: the rows are those of this text.
    void setQuery(const QString &query);
    QVariantList rows() const { return m_rows; }
    int resultCount() const { return int(m_hits.size()); }
    const QList<SearchHit> &hits() const { return m_hits; }
    QString lang() const { return m_lang; }
    bool caretShown() const { return m_caret.shown(); }

    // Shows the window with its last query, or closes it.
    void toggle();
    // A tap on one of the window's controls (btnSearch, btnCloseSearch,
    // mcSearchShade, btnResultN); false when it has none such.
    Q_INVOKABLE bool tap(const QString &control);
    // Opens the verse of row n (1…), closing the window.
    void openResult(int n);

signals:
    void resultsChanged();
    void langChanged();
    void caretShownChanged();

private:
    const SearchIndex *index() const;
    QVariantMap rowOf(const SearchHit &hit, int n) const;

    PageBook &m_book;
    std::shared_ptr<SearchIndexSource> m_index;
    QString m_query;
    QString m_lang = QStringLiteral("en");
    QList<SearchHit> m_hits;
    QVariantList m_rows;
    TapWiring m_wiring;
    CaretBlink m_caret;
};

// A text with the ranges given marked, as rich text; at most about `words`
// words of it around the first mark, the rest left out with an ellipsis.
QString markedText(const QString &text, const QList<std::pair<qsizetype, qsizetype>> &marks, int words);

} // namespace tarvelo
