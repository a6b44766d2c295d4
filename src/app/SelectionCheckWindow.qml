import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import TamoKit
import Quelmark
import Quelmark.Checking
import Quelmark.Desktop

// The compact window of a check asked for from the desktop: the check's progress with Cancel, then
// the review of its issues as on the result screen, then Replace, Copy and Open in Quelmark. It
// follows `selectionCheck`: shown while isShown; Escape closes it (stopping a running check).
Window {
    id: window

    required property SelectionCheck selectionCheck
    readonly property MainViewModel check: selectionCheck.check
    readonly property bool isRunning: check.isRunning
    // The entry the finished check recorded, as the result screen shows it.
    readonly property ResultViewModel result: selectionCheck.result
    readonly property bool showsReview: result !== null && result.lastReviewSession !== null
                                        && result.lastReviewSession.pendingCount > 0
    readonly property bool showsOutcome: result !== null && !showsReview && !isRunning

    title: qsTr("Check Selection")
    flags: Qt.Dialog | Qt.WindowStaysOnTopHint
    width: 440
    // Tall enough for the review card whole (down to Accept All) under the offline notice.
    height: 540
    minimumWidth: 320
    minimumHeight: 240
    color: NamedColors.main

    // What has the keyboard as each stage comes: Cancel while checking, the review's first button,
    // then Replace (or Close when there is nothing to put back).
    // Given as the keyboard gives it, so that the focus ring shows where Enter goes.
    function focusStage() {
        const reason = Qt.TabFocusReason
        if (isRunning)
            cancelButton.forceActiveFocus(reason)
        else if (showsOutcome)
            replaceButton.forceActiveFocus(reason)
        else if (showsReview)
            review.nextItemInFocusChain(true)?.forceActiveFocus(reason)
        else
            closeButton.forceActiveFocus(reason)
    }
    onIsRunningChanged: Qt.callLater(focusStage) // qmllint disable type
    onShowsReviewChanged: Qt.callLater(focusStage) // qmllint disable type
    onShowsOutcomeChanged: Qt.callLater(focusStage) // qmllint disable type
    onActiveChanged: if (active) Qt.callLater(focusStage) // qmllint disable type

    // Closed by the window manager (or as the app quits), the check stops as with Escape.
    onClosing: selectionCheck.close()

    Shortcut {
        // Qt 6.4's linter does not find the StandardKey enumeration that QtQuick registers.
        sequences: [StandardKey.Cancel] // qmllint disable unqualified
        onActivated: window.selectionCheck.close()
    }

    // Made ahead and kept hidden between checks: a screen reader finds nothing of it meanwhile.
    CoverableLayer {
        objectName: "selectionLayer"
        anchors.fill: parent
        covered: !window.visible
        Accessible.role: Accessible.Pane
        Accessible.name: window.title

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: Typography.standardPadding / 2
            spacing: 8

            // The title row: what this is, and a way to close it.
            RowLayout {
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    text: window.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Typography.headline
                    color: NamedColors.text
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                TamoButton {
                    id: closeButton
                    objectName: "selectionClose"
                    accessibleName: qsTranslate("Localizable", "Close")
                    implicitWidth: 32
                    implicitHeight: 32
                    onClicked: window.selectionCheck.close()
                    background: FocusRing { control: closeButton }
                    contentItem: SymbolImage {
                        name: "xmark"
                        size: Typography.body.pixelSize
                        color: NamedColors.textLight
                    }
                }
            }

            NoticeBanner {
                objectName: "selectionNotice"
                Layout.fillWidth: true
                message: window.selectionCheck.notice
                onDismissed: window.selectionCheck.close()
            }
            NoticeBanner {
                objectName: "selectionOfflineNotice"
                Layout.fillWidth: true
                message: window.check.offlineNotice
                onDismissed: window.check.dismissOfflineNotice()
            }
            FailureBanner {
                objectName: "selectionFailure"
                Layout.fillWidth: true
                notice: window.check.failure
                canOpenSettings: true
                onRetryRequested: window.selectionCheck.retry()
                onSettingsRequested: window.selectionCheck.openSettings()
            }

            // The check's progress.
            ColumnLayout {
                objectName: "selectionProgress"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: window.isRunning
                spacing: 12
                Item { Layout.fillHeight: true }
                ActivityIndicator {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 50
                    Layout.preferredHeight: 50
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Checking the selected text…")
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font: Typography.callout
                    color: NamedColors.textLight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                DefaultButton {
                    id: cancelButton
                    objectName: "selectionCancel"
                    Layout.alignment: Qt.AlignHCenter
                    txt: qsTranslate("Localizable", "Cancel")
                    height: 36
                    bgColor: NamedColors.tint3
                    onTapped: window.selectionCheck.close()
                }
                Item { Layout.fillHeight: true }
            }

            // The review, as on the result screen.
            IssueReviewView {
                id: review
                objectName: "selectionReview"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: window.showsReview
                session: window.result ? window.result.lastReviewSession : null
                offersAddToDictionary: window.result !== null && window.result.offersAddToDictionary
                onAddToDictionaryRequested: window.result.addFocusedToDictionary()
                // The reviewed text goes to the entry's step, then the outcome shows.
                onDone: window.result.applyFinishedReview()
            }

            // The text as reviewed, and where it goes.
            Rectangle {
                objectName: "selectionOutcome"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: window.showsOutcome
                radius: 14
                color: NamedColors.slave
                Flickable {
                    id: outcomeScroller
                    anchors.fill: parent
                    anchors.margins: 12
                    clip: true
                    contentWidth: width
                    contentHeight: outcomeText.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    TextEdit {
                        id: outcomeText
                        objectName: "selectionOutcomeText"
                        width: outcomeScroller.width
                        readOnly: true
                        activeFocusOnPress: false
                        selectByMouse: true
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        font: Typography.body
                        color: NamedColors.text
                        text: window.result ? window.result.text : ""
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                visible: window.showsOutcome
                spacing: 8
                DefaultButton {
                    id: replaceButton
                    objectName: "selectionReplace"
                    txt: qsTr("Replace")
                    img: "checkmark"
                    height: 36
                    Accessible.description: window.selectionCheck.pastesIntoWindow
                                            ? qsTr("Puts the checked text in place of the selection")
                                            : qsTr("Copies the checked text, to paste in place of the selection")
                    onTapped: window.selectionCheck.replace(outcomeText.text)
                }
                DefaultButton {
                    objectName: "selectionCopy"
                    txt: qsTranslate("Localizable", "Copy")
                    img: "doc.on.doc"
                    height: 36
                    bgColor: NamedColors.tint3
                    onTapped: window.selectionCheck.copy(outcomeText.text)
                }
                Item { Layout.fillWidth: true }
                DefaultButton {
                    objectName: "selectionOpen"
                    txt: qsTr("Open in Quelmark")
                    height: 36
                    bgColor: NamedColors.tint3
                    onTapped: window.selectionCheck.openInQuelmark()
                }
            }
        }
    }
}
