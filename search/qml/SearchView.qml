import QtQuick
import QtQuick.Controls
import Tarvelo.Core
import Tarvelo.Search

// The search window over the page: its field, how many verses it found and
// one row per verse, best first. The top bar stays live, so its search
// control closes the window again.
OverPages {
    id: view
    objectName: "mcSearch"
    property var book: null
    readonly property SearchWindow search: book ? book.element("mcSearch") : null
    readonly property string lang: search ? search.lang : "en"
    readonly property bool nastaliq: lang === "ur"
    visible: search !== null && search.visible

    Accessible.role: Accessible.Dialog
    Accessible.name: Captions.text("searchTitle", lang)

    MouseArea {
        objectName: "mcSearchShade"
        y: 110; width: parent.width; height: parent.height - y
        onClicked: view.search.tap(objectName)
        Rectangle { anchors.fill: parent; color: "#8c0f1f18" }
    }

    Rectangle {
        id: panel
        objectName: "mcSearchPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 130; width: 750; height: 1050
        radius: 28
        color: Colours.surface
        // Taps on the panel stay on the panel.
        MouseArea { anchors.fill: parent }

        Rectangle {
            id: titleBar
            width: parent.width; height: 110
            radius: 28
            color: Colours.bar
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 28; color: parent.color }

            Caption {
                objectName: "searchTitle"
                key: "searchTitle"
                lang: view.lang
                x: 32; width: 450; height: parent.height
                horizontalAlignment: Text.AlignLeft
                size: 38
                font.bold: true
                color: Colours.buttonInk
            }
            StageButton {
                objectName: "btnCloseSearch"
                captionKey: "btnCloseSearch"
                lang: view.lang
                x: view.nastaliq ? 530 : 540; width: view.nastaliq ? 196 : 186
                height: view.nastaliq ? 104 : 74; y: (110 - height) / 2
                caption.anchors.topMargin: view.nastaliq ? 2 : 6
                caption.anchors.bottomMargin: view.nastaliq ? 2 : 6
                color: Colours.surface
                caption.color: Colours.heading
                onTapped: view.search.tap(objectName)
            }
        }

        TextField {
            id: field
            objectName: "txtSearch"
            x: 24; y: 128; width: 702; height: 90
            palette.base: Colours.field
            palette.text: Colours.fieldInk
            font.pixelSize: 36
            font.family: Captions.fontFamily(view.lang)
            leftPadding: 18
            rightPadding: 18
            // The window's own caret: it stops blinking once the reader
            // stops typing, so an open window wakes nothing.
            cursorDelegate: Rectangle {
                objectName: "mcSearchCaret"
                width: 3
                color: Colours.fieldInk
                visible: field.cursorVisible && field.selectionStart === field.selectionEnd && view.search !== null
                         && view.search.caretShown
            }
            text: view.search ? view.search.query : ""
            onTextEdited: if (view.search) view.search.query = text
            // Enter opens the best verse found.
            Keys.onReturnPressed: view.search.tap("btnResult1")
            Keys.onEnterPressed: view.search.tap("btnResult1")
            Accessible.name: Captions.text("searchTitle", view.lang)
            // Opened again, the last query is selected: typing replaces it.
            onVisibleChanged: {
                if (!visible) {
                    focus = false
                    return
                }
                forceActiveFocus()
                selectAll()
            }
        }

        // What the field takes, while it is empty.
        Caption {
            objectName: "searchHint"
            visible: field.text === "" && field.preeditText === ""
            x: field.x + 18; y: field.y + 6; width: field.width - 36; height: field.height - 12
            key: "txtSearch"
            lang: view.lang
            size: 32
            wraps: false
            horizontalAlignment: Text.AlignLeft
            color: Colours.inkMuted
        }

        Caption {
            objectName: "searchCount"
            visible: view.search !== null && view.search.query.trim() !== ""
            x: 32; y: 226; width: 686; height: view.nastaliq ? 72 : 50
            content: !view.search ? ""
                     : view.search.resultCount === 1 ? Captions.text("searchCountOne", view.lang)
                     : view.search.resultCount > 1 ? Captions.text("searchCount", view.lang).arg(view.search.resultCount)
                     : Captions.text("searchNone", view.lang)
            lang: view.lang
            size: 28
            wraps: false
            horizontalAlignment: Text.AlignLeft
            color: Colours.inkMuted
        }

        ListView {
            id: results
            objectName: "searchResults"
            x: 0; y: 300; width: 750; height: parent.height - y - 20
            clip: true
            spacing: 8
            model: view.search ? view.search.rows : []
            boundsBehavior: Flickable.StopAtBounds
            Accessible.role: Accessible.List
            Accessible.name: Captions.text("searchTitle", view.lang)

            delegate: Rectangle {
                id: row
                required property var modelData
                objectName: modelData.name
                // As tall as its text: a row shows its part of the verse whole.
                x: 24; width: 702; height: verseText.y + verseText.height + 10
                radius: 18
                color: area.pressed ? Colours.cardPressed : Colours.card
                border.color: Colours.edge
                border.width: 2
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: modelData.spoken
                Accessible.onPressAction: view.search.tap(objectName)

                Caption {
                    objectName: "txtResultTitle"
                    x: 22; y: 6; width: parent.width - 44; height: view.nastaliq ? 68 : 46
                    content: row.modelData.title
                    lang: view.lang
                    size: 26
                    font.bold: true
                    wraps: false
                    color: Colours.heading
                    horizontalAlignment: Text.AlignLeft
                }
                Text {
                    id: verseText
                    objectName: "txtResultText"
                    readonly property bool rightToLeft: row.modelData.textLang === "ar" || row.modelData.textLang === "ur"
                    x: 22; y: view.nastaliq ? 72 : 52; width: parent.width - 44
                    text: row.modelData.html
                    textFormat: Text.RichText
                    font.family: row.modelData.family
                    font.pixelSize: row.modelData.textLang === "en" ? 26 : 30
                    // Clear of the row's edges around the marks of the
                    // first and last line.
                    topPadding: 14
                    bottomPadding: 18
                    // The Quran font's marks reach past its letters' edges.
                    leftPadding: 12
                    rightPadding: 12
                    wrapMode: Text.WordWrap
                    horizontalAlignment: rightToLeft ? Text.AlignRight : Text.AlignLeft
                    color: Colours.ink
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    onClicked: view.search.tap(row.objectName)
                }
            }
        }
    }
}
