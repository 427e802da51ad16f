import QtQuick
import Tarvelo.Core
import Tarvelo.About

// A short notice near the bottom of the stage: the message is on the
// clipboard and the picture is in the named folder, or could not be kept there.
Rectangle {
    id: toast
    objectName: "shareNotice"
    property ShareNotice notice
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
        lang: toast.lang
        content: toast.visible ? Captions.text(toast.notice.captionKey, toast.lang).arg("\u2068" + toast.notice.folder + "\u2069") : ""
        color: Colours.surface
        size: 24
    }
}
