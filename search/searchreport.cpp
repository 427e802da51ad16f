/*
 * Describes the search window to the driver as one entry of the state object, read from the hits
 * the window already holds, without searching again.
 */
#include "searchreport.h"

#include "reader/pagebook.h"
#include "search/searchwindow.h"

#include <QJsonArray>

namespace tarvelo {

void reportSearch(const PageBook *book, QJsonObject &state)
{
    // qobject_cast passes null through, so a missing book, a missing element and an element of
    // another type all lead to the null entry below.
    const auto *search = book ? qobject_cast<const SearchWindow *>(book->element(SearchWindow::NAME)) : nullptr;
    if (!search) {
        state.insert(QStringLiteral("search"), QJsonValue());
        return;
    }
    QJsonArray results;
    for (const SearchHit &hit : search->hits())
        results.append(hit.verse->ref());
    state.insert(QStringLiteral("search"), QJsonObject{{QStringLiteral("query"), search->query()},
                                                       {QStringLiteral("visible"), search->isVisible()},
                                                       // The segment highlighted on the page, 0 for none.
                                                       {QStringLiteral("highlighted"), book->highlightedSegment()},
                                                       {QStringLiteral("results"), results}});
}

} // namespace tarvelo
