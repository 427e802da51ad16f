import QtQuick
import Tarvelo.Core
import Tarvelo.Reader
import Tarvelo.Aids
import Tarvelo.Recitation
import Tarvelo.Reciters
import Tarvelo.Bookmarks
import Tarvelo.VerseSheet
import Tarvelo.Memorise
import Tarvelo.Search
import Tarvelo.Notes
import Tarvelo.Backup
import Tarvelo.About
import Tarvelo.Comfort
import Tarvelo

Item {
    id: reader
    objectName: "main"

    readonly property var book: AppShell.pageBook
    readonly property var memorise: book ? book.element("mcMemorise") : null
    // Whether the page in view places the shared page-book element `name`.
    function shows(name) { return book !== null && book.pageElements.indexOf(name) >= 0 }

    // The page book `mcCon`: the page in view (paper, text, hotspots, the
    // contents menu). Its top band, y 124-200, is left to the page tools.
    PageView {
        id: pageView
        x: 0; y: 110; width: 750; height: 1084
        book: reader.book
        stageScale: AppShell.stage.scale
        cover: reader.memorise
        // Under the verse view the page is neither drawn nor read out.
        visible: !Comfort.verseView.on
        contentsBadges: {
            const badges = {}
            const shares = reader.memorise ? reader.memorise.knownShares : {}
            for (const name in shares)
                badges[name] = Captions.text("memoriseKnown", AppShell.nextLabel.variant).arg(shares[name])
            return badges
        }
    }

    // Top bar
    Rectangle {
        x: 0; y: 0; width: 750; height: 110
        color: Colours.bar

        StageButton {
            objectName: "btnBack"
            captionKey: "btnBack"
            lang: AppShell.nextLabel.variant
            x: Captions.placedX(lang, 20, width); y: 20; width: 140; height: 70
            onTapped: AppShell.tap(objectName)
        }
        SearchButtonView {
            book: reader.book
            x: Captions.placedX(AppShell.nextLabel.variant, 178, width); y: 15; width: 104; height: 80
        }
        StageButton {
            objectName: "btnPage"
            x: Captions.placedX(AppShell.nextLabel.variant, 300, width); y: 15; width: 150; height: 80
            color: Colours.surface
            Accessible.name: Captions.text("btnPage", AppShell.nextLabel.variant)
            onTapped: AppShell.tap(objectName)
            Caption {
                objectName: "txtPage"
                anchors.fill: parent
                anchors.margins: 6
                content: AppShell.navigation.pageText
                family: "Noto Sans"
                size: 40
                font.bold: true
                wraps: false
            }
        }
        StageButton {
            objectName: "btnHelp"
            captionKey: "btnHelp"
            lang: AppShell.nextLabel.variant
            // Nastaliq stacks the letters of this caption: Urdu takes the
            // bar's height to draw it as large as the others.
            width: lang === "ur" ? 232 : 170; height: lang === "ur" ? 98 : 70
            x: Captions.placedX(lang, 730 - width, width); y: (110 - height) / 2
            onTapped: AppShell.tap(objectName)
        }
    }

    // Bottom bar
    Rectangle {
        x: 0; y: 1194; width: 750; height: 140
        color: Colours.bar

        StageButton {
            objectName: "btnPrev"
            captionKey: "btnPrev"
            lang: AppShell.prevLabel.variant
            visible: AppShell.navigation.btnPrevVisible
            x: Captions.placedX(lang, 20, width); y: 30; width: 200; height: 80
            onTapped: AppShell.tap(objectName)
        }
        StageButton {
            id: stopControl
            objectName: "btnPause"
            captionKey: "btnPause"
            lang: AppShell.nextLabel.variant
            visible: AppShell.navigation.pauseVisible
            // A held recitation: a gold edge here, an outlined highlight on
            // the page, and the screen reader told.
            readonly property var listening: reader.book ? reader.book.element("mcListening") : null
            readonly property bool held: visible && listening !== null && listening.paused
            x: Captions.placedX(lang, 295, width); y: 28; width: 160; height: 84
            color: "#b3432f"
            border.color: held ? "#f3d98b" : Colours.buttonEdge
            border.width: held ? 6 : 2
            Accessible.description: held ? Captions.text("a11yPaused", lang) : ""
            onTapped: AppShell.tap(objectName)
        }
        Item {
            objectName: "mcPausedAlert"
            visible: stopControl.held
            width: 1; height: 1
            Accessible.role: Accessible.AlertMessage
            Accessible.name: Captions.text("a11yPaused", stopControl.lang)
        }
        // Pause takes the middle of the bar while a recitation runs.
        ComfortControls {
            x: Captions.placedX(lang, 226, width); y: 30
            lang: AppShell.nextLabel.variant
            compact: AppShell.navigation.pauseVisible
        }
        StageButton {
            objectName: "btnNext"
            captionKey: "btnNext"
            lang: AppShell.nextLabel.variant
            visible: AppShell.navigation.btnNextVisible
            x: Captions.placedX(lang, 530, width); y: 30; width: 200; height: 80
            onTapped: AppShell.tap(objectName)
        }
    }

    // The page's tools and what they open. The verse view covers them: while
    // it is open they are not made, so that neither Tab nor a screen reader
    // finds them under the list (their state is the models').
    Loader {
        anchors.fill: parent
        active: !Comfort.verseView.on
        sourceComponent: Item {
            // Views of the page book's shared elements and of other parts over
            // the page go here, one line each, e.g.
            //     LoopSwitchView { book: reader.book; visible: reader.shows("mcLoop") }
            OutreachPageLayer { anchors.fill: parent; book: reader.book }
            BookmarksView { anchors.fill: parent; book: reader.book }
            ReadingAidsView { anchors.fill: parent; book: reader.book }
            LoopSwitchView { book: reader.book; visible: reader.shows("mcLoop") }
            PlayWholeView { book: reader.book }
            // Below the listening view, so that the open listening panel (taller in
            // Urdu) stands over the memorise tab beside its own.
            MemoriseView { book: reader.book; toolShown: reader.shows("mcLoop"); lang: AppShell.nextLabel.variant }
            // In hide mode the listening tab gives way to the test's.
            ListeningView {
                book: reader.book; toolLang: AppShell.nextLabel.variant
                toolShown: reader.shows("mcLoop") && !(reader.memorise && reader.memorise.on)
                onRecitersWanted: reciters.open()
            }
            RecitersView { id: reciters; book: reader.book }
            MadeWhenShown { book: reader.book; element: "mcVerseSheet"; source: "../VerseSheet/qml/VerseSheetView.qml" }
            NoteMarkersView { parent: pageView.textLayer; anchors.fill: parent; book: reader.book }
        }
    }
    // Closed from the keyboard, the verse view leaves the focus on the page's
    // verse button of the row it was at, which the page shows again.
    Connections {
        target: Comfort.verseView
        function onOnChanged() {
            if (!Comfort.verseView.on && AppShell.keyboardInUse)
                Qt.callLater(reader.focusVerse, "btn" + Comfort.verseView.firstSegment)
        }
    }
    function focusVerse(name) {
        const layers = pageView.textLayer.children
        for (let i = 0; i < layers.length; ++i) {
            if (layers[i].objectName !== "btnCon1")
                continue
            const hotspots = layers[i].children
            for (let j = 0; j < hotspots.length; ++j)
                if (hotspots[j].objectName === name)
                    hotspots[j].forceActiveFocus(Qt.OtherFocusReason)
        }
    }
    // The verse view stands over the page and its tools, over both pages
    // where the window is wide enough for two; closed, it is not made, so
    // that its rows are not read out beside the page's verses.
    OverPages {
        Loader {
            y: 110; width: parent.width; height: 1084
            active: Comfort.verseView.on
            sourceComponent: VerseListView {
                lang: AppShell.nextLabel.variant
                keyboardInUse: AppShell.keyboardInUse
            }
        }
    }
    MadeWhenShown { book: reader.book; element: "mcSearch"; source: "../Search/qml/SearchView.qml" }
    MadeWhenShown { book: reader.book; element: "mcNotesList"; source: "../Notes/qml/NotesListView.qml" }
    // The file dialogs of export and import are made with the notes list.
    MadeWhenShown { book: reader.book; element: "mcNotesList"; source: "../Backup/qml/BackupDialogs.qml" }

    PageDialogLayer {
        dialog: AppShell.navigation.pageDialog
        book: reader.book
    }
}
