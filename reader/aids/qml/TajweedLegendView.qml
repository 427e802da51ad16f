import QtQuick
import Tarvelo.Core

// The tajweed colour legend: a button per rule in that rule's colour, and
// below them the description of the rule chosen last.
Item {
    id: view
    objectName: "mcIdgaamWale"
    property var legend: null
    property string lang: "en"
    readonly property var description: legend ? legend.mcDescription : null
    readonly property string mcLang: legend ? legend.mc.variant : "en"
    // Hindi and Urdu run longer and Nastaliq stands taller: there the rules
    // stand in two columns and give the title and the description the height.
    readonly property bool nastaliq: mcLang === "ur"
    readonly property bool twoColumns: nastaliq || mcLang === "hi"
    readonly property int titleHeight: nastaliq ? 244 : twoColumns ? 150 : 96

    Accessible.role: Accessible.Dialog
    Accessible.name: Captions.text("a11yLegend", mcLang)

    function textIn(texts, lang) {
        return texts ? (texts[lang] || texts["en"] || "") : ""
    }

    Rectangle {
        id: panel
        // Below the bookmark ribbon, and down to the paper's foot so that no
        // line of the page shows under it.
        x: 30; y: 236; width: 690; height: 944
        radius: 26
        color: Colours.sheet
        border.color: Colours.heading
        border.width: 3
        // Taps on the legend stay on the legend.
        MouseArea { anchors.fill: parent }

        Caption {
            objectName: "mc"
            key: "mc"
            lang: view.mcLang
            x: 28; y: 16; width: view.nastaliq ? 480 : 436; height: view.titleHeight
            horizontalAlignment: Text.AlignLeft
            size: 30
            font.bold: true
            color: Colours.heading
        }
        StageButton {
            objectName: "btnClose"
            captionKey: "legendClose"
            lang: view.lang
            // Nastaliq stacks the letters of "close" about 95 units high: Urdu
            // takes the title's height, and leaves the title more width.
            width: lang === "ur" ? 146 : 172; height: lang === "ur" ? 116 : 72
            x: 662 - width; y: 16 + (view.titleHeight - height) / 2
            onTapped: view.legend.tap(objectName)
        }

        Grid {
            id: rules
            objectName: "mcRules"
            x: 28; y: view.titleHeight + 28
            columns: view.twoColumns ? 2 : 1
            spacing: view.twoColumns ? 8 : 10
            // Rule 1 at the top right in Urdu.
            layoutDirection: Captions.isRightToLeft(view.mcLang) ? Qt.RightToLeft : Qt.LeftToRight
            Accessible.role: Accessible.List
            Accessible.name: Captions.text("a11yLegend", view.mcLang)
            Repeater {
                model: view.legend ? view.legend.rules : []
                delegate: Rectangle {
                    id: ruleButton
                    required property var modelData
                    readonly property bool chosen: view.description !== null && view.description.rule === modelData.rule
                    objectName: "btn" + modelData.rule
                    width: view.twoColumns ? 313 : 634; height: 62
                    radius: 14
                    color: ruleArea.pressed ? Colours.cardPressed : Colours.card
                    border.color: chosen ? Colours.heading : Colours.edge
                    border.width: chosen ? 4 : 2
                    Accessible.role: Accessible.Button
                    activeFocusOnTab: true
                    Accessible.name: ruleName.text
                    Accessible.onPressAction: view.legend.tap(objectName)

                    // Swatch, then name, in the reading direction.
                    Row {
                        LayoutMirroring.enabled: Captions.isRightToLeft(view.mcLang)
                        anchors.fill: parent
                        anchors.leftMargin: 14
                        anchors.rightMargin: 14
                        spacing: 16
                        Rectangle {
                            id: swatch
                            anchors.verticalCenter: parent.verticalCenter
                            width: view.twoColumns ? 40 : 70; height: 40; radius: 10
                            // The name ties the swatch to the paper shown.
                            color: Colours.name, ruleButton.modelData.colour !== "" ? Colours.swatch(ruleButton.modelData.rule, ruleButton.modelData.colour) : "transparent"
                            border.color: Colours.edge
                            border.width: ruleButton.modelData.colour !== "" ? 0 : 2
                        }
                        Caption {
                            id: ruleName
                            content: view.textIn(ruleButton.modelData.name, view.mcLang)
                            lang: view.mcLang
                            width: ruleButton.width - 28 - 16 - swatch.width; height: ruleButton.height
                            horizontalAlignment: Text.AlignLeft
                            size: 28
                            wraps: false
                        }
                    }
                    MouseArea {
                        id: ruleArea
                        anchors.fill: parent
                        onClicked: view.legend.tap(ruleButton.objectName)
                    }
                }
            }
        }

        // The description element: nothing at rest; the chosen rule's
        // description in its language otherwise.
        Item {
            id: mcDescription
            objectName: "mcDescription"
            // Down to the panel's foot under the rules.
            x: 28; y: rules.y + rules.height + 14; width: 634; height: 922 - y
            readonly property var rule: view.description && view.description.rule > 0
                                        ? view.legend.rules[view.description.rule - 1] : null

            Rectangle {
                visible: mcDescription.rule !== null
                anchors.fill: parent
                radius: 18
                color: Colours.tint
                border.color: Colours.name, mcDescription.rule && mcDescription.rule.colour !== "" ? Colours.swatch(mcDescription.rule.rule, mcDescription.rule.colour) : Colours.edge
                border.width: 4

                Caption {
                    id: mc1
                    objectName: "mc1"
                    readonly property string mc1Lang: view.description ? view.description.mc1.variant : "en"
                    content: mcDescription.rule ? view.textIn(mcDescription.rule.description, mc1.mc1Lang) : ""
                    lang: mc1.mc1Lang
                    x: 22; y: 10; width: 590; height: parent.height - 96
                    size: 30
                }
                Item {
                    objectName: "mcBackInn"
                    x: 22; y: parent.height - 82; width: 590; height: 70
                    StageButton {
                        objectName: "btnBack"
                        captionKey: "legendBack"
                        lang: view.lang
                        x: 0; y: 0; width: 200; height: 70
                        onTapped: view.legend.tap(objectName)
                    }
                }
            }
        }
    }
}
