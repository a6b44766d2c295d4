pragma Singleton
import QtQuick
import TamoKit

// The kit's shadow: "shadowColor" at 30 % opacity, radius 4, offset 0 across and 8 down.
QtObject {
    readonly property color color: Qt.rgba(NamedColors.shadowColor.r, NamedColors.shadowColor.g,
                                           NamedColors.shadowColor.b, 0.3)
    readonly property real radius: 4
    readonly property real offsetX: 0
    readonly property real offsetY: 8
}
