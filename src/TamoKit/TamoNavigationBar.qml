import QtQuick
import TamoKit

// The navigation-bar colouring of a screen with a background colour: the bar itself is
// transparent with its title and items in "text", and a band of `color` covers the top safe
// area (the status-bar region; none on a desktop window).
Rectangle {
    property real topSafeAreaInset: 0
    readonly property color barTint: NamedColors.text

    anchors.top: parent ? parent.top : undefined
    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    height: topSafeAreaInset
    visible: height > 0
}
