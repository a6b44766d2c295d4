import QtQuick
import QtQuick.Window
import TamoKit
import Quelmark
import Quelmark.Checking

// The loading overlay: while `loading`, a 20 % black veil over the whole screen that swallows
// taps, with a busy indicator in its centre; otherwise nothing. With `canCancel` it also offers
// "Cancel" (Escape presses it too, as the topmost presentation), which emits `cancelRequested`.
// With `arriving`, the answer the service is still writing shows on the card as it grows.
Rectangle {
    id: overlay
    property bool loading: false
    property bool canCancel: false
    property ArrivingText arriving: null
    signal cancelRequested()

    // The card holds the answer so far once its first words are there.
    property bool hasArrived: false
    Connections {
        target: overlay.arriving
        function onAppended() { overlay.hasArrived = true }
        function onRestarted() { overlay.hasArrived = overlay.arriving.text.length > 0 }
    }

    // Escape reaches the running request through the presentation stack.
    function dismiss() { cancelRequested() }

    anchors.fill: parent
    z: 1000
    visible: loading
    color: Qt.rgba(0, 0, 0, 0.2)
    Accessible.role: Accessible.Animation
    Accessible.name: qsTranslate("Localizable", "Loading")

    readonly property bool offersCancel: loading && canCancel
    // The keyboard focus moves to "Cancel" while the request runs and comes back afterwards.
    property Item focusBefore: null
    // The card's "Cancel"; the card sets it when it is made.
    property Item cancelButton: null
    function followOffer() {
        if (offersCancel) {
            Presentations.present(overlay)
            focusBefore = overlay.Window.activeFocusItem
            focusCancel()
        } else {
            Presentations.remove(overlay)
            // (Qt 6.4's linter takes Qt.callLater for a property that may not be a method.)
            if (content.item && cancelButton.activeFocus && focusBefore)
                Qt.callLater(() => { if (focusBefore) focusBefore.forceActiveFocus() }) // qmllint disable type
        }
    }
    // The card is made when loading starts, which may come just before or just after the offer.
    function focusCancel() {
        if (content.item)
            cancelButton.forceActiveFocus()
    }
    onOffersCancelChanged: followOffer()
    Component.onCompleted: followOffer()
    Component.onDestruction: Presentations.remove(overlay)

    MouseArea {
        anchors.fill: parent
        enabled: overlay.loading
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    // Made only while loading: most of the time nothing is.
    Loader {
        id: content
        anchors.fill: parent
        active: overlay.loading
        onLoaded: if (overlay.offersCancel) overlay.focusCancel()
        // Made by this Loader. Qt 6.4's Loader refuses components bound to their file, so the card
        // reaches the overlay's ids unbound, which the linter cannot follow.
        // qmllint disable unqualified
        sourceComponent: Item {
            // A soft card keeps the indicator legible over whatever text lies beneath.
            Rectangle {
                id: card
                anchors.centerIn: parent
                readonly property real plainWidth: overlay.canCancel ? Math.max(120, cancelButton.implicitWidth + 24) : 84
                readonly property real plainHeight: overlay.canCancel ? 84 + cancelButton.implicitHeight + 8 : 84
                width: overlay.hasArrived ? Math.max(plainWidth, Math.min(overlay.width - 32, ReadingColumn.width)) : plainWidth
                // As tall as the answer so far, up to a third of a screen; then it scrolls.
                height: overlay.hasArrived
                        ? Math.max(plainHeight, Math.min(overlay.height - 32, 320, arrivedText.implicitHeight + plainHeight + 24))
                        : plainHeight
                radius: 20
                color: NamedColors.slave
                opacity: overlay.hasArrived ? 1 : 0.92
            }
            // The answer so far, plain text, read-only; each piece is appended where it belongs, so a
            // long answer is never laid out again from its start. It follows the newest words.
            Flickable {
                id: arrivedView
                visible: overlay.hasArrived
                x: card.x + 16
                y: card.y + 16
                width: card.width - 32
                height: card.height - card.plainHeight - 8
                clip: true
                contentWidth: width
                contentHeight: arrivedText.implicitHeight
                contentY: Math.max(0, contentHeight - height)
                boundsBehavior: Flickable.StopAtBounds
                TextEdit {
                    id: arrivedText
                    objectName: "arrivingText"
                    width: arrivedView.width
                    readOnly: true
                    activeFocusOnPress: false
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    font: Typography.body
                    color: NamedColors.text
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTr("Answer so far")
                    Component.onCompleted: text = overlay.arriving ? overlay.arriving.text : ""
                    // The service may send hundreds of pieces a second, and each change lays the
                    // paragraph out and draws the card again: a piece goes in at once, and those that
                    // follow within a frame are held and go in together when it has passed.
                    property string held: ""
                    function putInHeld() {
                        if (held === "")
                            return
                        const added = held
                        held = ""
                        insert(length, added)
                        holding.restart()
                    }
                    Timer {
                        id: holding
                        interval: 16
                        onTriggered: arrivedText.putInHeld()
                    }
                    Connections {
                        target: overlay.arriving
                        function onAppended(added) {
                            arrivedText.held += added
                            if (!holding.running)
                                arrivedText.putInHeld()
                        }
                        function onRestarted() {
                            holding.stop()
                            arrivedText.held = ""
                            arrivedText.text = overlay.arriving.text
                        }
                    }
                }
            }
            // By file: the indicator's drawing module loads with the first wait, not at start.
            Loader {
                x: card.x + (card.width - width) / 2
                y: card.y + card.height - card.plainHeight + 17
                width: 50
                height: 50
                source: "ActivityIndicator.qml"
            }
            TamoButton {
                id: cancelButton
                objectName: "loadingCancel"
                visible: overlay.canCancel
                enabled: overlay.offersCancel
                anchors.horizontalCenter: card.horizontalCenter
                y: card.y + card.height - card.plainHeight + 84 - 4
                text: qsTranslate("Localizable", "Cancel")
                leftPadding: 16
                rightPadding: 16
                topPadding: 6
                bottomPadding: 6
                onClicked: overlay.cancelRequested()
                Component.onCompleted: overlay.cancelButton = cancelButton
                background: Rectangle {
                    radius: height / 2
                    color: cancelButton.down ? Qt.darker(NamedColors.main, 1.1) : NamedColors.main
                    border.width: cancelButton.visualFocus ? 2 : 0
                    border.color: NamedColors.text
                }
                contentItem: Text {
                    text: cancelButton.text
                    textFormat: Text.PlainText
                    font: Typography.callout
                    color: NamedColors.text
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
        // qmllint enable unqualified
    }
}
