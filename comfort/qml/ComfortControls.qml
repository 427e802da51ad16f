import QtQuick
import Tarvelo.Core
import Tarvelo.Comfort

// The reading-comfort controls of the reader's bottom bar, between Previous
// and Next: the paper (its caption names the paper shown), the verse view and
// full screen.
Item {
    id: row
    property string lang: "en"

    // While the stop control holds the middle of the bar, the paper and the
    // verse view step to either side of it and full screen keeps to F11.
    property bool compact: false
    readonly property int buttonWidth: compact ? 66 : 96

    width: 298; height: 80
    // Nastaliq stacks its letters: Urdu takes the bar's height to set the
    // captions as large as the English.
    readonly property int buttonHeight: lang === "ur" ? 120 : 80
    readonly property int buttonY: (80 - buttonHeight) / 2

    StageButton {
        objectName: "btnTheme"
        captionKey: "theme_" + Comfort.themes.current
        lang: row.lang
        x: Captions.placedX(row.lang, 0, width, 0, row.width); y: row.buttonY; width: row.buttonWidth; height: row.buttonHeight
        captionSize: 26
        onTapped: Comfort.tap(objectName)
    }
    StageButton {
        objectName: "btnVerseView"
        captionKey: Comfort.verseView.on ? "btnPageView" : "btnVerseView"
        lang: row.lang
        x: Captions.placedX(row.lang, row.compact ? row.width - width : 101, width, 0, row.width); y: row.buttonY
        width: row.buttonWidth; height: row.buttonHeight
        captionSize: 26
        onTapped: Comfort.tap(objectName)
    }
    StageButton {
        objectName: "btnFullScreen"
        captionKey: "btnFullScreen"
        lang: row.lang
        visible: !row.compact
        x: Captions.placedX(row.lang, 202, width, 0, row.width); y: row.buttonY; width: 96; height: row.buttonHeight
        captionSize: 24
        onTapped: Comfort.tap(objectName)
    }
}
