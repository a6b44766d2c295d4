import QtQuick
import TamoKit

// The keyboard focus ring: a tint outline a little outside its parent's edges, legible on the
// light and the dark palette. Place it in the control it marks.
Rectangle {
    property bool shown: false
    readonly property real gap: 3

    anchors.fill: parent
    anchors.margins: -gap
    z: 100
    visible: shown
    color: "transparent"
    border.width: 2
    border.color: NamedColors.tint
}
