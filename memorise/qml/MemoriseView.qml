import QtQuick
import Tarvelo.Core

// Hide mode `mcMemorise`: its tab `btnMemorise` beside the listening tab, the
// mode's bar over the tool row while it is on, and over the text area one
// tap target for every hidden word ("hw67_1_3") and verse-end mark
// ("hv67_1"). What is hidden and how the page is drawn is the model's.
Item {
    id: view
    anchors.fill: parent
    property var book: null
    readonly property var memorise: book ? book.element("mcMemorise") : null
    readonly property var test: book ? book.element("mcTestMe") : null
    readonly property bool on: memorise !== null && memorise.on && memorise.textPage
    property bool toolShown: true
    // The language of the reader's tools.
    property string lang: "en"
    // Where the page's text area lies on the stage.
    property point textOrigin: Qt.point(42, 246)

    function tap(name) { if (memorise) memorise.tap(name) }

    StageButton {
        objectName: "btnMemorise"
        captionKey: "btnMemorise"
        lang: view.lang
        visible: view.toolShown && view.memorise !== null && view.memorise.textPage
        // Left of the listening tab, in its row and its height.
        x: Captions.toolX(lang, 92, width); y: lang === "ur" ? 202 : 204; width: 120; height: lang === "ur" ? 50 : 48
        caption.anchors.topMargin: lang === "ur" ? 2 : 6
        caption.anchors.bottomMargin: lang === "ur" ? 2 : 6
        color: view.on ? Colours.bar : Colours.button
        Accessible.checkable: true
        Accessible.checked: view.on
        onTapped: view.tap(objectName)

        // How many verses are due, beside the tab.
        Rectangle {
            objectName: "mcDueCount"
            visible: view.memorise !== null && view.memorise.dueCount > 0
            // Outside the tab, on the side away from the listening tab.
            x: Captions.placedX(view.lang, -42, width, 0, parent.width); y: 9; width: 36; height: 30
            radius: 15
            color: "#b3432f"
            Caption {
                anchors.fill: parent
                anchors.margins: 3
                content: view.memorise ? String(view.memorise.dueCount) : ""
                family: "Noto Sans"
                size: 18
                wraps: false
                color: "white"
            }
        }
    }

    // In hide mode the listening tab becomes the test's.
    StageButton {
        objectName: "btnTestMe"
        captionKey: "btnTestMe"
        lang: view.lang
        visible: view.on && view.toolShown && view.test !== null
        x: Captions.toolX(lang, 218, width); y: lang === "ur" ? 202 : 204; width: 120; height: lang === "ur" ? 50 : 48
        caption.anchors.topMargin: lang === "ur" ? 2 : 6
        caption.anchors.bottomMargin: lang === "ur" ? 2 : 6
        color: view.test && (view.test.panelOpen || view.test.running) ? Colours.bar : Colours.button
        onTapped: if (view.test) view.test.tap(objectName)
    }

    // The mode's own tools stand over the tool row while it is on, in
    // reading order (right to left in Urdu).
    Rectangle {
        id: bar
        objectName: "mcMemoriseBar"
        visible: view.on
        x: Captions.toolX(view.lang, 8, width); y: 116; width: 634; height: 86
        radius: 14
        color: Colours.surface
        border.color: Colours.heading
        border.width: 2
        // Taps on the bar stay in it.
        MouseArea { anchors.fill: parent }

        Row {
            id: marks
            x: Captions.placedX(view.lang, 6, width, 0, bar.width); y: 7
            spacing: 4
            LayoutMirroring.enabled: Captions.isRightToLeft(view.lang)
            StageButton {
                objectName: "btnHideLevel"
                captionKey: view.memorise ? "hideLevel_" + view.memorise.level : ""
                lang: view.lang
                width: 168; height: 72
                captionSize: 26
                onTapped: view.tap(objectName)
            }
            Mark { objectName: "btnKnew"; width: 112; color: "#2f7d55" }
            Mark { objectName: "btnHesitated"; width: 122; color: "#a07a22" }
            Mark { objectName: "btnForgot"; width: 112; color: "#b3432f" }
            StageButton {
                objectName: "btnDue"
                captionKey: "btnDue"
                lang: view.lang
                width: 102; height: 72
                captionSize: 24
                color: view.memorise && view.memorise.dueListOpen ? Colours.bar : Colours.button
                Accessible.description: view.memorise ? String(view.memorise.dueCount) : ""
                onTapped: view.tap(objectName)
            }
        }
    }

    HiddenWordSpots {
        objectName: "mcHiddenWords"
        visible: view.on
        x: view.textOrigin.x; y: view.textOrigin.y
        width: view.book ? view.book.textArea.width : 0
        height: view.book ? view.book.textArea.height : 0
        memorise: view.memorise
        words: view.on ? view.memorise.hiddenWords : []
        verseEnds: view.on ? view.memorise.verseEnds : []
        lang: view.lang
    }

    // The due list and the test panel are made when they first open, then
    // kept. Each gets its model once made, so that it opens as a change and
    // takes the keys as it does then; the loaders leave them their own place.
    Loader {
        active: (view.memorise !== null && view.memorise.dueListOpen) || item !== null
        sourceComponent: DueListView {}
        onLoaded: item.memorise = Qt.binding(() => view.memorise)
    }
    Loader {
        active: (view.test !== null && view.test.panelOpen) || item !== null
        sourceComponent: TestMeView {}
        onLoaded: item.test = Qt.binding(() => view.test)
    }

    // One of the marks of the verses revealed since the last one.
    component Mark: StageButton {
        captionKey: objectName
        lang: view.lang
        height: 72
        captionSize: 24
        enabled: view.memorise !== null && view.memorise.canMark
        opacity: enabled ? 1 : 0.45
        onTapped: view.tap(objectName)
    }
}
