import QtQuick
import Tarvelo.Reader

// The running header of a text page (mcPageHeader), set into the top of the
// paper's frame: the chapter's Arabic name on the right, before it its name
// and the page's verses in the interface language. Where the page begins or
// ends inside a verse, a line at the paper's foot says so.
Rectangle {
    id: header
    objectName: "mcPageHeader"
    property var book
    readonly property PageHeader model: book ? book.element("mcPageHeader") : null
    readonly property string lang: model ? model.lang : "en"
    readonly property string fontFamily: lang === "hi" ? "Noto Sans Devanagari"
                                       : lang === "ur" ? "Noto Nastaliq Urdu" : "Noto Sans"

    visible: model !== null && model.shown
    height: 32
    // Paper colour: the header interrupts the frame's gold line.
    color: "#fffaf0"

    Text {
        id: arabic
        objectName: "txtHeaderArabic"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: header.model ? header.model.arabicName : ""
        font.family: "Amiri Quran"
        font.pixelSize: 24
        color: "#1f5c45"
    }

    Text {
        objectName: "txtHeaderPlace"
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.right: arabic.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignRight
        text: header.model ? header.model.title : ""
        textFormat: Text.PlainText
        font.family: header.fontFamily
        font.pixelSize: header.lang === "ur" ? 18 : 21
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 16
        elide: Text.ElideRight
        color: "#5b4a1f"
    }

    Text {
        objectName: "txtPageNote"
        parent: header.parent
        visible: header.visible && text !== ""
        x: 42; y: 1042; width: 666; height: 28
        text: header.model ? header.model.note : ""
        textFormat: Text.PlainText
        font.family: header.fontFamily
        font.pixelSize: header.lang === "ur" ? 18 : 21
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 16
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: "#5b4a1f"
    }
}
