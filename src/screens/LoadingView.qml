import QtQuick
import QtQuick.Window
import TamoKit
import Quelmark

// The loading overlay: while `loading`, a 20 % black veil over the whole screen that swallows
// taps, with a busy indicator in its centre; otherwise nothing. With `canCancel` it also offers
// "Cancel" (Escape presses it too, as the topmost presentation), which emits `cancelRequested`.
Rectangle {
    id: overlay
    property bool loading: false
    property bool canCancel: false
    signal cancelRequested()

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
                width: overlay.canCancel ? Math.max(120, cancelButton.implicitWidth + 24) : 84
                height: overlay.canCancel ? 84 + cancelButton.implicitHeight + 8 : 84
                radius: 20
                color: NamedColors.slave
                opacity: 0.92
            }
            // By file: the indicator's drawing module loads with the first wait, not at start.
            Loader {
                x: card.x + (card.width - width) / 2
                y: card.y + 17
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
                y: card.y + 84 - 4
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
