import QtQuick

// The settings folder is held from another computer: what the user is told,
// and the two ways on. The texts come in the interface language.
Window {
    id: window
    objectName: "elsewhereWindow"
    property string message
    property string openHereText
    property string quitText
    property string family
    property bool rightToLeft: false
    // "openHere" once the user chose to open the app here anyway.
    property string chosen

    width: 560
    height: column.implicitHeight + 48
    visible: true
    color: "#f4efe4"
    LayoutMirroring.enabled: rightToLeft
    LayoutMirroring.childrenInherit: true

    function choose(what) {
        chosen = what
        close()
    }

    Column {
        id: column
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 24

        Text {
            objectName: "elsewhereMessage"
            width: parent.width
            text: window.message
            font.family: window.family
            font.pixelSize: 20
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignLeft
            color: "#2b2118"
        }
        Row {
            anchors.right: parent.right
            spacing: 16
            Repeater {
                model: [{name: "elsewhereQuit", text: window.quitText, what: "quit"},
                        {name: "elsewhereOpenHere", text: window.openHereText, what: "openHere"}]
                delegate: Rectangle {
                    id: button
                    required property var modelData
                    objectName: modelData.name
                    width: label.implicitWidth + 40
                    height: label.implicitHeight + 20
                    radius: 10
                    color: area.pressed ? "#d8cbb0" : "#e9dfca"
                    border.color: activeFocus ? "#2b2118" : "#b9a886"
                    border.width: activeFocus ? 3 : 1
                    focus: modelData.what === "openHere"
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: label.text
                    Accessible.onPressAction: window.choose(modelData.what)
                    Keys.onReturnPressed: window.choose(modelData.what)
                    Keys.onEnterPressed: window.choose(modelData.what)
                    Keys.onSpacePressed: window.choose(modelData.what)
                    Text {
                        id: label
                        anchors.centerIn: parent
                        text: button.modelData.text
                        font.family: window.family
                        font.pixelSize: 20
                        color: "#2b2118"
                    }
                    MouseArea {
                        id: area
                        anchors.fill: parent
                        onClicked: window.choose(button.modelData.what)
                    }
                }
            }
        }
    }
}
