import QtQuick
import Tarvelo.Core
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

    visible: model !== null && model.shown
    height: 44
    // Paper colour: the header interrupts the frame's gold line.
    color: Colours.paper

    Caption {
        id: arabic
        objectName: "txtHeaderArabic"
        anchors.right: parent.right
        // As wide as the name needs, the rest left to the verses.
        width: Math.min(130, nameWidth.advanceWidth + 8); height: parent.height
        TextMetrics { id: nameWidth; font.family: "Amiri Quran"; font.pixelSize: arabic.size; text: arabic.text }
        content: header.model ? header.model.arabicName : ""
        family: "Amiri Quran"
        size: 22
        wraps: false
        horizontalAlignment: Text.AlignRight
        color: Colours.heading
    }

    Caption {
        objectName: "txtHeaderPlace"
        anchors.left: parent.left
        anchors.leftMargin: 2
        anchors.right: arabic.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height
        horizontalAlignment: Text.AlignRight
        LayoutMirroring.enabled: false
        content: header.model ? header.model.title : ""
        textFormat: Text.PlainText
        lang: header.lang
        size: 21
        wraps: false
        color: Colours.inkSoft
    }

    Caption {
        objectName: "txtPageNote"
        parent: header.parent
        visible: header.visible && text !== ""
        x: 42; y: 1036; width: 666; height: 40
        content: header.model ? header.model.note : ""
        textFormat: Text.PlainText
        lang: header.lang
        size: 21
        wraps: false
        color: Colours.inkSoft
    }
}
