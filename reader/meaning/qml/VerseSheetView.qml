import QtQuick
import Tarvelo.Core
import Tarvelo.Meaning

// The verse sheet over the page: a tap outside it, Escape or its close
// button closes it.
Item {
    id: view
    anchors.fill: parent
    property var book: null
    readonly property VerseSheet sheet: book ? book.element("mcVerseSheet") : null
    readonly property string lang: sheet ? sheet.lang : "en"
    readonly property bool rtl: Captions.isRightToLeft(lang)
    visible: sheet !== null && sheet.visible

    function fontOf(lang) {
        return lang === "hi" ? "Noto Sans Devanagari" : lang === "ur" ? "Noto Nastaliq Urdu" : "Noto Sans"
    }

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
        x: 30; y: 150; width: 690; height: 1030
        radius: 26
        color: "#fffdf6"
        border.color: "#1f5c45"
        border.width: 3
        // The sheet takes the keyboard while it is open: Escape closes it.
        Keys.onEscapePressed: view.sheet.tap("btnSheetClose")
        onVisibleChanged: visible ? forceActiveFocus() : (focus = false)
        // Taps on the sheet stay on the sheet.
        MouseArea { anchors.fill: parent }

        Text {
            objectName: "txtSheetRefs"
            x: 28; y: 18; width: parent.width - 56; height: 50
            text: view.sheet ? view.sheet.refsText : ""
            textFormat: Text.PlainText
            font.family: "Noto Sans"
            font.pixelSize: 28
            font.bold: true
            color: "#1f5c45"
            verticalAlignment: Text.AlignVCenter
        }

        Flickable {
            id: body
            objectName: "mcSheetBody"
            x: 28; y: 76; width: parent.width - 56; height: parent.height - 76 - 132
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
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignRight
                    color: "#1d2a24"
                    LayoutMirroring.enabled: true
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
                        horizontalAlignment: view.rtl ? Text.AlignRight : Text.AlignLeft
                        font.pixelSize: 26
                        font.bold: true
                        color: "#5b4a1f"
                    }
                    Repeater {
                        model: [["btnMeaningEn", "langEn", "en"], ["btnMeaningUr", "langUr", "ur"]]
                        StageButton {
                            required property var modelData
                            objectName: modelData[0]
                            width: 160; height: 64
                            captionKey: modelData[1]
                            lang: modelData[2]
                            color: view.sheet && view.sheet.meaningLang === modelData[2] ? "#c9a227" : "#3d8a66"
                            onTapped: view.sheet.tap(objectName)
                        }
                    }
                }
                Text {
                    objectName: "txtSheetMeaning"
                    visible: view.sheet !== null && view.sheet.hasMeanings
                    readonly property string meaningLang: view.sheet ? view.sheet.meaningLang : "en"
                    width: parent.width
                    text: view.sheet ? view.sheet.meaning : ""
                    textFormat: Text.PlainText
                    font.family: view.fontOf(meaningLang)
                    font.pixelSize: meaningLang === "ur" ? 28 : 28
                    lineHeight: meaningLang === "ur" ? 1.0 : 1.1
                    wrapMode: Text.WordWrap
                    horizontalAlignment: meaningLang === "ur" ? Text.AlignRight : Text.AlignLeft
                    color: "#1d2a24"
                }
                Text {
                    objectName: "txtSheetSource"
                    visible: view.sheet !== null && view.sheet.hasMeanings
                    width: parent.width
                    text: view.sheet ? view.sheet.meaningSource : ""
                    textFormat: Text.PlainText
                    font.family: "Noto Sans"
                    font.pixelSize: 20
                    font.italic: true
                    wrapMode: Text.WordWrap
                    color: "#6b6b5f"
                }
                Caption {
                    visible: view.sheet !== null && !view.sheet.hasMeanings
                    key: "sheetNoMeaning"
                    lang: view.lang
                    width: parent.width; height: 70
                    font.pixelSize: 24
                }

                Caption {
                    visible: view.sheet !== null && view.sheet.hasMeanings
                    key: "sheetTransliteration"
                    lang: view.lang
                    width: parent.width; height: 56
                    horizontalAlignment: view.rtl ? Text.AlignRight : Text.AlignLeft
                    font.pixelSize: 26
                    font.bold: true
                    color: "#5b4a1f"
                }
                Text {
                    objectName: "txtSheetTransliteration"
                    visible: view.sheet !== null && view.sheet.hasMeanings
                    width: parent.width
                    text: view.sheet ? view.sheet.transliteration : ""
                    textFormat: Text.PlainText
                    font.family: "Noto Sans"
                    font.pixelSize: 26
                    font.italic: true
                    wrapMode: Text.WordWrap
                    color: "#1d2a24"
                }

                // The rules coloured in this segment; each opens its description.
                Caption {
                    visible: rulesColumn.count > 0
                    key: "sheetRules"
                    lang: view.lang
                    width: parent.width; height: 56
                    horizontalAlignment: view.rtl ? Text.AlignRight : Text.AlignLeft
                    font.pixelSize: 26
                    font.bold: true
                    color: "#5b4a1f"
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
                            color: ruleArea.pressed ? "#efe6cf" : "white"
                            border.color: "#d8ccb0"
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
                                Text {
                                    id: ruleName
                                    width: parent.width - 86; height: parent.height
                                    text: ruleLine.modelData.name
                                    textFormat: Text.PlainText
                                    font.family: view.fontOf(view.lang)
                                    font.pixelSize: 26
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: 20
                                    verticalAlignment: Text.AlignVCenter
                                    horizontalAlignment: view.rtl ? Text.AlignRight : Text.AlignLeft
                                    color: "#1d2a24"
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
            x: 28; y: parent.height - 116
            spacing: 14
            layoutDirection: view.rtl ? Qt.RightToLeft : Qt.LeftToRight
            Repeater {
                model: [["btnSheetPlay", "sheetPlay", 232], ["btnSheetBookmark", "sheetBookmark", 232], ["btnSheetClose", "sheetClose", 150]]
                StageButton {
                    required property var modelData
                    objectName: modelData[0]
                    captionKey: modelData[1]
                    lang: view.lang
                    width: modelData[2]; height: 96
                    color: modelData[0] === "btnSheetPlay" ? "#c9a227" : "#3d8a66"
                    onTapped: view.sheet.tap(objectName)
                }
            }
        }
    }
}
