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
        function onRestarted() { overlay.hasArrived = overlay.arriving.text.length > 0 }
    }
    // Once the first words are there, the many pieces that follow have nothing to change here.
    Connections {
        target: overlay.arriving
        enabled: !overlay.hasArrived
        function onAppended() { overlay.hasArrived = true }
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

    // A block of the answer so far: read-only plain text in the card's type; the card's reading
    // text is its whole (see `arrivedText`).
    component ArrivedLines: TextEdit {
        width: parent ? parent.width : 0
        readOnly: true
        activeFocusOnPress: false
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        font: Typography.body
        color: NamedColors.text
        Accessible.ignored: true
    }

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
            // Beneath the answer, of the card's colour and square, so that what changes as it grows
            // is drawn over this alone and not over the screen beneath the veil as well.
            Rectangle {
                visible: overlay.hasArrived
                x: arrivedView.x
                y: arrivedView.y
                width: arrivedView.width
                height: arrivedView.height
                color: card.color
            }
            // The answer so far, plain text, read-only, following the newest words. Only its end is
            // laid out as pieces arrive: lines that can no longer change (all but the last two) are
            // set aside as blocks of their own, which are then neither laid out nor drawn again while
            // the text grows, so that a long answer costs no more per piece than a short one.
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
                Column {
                    id: arrivedText
                    objectName: "arrivingText"
                    width: arrivedView.width
                    // How much of the answer is shown, and that text, exactly as it came; a screen
                    // reader reads it as one. The text is made in C++ from the length, without a copy
                    // of it all into script on every piece.
                    property int length: 0
                    readonly property alias text: shown.text
                    readonly property bool readOnly: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTr("Answer so far")
                    Accessible.description: shown.text
                    ArrivedPart {
                        id: shown
                        source: overlay.arriving
                        length: arrivedText.length
                    }
                    // The lines that stay with the growing end: the last takes the next words, and
                    // the one before it stays too, so that a line is set aside only once the text has
                    // gone a whole line past it and nothing that follows can move where it ends.
                    readonly property int growingLines: 2
                    property bool putAway: false

                    // Lays `whole` out afresh: when the card starts, restarts or changes width.
                    function showAfresh(whole) {
                        putAway = false
                        finishedLines.clear()
                        growingEnd.text = whole
                        length = whole.length
                        setFinishedLinesAside()
                    }
                    function setFinishedLinesAside() {
                        const finished = WrappedLines.lengthBeforeLastLines(growingEnd.textDocument, growingLines)
                        if (finished === 0)
                            return
                        // As it came (the item's own text reads some characters back otherwise).
                        finishedLines.append({ "lines": overlay.arriving.part(length - growingEnd.length, finished) })
                        growingEnd.remove(0, finished)
                    }
                    onWidthChanged: showAfresh(text)
                    Component.onCompleted: showAfresh(overlay.arriving ? overlay.arriving.text : "")

                    // The service may send hundreds of pieces a second, and each change lays the
                    // end out and draws it again: a piece goes in at once, and those that follow
                    // within a frame are not taken one by one but go in together when it has passed.
                    function putInNew() {
                        const added = overlay.arriving ? overlay.arriving.part(length) : ""
                        if (added === "")
                            return
                        if (putAway)
                            showAfresh("")
                        // (Not the item's own insert, which shapes the end once more than this.)
                        WrappedLines.append(growingEnd.textDocument, added)
                        length += added.length
                        setFinishedLinesAside()
                        holding.restart()
                    }
                    Timer {
                        id: holding
                        interval: 16
                        onTriggered: arrivedText.putInNew()
                    }
                    Connections {
                        target: overlay.arriving
                        enabled: !holding.running
                        function onAppended() { arrivedText.putInNew() }
                    }
                    Connections {
                        target: overlay.arriving
                        function onRestarted() {
                            holding.stop()
                            if (overlay.arriving.text !== "") {
                                arrivedText.showAfresh(overlay.arriving.text)
                                return
                            }
                            // Put away, mostly just before the card goes with the request: what it
                            // showed is hidden now and cleared only if words come again.
                            arrivedText.length = 0
                            arrivedText.putAway = true
                        }
                    }

                    Repeater {
                        model: ListModel { id: finishedLines }
                        ArrivedLines {
                            required property string lines
                            // A block ends where a line does; a paragraph's end is the next block's start.
                            text: /[\n\r\u2029]$/.test(lines) ? lines.slice(0, -1) : lines
                        }
                    }
                    ArrivedLines { id: growingEnd }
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
