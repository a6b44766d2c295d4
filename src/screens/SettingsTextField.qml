import QtQuick
import QtQuick.Controls.Basic
import TamoKit

// A one-line field of the settings screen: plain text, our colours, a visible focus ring.
TextField {
    id: field

    property string accessibleName

    font: Typography.body
    color: NamedColors.text
    placeholderTextColor: NamedColors.textLight
    selectionColor: NamedColors.tint
    selectedTextColor: NamedColors.textInverse
    selectByMouse: true
    leftPadding: 10
    rightPadding: 10
    Accessible.name: accessibleName
    background: Rectangle {
        implicitHeight: 40
        radius: 8
        color: NamedColors.main
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? NamedColors.tint : NamedColors.line
    }
}
