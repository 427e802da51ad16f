import QtQuick
import Tarvelo.Core
import Tarvelo.About

// The outreach elements of the page book, on the pages whose content places
// them: the more-apps strip and its heading at the foot of the contents page
// and of the last page, and on the last page the promotion buttons, the
// subscribe link, the donation button and the bank details. The donation popup
// lies over the whole stage (AboutLayer).
Item {
    id: layer
    property var book: null
    function shows(name) { return book !== null && book.pageElements.indexOf(name) >= 0 }
    function element(name) { return book !== null ? book.element(name) : null }

    StageButton {
        objectName: "btnPaypal"
        captionKey: "btnPaypal"
        lang: layer.book ? layer.book.pageTexts.variant : "en"
        visible: layer.shows("btnPaypal") && layer.book.paypalVisible
        x: 225; y: 560; width: 300; height: 80
        golden: true
        onTapped: layer.book.tap(objectName)
    }
    Rectangle {
        objectName: "bankMc"
        visible: layer.shows("bankMc") && layer.book.bankVisible
        x: 75; y: 646; width: 600; height: 98
        radius: 14
        color: Colours.tint
        Caption {
            anchors.fill: parent
            anchors.margins: 10
            key: "bankDetails"
            lang: layer.book ? layer.book.pageTexts.variant : "en"
            size: 22
        }
    }

    PromoButtonsView {
        x: 22; y: 744
        host: layer
    }

    StageButton {
        id: subscribe
        readonly property SubscribeLink link: layer.element("btnYoutube")
        objectName: "btnYoutube"
        captionKey: "btnYoutube"
        lang: layer.book ? layer.book.pageTexts.variant : "en"
        visible: layer.shows("btnYoutube") && link !== null && link.visible
        // Tall enough for the Urdu caption at full size.
        x: 155; y: 888; width: 440; height: 88
        color: "#c4302b"
        border.color: "#8f211d"
        // Clear of the play mark on the left; the caption mirrors its own
        // anchors for Urdu, so its margins are given mirrored there.
        readonly property bool mirrored: Captions.isRightToLeft(lang)
        caption.anchors.leftMargin: mirrored ? 6 : 90
        caption.anchors.rightMargin: mirrored ? 90 : 6
        captionSize: 28
        onTapped: link.tap(objectName)
        // The play mark of a video channel.
        Rectangle {
            x: 22; y: 24; width: 56; height: 40; radius: 10
            color: "white"
            Caption {
                anchors.fill: parent
                content: "\u25B6"
                // The interface font has no play mark: the font that has it,
                // asked for by name, spares the walk through every fallback.
                family: "DejaVu Sans"
                size: 24
                wraps: false
                color: "#c4302b"
            }
        }
    }

    Caption {
        readonly property var otherApps: layer.element("otherApps")
        objectName: "otherApps"
        key: "otherApps"
        lang: layer.book ? layer.book.pageTexts.variant : "en"
        visible: layer.shows("otherApps") && otherApps !== null && otherApps.visible
        // Nastaliq stands taller: Urdu reaches up to the contents above.
        x: 24; y: lang === "ur" ? 976 : 990; width: 702; height: lang === "ur" ? 54 : 38
        // Mirrored to the right for Urdu by the caption itself.
        horizontalAlignment: Text.AlignLeft
        size: 26
        font.bold: lang === "en"
        color: Colours.heading
    }

    MoreAppsStripView {
        x: 0; y: 1032
        strip: layer.element("moreApps")
        visible: layer.shows("moreApps") && strip !== null && strip.visible
    }
}
