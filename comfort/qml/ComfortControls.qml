import QtQuick
import Tarvelo.Core
import Tarvelo.Comfort

// The reading-comfort controls of the reader's bottom bar, between Previous
// and Next: the paper (its caption names the paper shown), the verse view and
// full screen.
Item {
    id: row
    property string lang: "en"

    width: 298; height: 80

    StageButton {
        objectName: "btnTheme"
        captionKey: "theme_" + Comfort.themes.current
        lang: row.lang
        x: 0; y: 0; width: 96; height: 80
        captionSize: 26
        onTapped: Comfort.tap(objectName)
    }
    StageButton {
        objectName: "btnVerseView"
        captionKey: Comfort.verseView.on ? "btnPageView" : "btnVerseView"
        lang: row.lang
        x: 101; y: 0; width: 96; height: 80
        captionSize: 26
        onTapped: Comfort.tap(objectName)
    }
    StageButton {
        objectName: "btnFullScreen"
        captionKey: "btnFullScreen"
        lang: row.lang
        x: 202; y: 0; width: 96; height: 80
        captionSize: 24
        onTapped: Comfort.tap(objectName)
    }
}
