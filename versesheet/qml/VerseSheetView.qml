import QtQuick
import QtQuick.Controls
import Tarvelo.Core
import Tarvelo.VerseSheet

// The verse sheet over the page: a tap outside it, Escape or its close
// button closes it.
OverPages {
    id: view
    property var book: null
    readonly property VerseSheet sheet: book ? book.element("mcVerseSheet") : null
    readonly property string lang: sheet ? sheet.lang : "en"
    readonly property bool rtl: Captions.isRightToLeft(lang)
    // Nastaliq stacks the letters of "close" about 95 units high.
    readonly property int buttonHeight: lang === "ur" ? 116 : 96
    visible: sheet !== null && sheet.visible

    // The page dims behind the sheet; a tap on it closes the sheet.
    Rectangle {
        objectName: "mcSheetOutside"
        anchors.fill: parent
        color: "#80000000"
        MouseArea {
            anchors.fill: parent
            onClicked: view.sheet.tap(parent.objectName)
        }
    }

    Rectangle {
        id: panel
        objectName: "mcVerseSheet"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 150; width: 690; height: 1030
        radius: 26
        color: Colours.sheet
        border.color: Colours.heading
        border.width: 3
        // The sheet takes the keyboard while it is open: Escape closes it.
        Keys.onEscapePressed: view.sheet.tap("btnSheetClose")
        onVisibleChanged: visible ? forceActiveFocus() : (focus = false)
        // Taps on the sheet stay on the sheet.
        MouseArea { anchors.fill: parent }

        Caption {
            objectName: "txtSheetRefs"
            x: 28; y: 18; width: parent.width - 56; height: 50
            content: view.sheet ? view.sheet.refsText : ""
            family: "Noto Sans"
            size: 28
            font.bold: true
            color: Colours.heading
            horizontalAlignment: Text.AlignLeft
        }

        Flickable {
            id: body
            objectName: "mcSheetBody"
            x: 28; y: 76; width: parent.width - 56; height: parent.height - 76 - 36 - view.buttonHeight
            contentHeight: column.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                width: body.width
                spacing: 14

                Text {
                    objectName: "txtSheetArabic"
                    width: parent.width
                    text: view.sheet ? view.sheet.arabicHtml : ""
                    textFormat: Text.RichText
                    font.family: "Amiri Quran"
                    font.pixelSize: 44
                    lineHeight: 1.15
                    // Clear of the sheet's other texts above and below the
                    // marks of the first and last line.
                    topPadding: 10
                    bottomPadding: 10
                    leftPadding: 4
                    rightPadding: 4
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignRight
                    color: Colours.ink
                }

                // The reader's note on a verse of the sheet.
                Column {
                    id: noteBox
                    objectName: "mcSheetNote"
                    readonly property var note: view.sheet ? view.sheet.note : null
                    visible: note !== null && note.available
                    width: parent.width
                    spacing: 10

                    Row {
                        width: parent.width
                        spacing: 12
                        layoutDirection: view.rtl ? Qt.RightToLeft : Qt.LeftToRight
                        // A sheet of several verses: which one the note is on.
                        Repeater {
                            model: noteBox.note && noteBox.note.verses.length > 1 ? noteBox.note.verses : []
                            StageButton {
                                required property var modelData
                                required property int index
                                objectName: "btnNoteVerse" + (index + 1)
                                width: 130; height: 64
                                golden: noteBox.note.verse === modelData
                                Accessible.name: modelData
                                caption.content: modelData
                                caption.family: "Noto Sans"
                                caption.wraps: false
                                captionSize: 26
                                onTapped: view.sheet.tap(objectName)
                            }
                        }
                        StageButton {
                            objectName: "btnNote"
                            captionKey: noteBox.note && noteBox.note.text !== "" ? "btnNoteEdit" : "btnNote"
                            lang: view.lang
                            width: 260; height: view.buttonHeight - 20
                            visible: noteBox.note !== null && !noteBox.note.editing
                            onTapped: view.sheet.tap(objectName)
                        }
                    }
                    Caption {
                        objectName: "txtNoteShown"
                        visible: noteBox.note !== null && !noteBox.note.editing && noteBox.note.text !== ""
                        width: parent.width
                        growsWithText: true
                        content: noteBox.note ? noteBox.note.text : ""
                        size: 26
                        horizontalAlignment: Text.AlignLeft
                    }
                    Caption {
                        objectName: "txtNoteDate"
                        visible: noteBox.note !== null && !noteBox.note.editing && noteBox.note.updated !== ""
                        width: parent.width; height: view.lang === "ur" ? 56 : 40
                        content: noteBox.note ? Captions.text("noteUpdated", view.lang).arg(noteBox.note.updated) : ""
                        lang: view.lang
                        size: 20
                        wraps: false
                        horizontalAlignment: Text.AlignLeft
                        color: Colours.inkMuted
                    }
                    TextArea {
                        id: noteField
                        objectName: "txtNote"
                        visible: noteBox.note !== null && noteBox.note.editing
                        width: parent.width; height: 240
                        wrapMode: TextEdit.Wrap
                        font.pixelSize: 28
                        font.family: Captions.fontFamily(view.lang)
                        color: Colours.fieldInk
                        // The sheet's own caret: it stops blinking once the
                        // reader stops typing, so an open note wakes nothing.
                        cursorDelegate: Rectangle {
                            objectName: "mcNoteCaret"
                            width: 3
                            color: Colours.fieldInk
                            visible: noteField.cursorVisible && noteField.selectionStart === noteField.selectionEnd
                                     && noteBox.note !== null && noteBox.note.caretShown
                        }
                        text: noteBox.note ? noteBox.note.draft : ""
                        onTextChanged: if (noteBox.note && text !== noteBox.note.draft) noteBox.note.draft = text
                        Accessible.name: Captions.text("txtNote", view.lang)
                        background: Rectangle { color: Colours.field; border.color: Colours.edge; border.width: 2; radius: 10 }
                        // A note taken up again is written on from its end.
                        onVisibleChanged: if (visible) { cursorPosition = length; forceActiveFocus() }
                    }
                    StageButton {
                        objectName: "btnSaveNote"
                        captionKey: "btnSaveNote"
                        lang: view.lang
                        visible: noteBox.note !== null && noteBox.note.editing
                        width: 260; height: view.buttonHeight - 20
                        golden: true
                        onTapped: view.sheet.tap(objectName)
                    }
                }

                // The meaning, with a switch between the two translations.
                Row {
                    visible: view.sheet !== null && view.sheet.hasMeanings
                    spacing: 12
                    layoutDirection: view.rtl ? Qt.RightToLeft : Qt.LeftToRight
                    width: parent.width
                    Caption {
                        key: "sheetMeaning"
                        lang: view.lang
                        width: parent.width - 2 * 160 - 2 * 12; height: 64
                        horizontalAlignment: Text.AlignLeft
                        size: 26
                        font.bold: true
                        color: Colours.inkSoft
                    }
                    Repeater {
                        model: [["btnMeaningEn", "langEn", "en"], ["btnMeaningUr", "langUr", "ur"]]
                        StageButton {
                            required property var modelData
                            objectName: modelData[0]
                            width: 160; height: 64
                            captionKey: modelData[1]
                            lang: modelData[2]
                            golden: view.sheet !== null && view.sheet.meaningLang === modelData[2]
                            onTapped: view.sheet.tap(objectName)
                        }
                    }
                }
                Caption {
                    objectName: "txtSheetMeaning"
                    visible: view.sheet !== null && view.sheet.hasMeanings
                    width: parent.width
                    growsWithText: true
                    content: view.sheet ? view.sheet.meaning : ""
                    lang: view.sheet ? view.sheet.meaningLang : "en"
                    size: 28
                    horizontalAlignment: Text.AlignLeft
                }
                Caption {
                    objectName: "txtSheetSource"
                    visible: view.sheet !== null && view.sheet.hasMeanings
                    width: parent.width
                    growsWithText: true
                    content: view.sheet ? view.sheet.meaningSource : ""
                    family: "Noto Sans"
                    size: 20
                    font.italic: true
                    horizontalAlignment: Text.AlignLeft
                    color: Colours.inkMuted
                }
                Caption {
                    visible: view.sheet !== null && !view.sheet.hasMeanings
                    key: "sheetNoMeaning"
                    lang: view.lang
                    width: parent.width; height: 70
                    size: 24
                }

                Caption {
                    visible: view.sheet !== null && view.sheet.hasMeanings
                    key: "sheetTransliteration"
                    lang: view.lang
                    width: parent.width; height: 56
                    horizontalAlignment: Text.AlignLeft
                    size: 26
                    font.bold: true
                    color: Colours.inkSoft
                }
                Caption {
                    objectName: "txtSheetTransliteration"
                    visible: view.sheet !== null && view.sheet.hasMeanings
                    width: parent.width
                    growsWithText: true
                    content: view.sheet ? view.sheet.transliteration : ""
                    family: "Noto Sans"
                    size: 26
                    font.italic: true
                    horizontalAlignment: Text.AlignLeft
                }

                // The rules coloured in this segment; each opens its description.
                Caption {
                    visible: rulesColumn.count > 0
                    key: "sheetRules"
                    lang: view.lang
                    // Nastaliq stacks the letters of the longer Urdu heading.
                    width: parent.width; height: view.lang === "ur" ? 96 : 56
                    horizontalAlignment: Text.AlignLeft
                    size: 26
                    font.bold: true
                    color: Colours.inkSoft
                }
                Column {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        id: rulesColumn
                        model: view.sheet ? view.sheet.rules : []
                        delegate: Rectangle {
                            id: ruleLine
                            required property var modelData
                            objectName: "btnSheetRule" + modelData.rule
                            width: parent.width; height: 64
                            radius: 14
                            color: ruleArea.pressed ? Colours.cardPressed : Colours.card
                            border.color: Colours.edge
                            border.width: 2
                            Accessible.role: Accessible.Button
                            Accessible.name: ruleName.text
                            Accessible.onPressAction: view.sheet.tap(objectName)
                            Row {
                                LayoutMirroring.enabled: view.rtl
                                anchors.fill: parent
                                anchors.leftMargin: 14
                                anchors.rightMargin: 14
                                spacing: 16
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 70; height: 40; radius: 10
                                    color: ruleLine.modelData.colour
                                }
                                Caption {
                                    id: ruleName
                                    width: parent.width - 86; height: parent.height
                                    content: ruleLine.modelData.name
                                    lang: view.lang
                                    size: 26
                                    wraps: false
                                    // Mirrored to the right for Urdu by the caption itself.
                                    horizontalAlignment: Text.AlignLeft
                                }
                            }
                            MouseArea {
                                id: ruleArea
                                anchors.fill: parent
                                onClicked: view.sheet.tap(ruleLine.objectName)
                            }
                        }
                    }
                }
            }
        }

        Row {
            x: 28; y: parent.height - 20 - view.buttonHeight
            spacing: 14
            layoutDirection: view.rtl ? Qt.RightToLeft : Qt.LeftToRight
            Repeater {
                // Widths, and in Urdu, whose "close" stacks its letters, others.
                model: [["btnSheetPlay", "sheetPlay", 232, 218], ["btnSheetBookmark", "sheetBookmark", 232, 218],
                        ["btnSheetClose", "sheetClose", 150, 178]]
                StageButton {
                    required property var modelData
                    objectName: modelData[0]
                    captionKey: modelData[1]
                    lang: view.lang
                    width: view.lang === "ur" ? modelData[3] : modelData[2]; height: view.buttonHeight
                    golden: modelData[0] === "btnSheetPlay"
                    onTapped: view.sheet.tap(objectName)
                }
            }
        }
    }
}
