import QtQuick
import Tarvelo.Core
import Tarvelo.Reader
import Tarvelo.Recitation
import Tarvelo.About
import Tarvelo
import Tarvelo.Comfort

Window {
    id: window
    objectName: "window"
    // The composition root sizes the window (WindowSize) as it opens.
    width: 375
    height: 667
    visible: true
    visibility: Comfort.fullScreen ? Window.FullScreen : Window.Windowed
    color: Colours.window
    title: "Tarvelo"

    onWidthChanged: AppShell.stage.setWindowSize(width, height)
    onHeightChanged: AppShell.stage.setWindowSize(width, height)
    Component.onCompleted: AppShell.stage.setWindowSize(width, height)

    // The 750 × 1334 logical stage, letterboxed into the window; twice as
    // wide with two pages side by side.
    Item {
        id: stage
        objectName: "ROOT"
        width: 750 * AppShell.stage.pages
        height: 1334
        x: AppShell.stage.offsetX
        y: AppShell.stage.offsetY
        scale: AppShell.stage.scale
        transformOrigin: Item.TopLeft
        clip: true

        Rectangle { anchors.fill: parent; color: Colours.surface }

        StartScreen {
            anchors.fill: parent
            visible: AppShell.screen === "play"
        }

        // The other side of a two-page stage: the page beside the one in
        // view, or only the bars beside the verse view. Under the reader,
        // whose dialogs and lists stand over both pages. Made when two pages
        // are first shown, which keeps start-up short; then it stays.
        LoadedWhenActive {
            x: AppShell.stage.inViewX > 0 ? 0 : 750
            width: 750; height: 1334
            active: AppShell.stage.pages === 2 || item !== null
            visible: AppShell.stage.pages === 2 && AppShell.screen === "main"
            onWanted: setSource("../Comfort/qml/SpreadPage.qml", {
                book: Qt.binding(() => AppShell.pageBook),
                stageScale: Qt.binding(() => AppShell.stage.scale),
                lang: Qt.binding(() => AppShell.nextLabel.variant)
            })
        }

        // The reader is built when it is first entered, which keeps start-up short.
        LoadedWhenActive {
            // On its side of the pair with two pages shown.
            x: AppShell.stage.inViewX
            width: 750; height: 1334
            active: AppShell.screen === "main" || item !== null
            visible: AppShell.screen === "main"
            onWanted: setSource("ReaderScreen.qml")
        }

        StageButton {
            objectName: "btnExit"
            captionKey: "btnExit"
            lang: AppShell.titleLabel.variant
            visible: AppShell.exitVisible && AppShell.screen === "play"
            x: 560; y: lang === "ur" ? 20 : 24; width: 160; height: lang === "ur" ? 84 : 76
            onTapped: AppShell.tap(objectName)
        }
        AboutLayer {
            book: AppShell.pageBook
            screen: AppShell.screen
            creditsScreen: AppShell.creditsScreen
        }

        // Made when it first shows, which keeps start-up short; then it stays.
        // The notices stand in the middle of the stage, of both pages where
        // two are shown.
        LoadedWhenActive {
            anchors.horizontalCenter: parent.horizontalCenter
            active: SaveNotice.visible || item !== null
            onWanted: setSource("CaptionNoticeView.qml", {
                objectName: "saveNotice",
                textName: "txtSaveNotice",
                notice: SaveNotice,
                y: 130
            })
        }
        LoadedWhenActive {
            anchors.horizontalCenter: parent.horizontalCenter
            active: SoundNotice.visible || item !== null
            onWanted: setSource("CaptionNoticeView.qml", {
                objectName: "soundNotice",
                textName: "txtSoundNotice",
                notice: SoundNotice,
                color: "#e61d2a24",
                y: 250
            })
        }

        // Made when it first shows, which keeps start-up short; then it stays.
        LoadedWhenActive {
            anchors.fill: parent
            active: AppShell.keyList.visible || item !== null
            onWanted: setSource("KeyListView.qml")
        }

        FocusRing {
            target: window.activeFocusItem
        }

        TouchBlobs {
            tool: AppShell.touchTool
        }
    }
}
