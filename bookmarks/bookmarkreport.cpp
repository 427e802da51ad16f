#include "bookmarkreport.h"

#include "core/appstate.h"
#include "bookmarks/bookmarkcomponent.h"
#include "bookmarks/bookmarkflags.h"
#include "bookmarks/bookmarkmarker.h"
#include "bookmarks/booklistwindow.h"
#include "bookmarks/bookrow.h"
#include "reader/pagebook.h"

#include <QJsonArray>

namespace tarvelo {

void reportBookmarks(const AppState &appState, const PageBook *book, QJsonObject &state)
{
    state.insert(QStringLiteral("arrBookMe"),
                 appState.arrBookMe ? QJsonValue(BookmarkFlags::toStored(*appState.arrBookMe)) : QJsonValue());
    const auto *component = book ? qobject_cast<BookmarkComponent *>(book->element(BookmarkComponent::NAME)) : nullptr;
    QJsonArray rows;
    if (component)
        for (const BookRow *row : component->mcWinBookList()->rows())
            rows.append(row->num());
    state.insert(QStringLiteral("marker"), component ? QJsonValue(component->mcBookMark()->state()) : QJsonValue());
    state.insert(QStringLiteral("bookList"), rows);
    // The marker of the page shown beside the page in view, null with none.
    state.insert(QStringLiteral("besideMarker"), component && component->besidePage() > 0
                                                     ? QJsonValue(component->mcBesideBookMark()->state())
                                                     : QJsonValue());
}

} // namespace tarvelo
