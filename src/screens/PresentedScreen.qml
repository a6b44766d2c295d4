import QtQuick
import TamoKit
import Quelmark

// A screen presented over another as a sheet or a full-screen cover, shown while
// `isPresented` is true. `dismiss()` sets it back to false (owners follow `isPresentedChanged`).
Rectangle {
    id: presented

    property bool isPresented: false
    property bool isSheet: false
    default property alias content: body.data

    function dismiss() { isPresented = false }

    anchors.fill: parent
    color: isSheet ? Qt.rgba(0, 0, 0, 0.4) : "transparent"
    visible: isPresented || slide.running
    z: 100

    onIsPresentedChanged: isPresented ? Presentations.present(presented) : Presentations.remove(presented)
    Component.onDestruction: Presentations.remove(presented)

    MouseArea { anchors.fill: parent; onClicked: if (presented.isSheet) presented.dismiss() }

    Rectangle {
        id: body
        objectName: "presentedBody"
        width: parent.width
        // A sheet's lower corners lie below the window edge, so only its top corners show round.
        height: presented.isSheet ? parent.height - 40 + radius : parent.height
        y: presented.isPresented ? (presented.isSheet ? 40 : 0) : parent.height
        radius: presented.isSheet ? 12 : 0
        color: NamedColors.main
        clip: true
        Behavior on y { NumberAnimation { id: slide; duration: 300; easing.type: Easing.InOutQuad } }
        MouseArea { anchors.fill: parent } // keeps taps on the sheet from reaching the dimmer
    }
}
