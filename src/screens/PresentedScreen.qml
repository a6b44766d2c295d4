import QtQuick
import TamoKit
import Quelmark
import Quelmark.Platform

// A screen presented over another as a sheet or a full-screen cover, shown while its `presentation`
// is presented; taking it down (Escape, a click beside a sheet, its own buttons) dismisses that, so
// whoever presented it learns it there.
// Presenting moves the focus into it and dismissing gives it back (see Presentations); while a
// later presentation lies over it, it takes no input and a screen reader does not see inside it.
CoverableLayer {
    id: presented

    property Presentation presentation: null
    readonly property bool isPresented: presentation !== null && presentation.isPresented
    property bool isSheet: false
    // Read out when it comes up; the title the screen shows.
    property string title
    // The control that takes the focus when it comes up; unset, the first one in its tab chain.
    property Item initialFocusItem: null
    // In a wide window a sheet is this wide, centred, and a cover keeps what it shows this wide.
    property real maximumWidth: ReadingColumn.width
    default property alias content: column.data

    function dismiss() {
        if (presentation)
            presentation.dismiss()
    }

    anchors.fill: parent
    visible: isPresented || slide.running
    z: 100
    // While it slides away it is already gone for clicks, keys and screen readers.
    covered: !isPresented || Presentations.isCovered(presented)
    Accessible.role: Accessible.Dialog
    Accessible.name: title

    // A text field inside claims Escape before the window's shortcut sees it; it comes here
    // when the field does not use it.
    Keys.onEscapePressed: presented.dismiss()

    onIsPresentedChanged: isPresented ? Presentations.present(presented) : Presentations.remove(presented)
    Component.onDestruction: Presentations.remove(presented)

    Rectangle {
        anchors.fill: parent
        color: presented.isSheet ? Qt.rgba(0, 0, 0, 0.4) : "transparent"
        MouseArea { anchors.fill: parent; onClicked: if (presented.isSheet) presented.dismiss() }
    }

    Rectangle {
        id: body
        objectName: "presentedBody"
        width: presented.isSheet ? Math.min(parent.width, presented.maximumWidth) : parent.width
        x: (parent.width - width) / 2
        // A sheet's lower corners lie below the window edge, so only its top corners show round.
        height: presented.isSheet ? parent.height - 40 + radius : parent.height
        y: presented.isPresented ? (presented.isSheet ? 40 : 0) : parent.height
        radius: presented.isSheet ? 12 : 0
        color: NamedColors.main
        clip: true
        Behavior on y { NumberAnimation { id: slide; duration: 300; easing.type: Easing.InOutQuad } }
        MouseArea { anchors.fill: parent } // keeps taps on the sheet from reaching the dimmer

        Item {
            id: column
            objectName: "presentedColumn"
            width: Math.min(parent.width, presented.maximumWidth)
            height: parent.height
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }
}
