import QtQuick
import Tarvelo.Core
import Tarvelo.Comfort

// The reading-comfort controls of the reader's bottom bar, between Previous
// and Next: the paper (its caption names the paper shown) and full screen.
Item {
    id: row
    property string lang: "en"

    width: 286; height: 80

    StageButton {
        objectName: "btnTheme"
        captionKey: "theme_" + Comfort.themes.current
        lang: row.lang
        x: 0; y: 0; width: 140; height: 80
        captionSize: 28
        onTapped: Comfort.tap(objectName)
    }
    StageButton {
        objectName: "btnFullScreen"
        captionKey: "btnFullScreen"
        lang: row.lang
        x: 146; y: 0; width: 140; height: 80
        captionSize: 26
        onTapped: Comfort.tap(objectName)
    }
}
