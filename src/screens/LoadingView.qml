import QtQuick
import TamoKit
import Quelmark

// The loading overlay: while `loading`, a 20 % black veil over the whole screen that swallows
// taps, with a busy indicator in its centre; otherwise nothing.
Rectangle {
    id: overlay
    property bool loading: false

    anchors.fill: parent
    z: 1000
    visible: loading
    color: Qt.rgba(0, 0, 0, 0.2)
    Accessible.role: Accessible.Animation
    Accessible.name: qsTr("Loading")

    MouseArea {
        anchors.fill: parent
        enabled: overlay.loading
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }
    // A soft card keeps the indicator legible over whatever text lies beneath.
    Rectangle {
        anchors.centerIn: parent
        width: 84
        height: 84
        radius: 20
        color: NamedColors.slave
        opacity: 0.92
    }
    ActivityIndicator {
        anchors.centerIn: parent
        width: 50
        height: 50
        color: NamedColors.textLight
        running: overlay.loading
    }
}
