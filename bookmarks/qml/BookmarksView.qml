import QtQuick
import Tarvelo.Core
import Tarvelo.Aids
import Tarvelo.Bookmarks

// The bookmark component on the page book: the marker, the bookmarks button
// and the list window. Made afresh with each page book, so its captions take
// the language and its list starts at the top at every placement.
Item {
    id: view
    objectName: "mcBookMe"
    property var book: null
    readonly property var bookMe: book ? book.element("mcBookMe") : null
    visible: bookMe !== null && book.pageElements.indexOf("mcBookMe") >= 0

    Loader {
        anchors.fill: parent
        active: view.bookMe !== null
        sourceComponent: Item {
            LanguageLabel { id: placed }

            BookmarkMarkerView {
                objectName: "mcBookMark"
                marker: view.bookMe?.mcBookMark ?? null
                caption: Captions.text("lblBookmarkThisPage", view.bookMe?.lblBookmarkThisPage.variant ?? "en")
                x: 652; y: 110
                onTapped: view.bookMe.tap(objectName)
            }

            StageButton {
                objectName: "btnBookmarks"
                captionKey: "btnBookmarks"
                lang: placed.variant
                // In the Urdu tool row, taller for Nastaliq and narrower beside the
                // wider loop switch.
                x: Captions.toolX(lang, lang === "ur" ? 506 : 470, width); y: lang === "ur" ? 112 : 124
                width: lang === "ur" ? 130 : 166; height: lang === "ur" ? 88 : 76
                onTapped: view.bookMe.tap(objectName)
            }

            // The list window is made when it first opens; it places itself
            // over the pages.
            Loader {
                readonly property bool shown: view.bookMe?.mcWinBookList.visible ?? false
                active: shown || item !== null
                visible: shown
                sourceComponent: BookListView {
                    book: view.book
                    bookMe: view.bookMe
                    lang: placed.variant
                }
            }
        }
    }
}
