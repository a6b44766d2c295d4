import QtQuick
import QtQuick.Templates as T
import TamoKit

// The visible keyboard-focus ring of a control whose own background draws nothing; use it as
// the control's background (or inside it) with `control` set.
Rectangle {
    property T.Control control
    property real ringRadius: 8

    color: "transparent"
    radius: ringRadius
    border.width: control && control.visualFocus ? 2 : 0
    border.color: NamedColors.text
}
