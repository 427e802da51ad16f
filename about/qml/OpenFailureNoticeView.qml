import QtQuick
import Tarvelo.Core
import Tarvelo.About

// A short notice near the bottom of the stage: an address could not be opened.
Rectangle {
    id: toast
    objectName: "openFailureNotice"
    property OpenFailureNotice notice
    // The language of the moment the notice appears.
    readonly property string lang: notice && notice.visible ? Outreach.currentLang() : "en"

    visible: notice !== null && notice.visible
    y: 1060; width: 650
    height: label.implicitHeight + 36
    radius: 20
    color: "#e61d2a24"
    border.color: Colours.gold
    border.width: 2

    Caption {
        id: label
        x: 24; y: 18; width: parent.width - 48
        growsWithText: true
        key: toast.notice ? toast.notice.captionKey : ""
        lang: toast.lang
        color: Colours.surface
        size: 26
    }
}
