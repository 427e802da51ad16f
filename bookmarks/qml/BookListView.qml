import QtQuick
import Tarvelo.Core
import Tarvelo.Reader
import Tarvelo.Aids
import Tarvelo.Bookmarks

// The bookmark list window: a title bar with the close button, and the
// kinetic list: the bar that bookmarks or un-bookmarks the page in view, then
// one row per bookmarked page.
OverPages {
    id: view
    objectName: "mcWinBookList"
    property var book: null
    property var bookMe: null
    property string lang: "en"
    readonly property var win: bookMe ? bookMe.mcWinBookList : null

    Accessible.role: Accessible.Dialog
    Accessible.name: Captions.text("bookListTitle", lang)

    // The rows' names: page and chapter.
    PageSpeech {
        id: speech
        book: view.book
        captions: Captions
        lang: view.lang
    }

    // Over the page the window is modal: taps beside it reach nothing of the
    // page. The bars and the page tools above it stay live, so the page can
    // still be turned (which closes the window) and the bookmarks button
    // closes it again.
    MouseArea {
        objectName: "mcWinBookListShade"
        y: 238; width: parent.width; height: 1194 - y
        Rectangle { anchors.fill: parent; color: "#8c0f1f18" }
    }

    Rectangle {
        id: panel
        objectName: "mcWinBookListPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 290; width: 750; height: 760
        radius: 28
        color: Colours.surface
        // Taps on the panel itself do not reach the backdrop.
        MouseArea { anchors.fill: parent }

        Rectangle {
            id: titleBar
            width: parent.width; height: 110
            radius: 28
            color: Colours.bar
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 28; color: parent.color }

            Caption {
                objectName: "bookListTitle"
                key: "bookListTitle"
                lang: view.lang
                // Room for the notes button beside it, when there is one.
                // Urdu's title takes part of the notes button's width.
                x: 32; width: (view.bookMe && view.bookMe.opensNotes ? 360 : 450) + (lang === "ur" ? 24 : 0)
                height: parent.height
                horizontalAlignment: Text.AlignLeft
                size: 38
                font.bold: true
                color: Colours.buttonInk
            }
            // On to the notes on verses, the list beside this one.
            StageButton {
                objectName: "btnNotes"
                captionKey: "btnNotes"
                lang: view.lang
                visible: view.bookMe !== null && view.bookMe.opensNotes
                x: lang === "ur" ? 422 : 398; width: lang === "ur" ? 106 : 130
                height: lang === "ur" ? 104 : 74; y: (110 - height) / 2
                color: Colours.surface
                caption.color: Colours.heading
                onTapped: view.bookMe.tap(objectName)
            }
            StageButton {
                objectName: "btnCloseBookMarkWin"
                captionKey: "btnCloseBookMarkWin"
                lang: view.lang
                // Nastaliq stacks the letters of "close": Urdu takes the bar's
                // height, and its caption the button's.
                x: lang === "ur" ? 530 : 540; width: lang === "ur" ? 196 : 186
                height: lang === "ur" ? 104 : 74; y: (110 - height) / 2
                caption.anchors.topMargin: lang === "ur" ? 2 : 6
                caption.anchors.bottomMargin: lang === "ur" ? 2 : 6
                color: Colours.surface
                caption.color: Colours.heading
                onTapped: view.bookMe.tap(objectName)
            }
        }

        Flickable {
            id: scroller
            objectName: "bookListScroller"
            x: 0; y: titleBar.height
            width: 750; height: 610
            clip: true
            contentWidth: width
            contentHeight: Math.max(view.win ? view.win.contentHeight : 0, height)
            flickableDirection: Flickable.VerticalFlick
            // The ends can be pulled past and spring back when let go.
            boundsBehavior: Flickable.DragAndOvershootBounds
            // The list's own moves (back within its ends) ease out exponentially.
            rebound: Transition {
                NumberAnimation { properties: "x,y"; duration: 500; easing.type: Easing.OutExpo }
            }

            Rectangle {
                objectName: "mcThisPage"
                x: 24; y: 20; width: 702; height: 122
                radius: 20
                color: Colours.edge

                Caption {
                    objectName: "lblBookmarkThisPage"
                    key: "lblBookmarkThisPage"
                    lang: view.bookMe ? view.bookMe.lblBookmarkThisPage.variant : "en"
                    x: 24; width: 400; height: parent.height
                    horizontalAlignment: Text.AlignLeft
                    size: 32
                }
                StageButton {
                    objectName: "btnAddBookMark"
                    captionKey: "btnAddBookMark"
                    lang: view.lang
                    visible: view.win !== null && view.win.btnAddBookMarkVisible
                    // Nastaliq takes the bar's height.
                    x: 440; y: lang === "ur" ? 8 : 22; width: 240; height: lang === "ur" ? 106 : 78
                    onTapped: view.bookMe.tap(objectName)
                }
                StageButton {
                    objectName: "btnRemoveBookmark"
                    captionKey: "btnRemoveBookmark"
                    lang: view.lang
                    visible: view.win !== null && view.win.btnRemoveBookmarkVisible
                    x: 440; y: 22; width: 240; height: 78
                    color: "#b3432f"
                    border.color: "#7d2d20"
                    onTapped: view.bookMe.tap(objectName)
                }
            }

            // The row container: rows sit where the model put them.
            Item {
                objectName: "mcCon"
                width: 750
                height: view.win ? view.win.contentHeight : 0
                Accessible.role: Accessible.List
                Accessible.name: Captions.text("bookListTitle", view.lang)

                Repeater {
                    model: view.win ? view.win.rows : []
                    delegate: BookRowView {
                        required property var modelData
                        book: view.book
                        row: modelData
                        lang: view.lang
                        Accessible.role: Accessible.ListItem
                        Accessible.name: speech.pageName(modelData.num)
                        x: modelData.x; y: modelData.y
                        width: 750; height: view.bookMe.rowHeight
                        onTapped: (control) => view.bookMe.tapRow(control, modelData.num)
                    }
                }
            }

            LanguageCaption {
                objectName: "bookListEmpty"
                key: "bookListEmpty"
                visible: view.win !== null && view.win.rows.length === 0
                x: 60; y: 200; width: 630; height: 160
                color: Colours.inkMuted
            }
        }

        // Where the list stands within its length.
        Rectangle {
            objectName: "bookListPosition"
            visible: scroller.visibleArea.heightRatio < 1
            x: 736; width: 8; radius: 4
            y: scroller.y + scroller.visibleArea.yPosition * scroller.height
            height: scroller.visibleArea.heightRatio * scroller.height
            color: "#661f5c45"
        }
    }

    // The list follows a drag only once it has moved this far.
    ScrollerHold { distance: 10 }
}
