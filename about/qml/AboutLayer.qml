import QtQuick
import Tarvelo.Core
import Tarvelo.About

// Everything of the about subsystem that lies over the whole stage: the
// donation popup of the last page, the credits screen while one is open, the
// notice that tells where a shared picture went and the desktop's rating
// dialog.
Item {
    id: about
    anchors.fill: parent
    property var book: null
    // The screen in view, and the credits screen while one is open.
    property string screen
    property CreditsScreen creditsScreen: null

    // A fresh view for each popup, so that the choices start as the content
    // places them whenever the reader is entered again.
    Loader {
        id: donation
        anchors.fill: parent
        readonly property var book: about.book
        readonly property DonationPopup popup: book !== null ? book.element("mcPopup") : null
        visible: about.screen === "main" && popup !== null && popup.visible
                 && book.pageElements.indexOf("mcPopup") >= 0
        // By file, and only once the popup first shows, so that the view and
        // the Qt Quick Controls it uses load only then, not whenever the popup
        // is placed (on every entry to the reader).
        function renew() {
            active = false
            if (popup !== null) {
                setSource("DonationView.qml", { popup: popup })
                active = popup.visible
            }
        }
        onPopupChanged: renew()
        Component.onCompleted: renew()
        Connections {
            target: donation.popup
            function onVisibleChanged() {
                if (donation.popup.visible)
                    donation.active = true
            }
        }
    }

    // The credits, the notices and the dialog are loaded by file when they
    // first show, so that their QML is compiled only then.
    LoadedWhenActive {
        anchors.fill: parent
        active: about.creditsScreen !== null
        onWanted: setSource("CreditsView.qml", { screen: Qt.binding(() => about.creditsScreen) })
    }

    // The notices and the rating dialog are made when they first show, which
    // keeps start-up short; then they stay. The notices stand in the middle
    // of the stage, of both pages where two are shown.
    LoadedWhenActive {
        anchors.horizontalCenter: parent.horizontalCenter
        active: (Outreach.openFailureNotice?.visible ?? false) || item !== null
        onWanted: setSource("OpenFailureNoticeView.qml", { notice: Qt.binding(() => Outreach.openFailureNotice) })
    }

    LoadedWhenActive {
        anchors.horizontalCenter: parent.horizontalCenter
        active: (Outreach.shareNotice?.visible ?? false) || item !== null
        onWanted: setSource("ShareNoticeView.qml", { notice: Qt.binding(() => Outreach.shareNotice) })
    }

    LoadedWhenActive {
        anchors.fill: parent
        active: (Outreach.ratingPrompt?.promptVisible ?? false) || item !== null
        onWanted: setSource("RatingDialog.qml", { prompt: Qt.binding(() => Outreach.ratingPrompt) })
    }
}
