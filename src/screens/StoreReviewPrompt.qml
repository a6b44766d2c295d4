import QtQuick
import TamoKit
import Quelmark
import QtQuick.Layouts

// Our small stand-in for the store's review prompt: a card near the bottom that thanks the
// user and goes away by itself or on "Not Now".
Rectangle {
    id: prompt

    function show() {
        opacity = 1
        hideTimer.restart()
    }

    objectName: "storeReviewPrompt"
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 24
    width: Math.min(parent.width - 32, 360)
    height: content.implicitHeight + 24
    radius: 16
    color: NamedColors.slave
    border.color: NamedColors.line
    opacity: 0
    visible: opacity > 0
    z: 950
    Behavior on opacity { NumberAnimation { duration: 200 } }
    Accessible.role: Accessible.AlertMessage
    Accessible.name: qsTr("Enjoying Quelmark?")

    Timer { id: hideTimer; interval: 6000; onTriggered: prompt.opacity = 0 }

    // Made only while shown: it rarely is.
    Loader {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        active: prompt.visible
        sourceComponent: column
    }

    // Made by the Loader above. Qt 6.4's Loader refuses components bound to their file, so this
    // reaches the prompt's ids unbound, which the linter cannot follow.
    // qmllint disable unqualified
    Component {
        id: column
        ColumnLayout {
            spacing: 6
            Text {
                Layout.fillWidth: true
                text: prompt.Accessible.name
                textFormat: Text.PlainText
                font: Typography.headline
                color: NamedColors.text
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("A rating in the store helps us a lot.")
                textFormat: Text.PlainText
                font: Typography.subheadline
                color: NamedColors.textLight
                wrapMode: Text.WordWrap
            }
            Row {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                DefaultButton {
                    txt: qsTranslate("Localizable", "Not Now")
                    height: 32
                    bgColor: NamedColors.tint3
                    onTapped: prompt.opacity = 0
                }
                DefaultButton {
                    txt: qsTr("Rate")
                    img: "star"
                    height: 32
                    bgColor: NamedColors.tint
                    onTapped: {
                        prompt.opacity = 0
                        GeneralUtils.openReviewPage()
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
