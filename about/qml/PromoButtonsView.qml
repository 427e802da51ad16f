import QtQuick
import Tarvelo.Core
import Tarvelo.About

// The three promotion buttons of the last page, each a card with the
// promoted app's logo and name.
Row {
    id: promos
    property var host
    spacing: 23

    Repeater {
        model: [
            { name: "promo1", logo: "self_advert/logo/qibla.png" },
            { name: "promo2", logo: "self_advert/logo/tasbih.png" },
            { name: "promo3", logo: "self_advert/logo/daily-duas.png" }
        ]
        Item {
            id: promo
            required property var modelData
            readonly property PromoButton button: promos.host.element(modelData.name)
            objectName: modelData.name
            visible: promos.host.shows(modelData.name) && button !== null && button.visible
            width: 220; height: 140

            Rectangle {
                objectName: "btn1"
                anchors.fill: parent
                radius: 20
                color: tap.pressed ? Colours.cardPressed : Colours.tint
                border.color: Colours.gold
                border.width: 2
                Accessible.role: Accessible.Button
                activeFocusOnTab: true
                Accessible.name: label.text

                // The logo beside the name, "Get it" across the foot: room
                // for Nastaliq's tall letters in the names and below them.
                Image {
                    x: 10; y: 8; width: 64; height: 64
                    source: promo.visible ? Outreach.installUrl(promo.modelData.logo) : ""
                    sourceSize: Qt.size(120, 120)
                    smooth: true
                    mipmap: true
                }
                Caption {
                    id: label
                    x: 80; y: 4; width: 134; height: 74
                    key: promo.modelData.name
                    lang: promos.host.book ? promos.host.book.pageTexts.variant : "en"
                    size: 22
                }
                Caption {
                    x: 10; y: 78; width: 200; height: 58
                    key: "promoGet"
                    lang: label.lang
                    color: Colours.heading
                    size: 20
                    font.bold: lang === "en"
                }
                MouseArea {
                    id: tap
                    anchors.fill: parent
                    onClicked: promo.button.tap("btn1")
                }
            }
        }
    }
}
