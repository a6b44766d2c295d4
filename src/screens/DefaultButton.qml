import QtQuick
import TamoKit
import Quelmark

// The common button: an optional symbol and a white label on a capsule of `bgColor`. Its width
// follows its content; set `height` for the fixed height.
TamoButton {
    id: button

    property string txt            // already localized by the caller
    property color bgColor: NamedColors.tint
    property string img            // a symbol name, optional
    signal tapped()

    text: txt
    height: 44
    implicitHeight: height
    leftPadding: Typography.standardPadding
    rightPadding: Typography.standardPadding
    onClicked: tapped()

    background: Rectangle {
        radius: height / 2
        color: button.bgColor
        opacity: !button.enabled ? 0.5 : button.down ? 0.8 : 1
    }
    contentItem: Row {
        spacing: 6
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.img !== "" && isKnown
            name: button.img
            size: Typography.body.pixelSize
            color: NamedColors.textInverse
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.txt
            textFormat: Text.PlainText
            font: Typography.body
            color: NamedColors.textInverse
        }
    }
}
