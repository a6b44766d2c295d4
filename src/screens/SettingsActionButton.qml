import QtQuick
import TamoKit

// A small text button of the settings screen; `prominent` fills it with the tint colour.
TamoButton {
    id: button

    property bool prominent: false

    implicitHeight: 36
    leftPadding: 14
    rightPadding: 14
    background: Rectangle {
        radius: 8
        color: button.prominent ? NamedColors.tint : NamedColors.main
        opacity: !button.enabled ? 0.45 : button.down ? 0.75 : 1
        border.width: button.visualFocus ? 2 : (button.prominent ? 0 : 1)
        border.color: button.visualFocus ? NamedColors.text : NamedColors.line
    }
    contentItem: Text {
        text: button.text
        textFormat: Text.PlainText
        font: Typography.callout
        color: button.prominent ? "white" : NamedColors.tint
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        opacity: button.enabled ? 1 : 0.6
    }
}
