import QtQuick
import TamoKit
import Quelmark
import QtQuick.Layouts
import Quelmark.Checking

// The result screen of one history entry (`entryId`): "Before"/"After", the review of open issues
// or the text with its step navigator, the tools panel, and what they present. Present it from
// anywhere by creating it with the entry's id; it owns its view models and ends their work
// (speech, nothing else) when it goes away.
Rectangle {
    id: resultView

    property string entryId
    readonly property ResultViewModel viewModel: ResultScreenContext.createResult(entryId, resultView)
    readonly property ResultToolsViewModel toolsViewModel: viewModel ? ResultScreenContext.createTools(viewModel, resultView) : null
    readonly property bool entryIsUnreadable: viewModel === null && ResultScreenContext.isUnreadable(entryId)
    readonly property bool showsReview: viewModel !== null && viewModel.lastReviewSession !== null
                                        && viewModel.lastReviewSession.pendingCount > 0
                                        && viewModel.selectedSegment === 1
    // Something of this screen's own lies over it.
    readonly property bool isCovered: toolsView.isPresenting || popup.isShowing
    readonly property int textLimit: 2000
    // A wide window shows "Before" and "After" side by side, in place of the segments.
    readonly property bool isWide: width >= ReadingColumn.sideBySideWidth

    color: NamedColors.main
    focus: true

    // Keys go to this screen once it is shown (Left and Right step, Tab starts here).
    Component.onCompleted: forceActiveFocus()
    Component.onDestruction: if (toolsViewModel) toolsViewModel.stopSpeaking()

    // Side by side, the pane beside "Before" shows "After"; the segment chosen before comes back
    // when the window narrows again.
    Binding {
        when: resultView.isWide && resultView.viewModel !== null
        target: resultView.viewModel
        property: "selectedSegment"
        value: 1
    }

    // Two seconds after the screen appears, a store review may be asked for.
    Timer {
        interval: 2000
        running: resultView.viewModel !== null
        onTriggered: GeneralUtils.requestReviewIfDue()
    }

    // Left and Right move between steps, unless a text field takes them.
    Keys.onLeftPressed: event => { event.accepted = resultView.stepWithKey(-1) }
    Keys.onRightPressed: event => { event.accepted = resultView.stepWithKey(1) }
    function stepWithKey(direction) {
        if (!viewModel || isCovered || viewModel.isRunning || viewModel.selectedSegment !== 1)
            return false
        if (direction < 0 && viewModel.stepIndex > 0)
            viewModel.previousStep()
        else if (direction > 0 && !viewModel.isLastStep)
            viewModel.nextStep()
        return true
    }

    Text {
        objectName: "missingEntry"
        anchors.centerIn: parent
        width: parent.width - 2 * Typography.standardPadding
        visible: resultView.viewModel === null
        text: resultView.entryIsUnreadable ? qsTr("This entry could not be read. It is kept as it was stored.")
                                           : qsTr("This entry is no longer in the history.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font: Typography.body
        color: NamedColors.textLight
    }
    CloseButton {
        visible: resultView.viewModel === null
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Typography.standardPadding
    }

    // One readable column, or in a wide window two: "Before" on the left, "After" (or the review
    // of its issues) on the right. Centred, at most as wide as the columns it shows.
    GridLayout {
        id: content
        objectName: "resultColumns"
        width: Math.min(parent.width, columns * ReadingColumn.width)
        height: parent.height
        anchors.horizontalCenter: parent.horizontalCenter
        columns: resultView.isWide ? 2 : 1
        visible: resultView.viewModel !== null
        // Nothing beneath the loading overlay or this screen's own covers takes keys or clicks.
        enabled: resultView.viewModel !== null && !resultView.viewModel.isRunning && !resultView.isCovered
        rowSpacing: 0
        columnSpacing: 0

        // Header: the segments centred (or each pane's title over it), the close button at the right edge.
        Item {
            Layout.fillWidth: true
            Layout.columnSpan: content.columns
            Layout.preferredHeight: segments.implicitHeight + Typography.standardPadding + 8
            SegmentedControl {
                id: segments
                objectName: "segments"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.topMargin: Typography.standardPadding
                // Qt 6.4's linter types the keys as QStringList and knows none of a JS array's methods.
                labels: resultView.viewModel ? resultView.viewModel.segments.map(key => qsTranslate("Localizable", key)) : [] // qmllint disable type
                currentIndex: resultView.viewModel ? resultView.viewModel.selectedSegment : 1
                onActivated: index => resultView.viewModel.selectedSegment = index
                visible: !resultView.isWide
            }
            PaneTitle {
                objectName: "beforeTitle"
                anchors.verticalCenter: segments.verticalCenter
                visible: resultView.isWide
                pane: beforeField
                text: segments.labels[0] ?? ""
            }
            PaneTitle {
                objectName: "afterTitle"
                anchors.verticalCenter: segments.verticalCenter
                visible: resultView.isWide
                pane: resultView.showsReview ? review : textField
                text: segments.labels[1] ?? ""
            }
            CloseButton {
                objectName: "resultClose"
                anchors.right: parent.right
                anchors.rightMargin: Typography.standardPadding - 6
                anchors.verticalCenter: segments.verticalCenter
            }
        }

        // Said once, after the first check that stayed on this computer for want of a key.
        NoticeBanner {
            objectName: "offlineNotice"
            Layout.fillWidth: true
            Layout.columnSpan: content.columns
            Layout.leftMargin: Typography.standardPadding
            Layout.rightMargin: Typography.standardPadding
            Layout.bottomMargin: isShown ? 8 : 0
            message: MainScreenContext.viewModel ? MainScreenContext.viewModel.offlineNotice : ""
            onDismissed: MainScreenContext.viewModel.dismissOfflineNotice()
        }

        UnsavedHistoryBanner {
            objectName: "resultUnsavedHistory"
            Layout.fillWidth: true
            Layout.columnSpan: content.columns
            Layout.leftMargin: Typography.standardPadding
            Layout.rightMargin: Typography.standardPadding
            Layout.bottomMargin: isShown ? 8 : 0
            history: MainScreenContext.historyManager
        }

        FailureBanner {
            objectName: "resultFailure"
            Layout.fillWidth: true
            Layout.columnSpan: content.columns
            Layout.leftMargin: Typography.standardPadding
            Layout.rightMargin: Typography.standardPadding
            Layout.bottomMargin: isShown ? 8 : 0
            notice: resultView.viewModel ? resultView.viewModel.failure : null
            onRetryRequested: resultView.viewModel.retry()
        }

        // The entered text, to read beside the step.
        SpellCheckerTextView {
            id: beforeField
            objectName: "resultBeforeField"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            visible: resultView.isWide
            readOnly: true
            hidePasteButton: true
            textLimit: resultView.textLimit
            text: resultView.viewModel ? resultView.viewModel.originalText : ""
            accessibleName: segments.labels[0] ?? ""
        }

        IssueReviewView {
            id: review
            objectName: "issueReview"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            visible: resultView.showsReview
            session: resultView.viewModel ? resultView.viewModel.lastReviewSession : null
            offersAddToDictionary: resultView.viewModel !== null && resultView.viewModel.offersAddToDictionary
            onAddToDictionaryRequested: resultView.viewModel.addFocusedToDictionary()
            // The reviewed text goes to the step, then the text field comes back.
            onDone: resultView.viewModel.applyFinishedReview()
        }

        SpellCheckerTextView {
            id: textField
            objectName: "resultTextField"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            Layout.minimumHeight: 140
            visible: !resultView.showsReview
            isDisabled: resultView.viewModel !== null && resultView.viewModel.isRunning
            hidePasteButton: true
            textLimit: resultView.textLimit
            // Beside "Before" it is named after its segment; alone it keeps the field's own name.
            accessibleName: resultView.isWide ? segments.labels[1] ?? "" : qsTranslate("SpellCheckerTextView", "Enter Text")
            onTextChanged: if (resultView.viewModel && resultView.viewModel.text !== text) resultView.viewModel.text = text
            footer: stepNavigator
        }
        Binding {
            target: textField
            property: "text"
            value: resultView.viewModel ? resultView.viewModel.text : ""
        }

        ResultToolsView {
            id: toolsView
            objectName: "resultTools"
            Layout.fillWidth: true
            Layout.columnSpan: content.columns
            Layout.preferredHeight: implicitHeight
            viewModel: resultView.toolsViewModel
            presentationHost: resultView
        }
    }

    // Made by the text field's footer Loader. Qt 6.4's Loader refuses components bound to their
    // file, so this reaches the screen's ids unbound, which the linter cannot follow.
    // qmllint disable unqualified
    Component {
        id: stepNavigator
        // Only under "After": the step's title, the arrows and the step number.
        Item {
            objectName: "stepNavigator"
            visible: resultView.viewModel.selectedSegment === 1 && resultView.viewModel.stepCount > 0
            implicitHeight: visible ? navigatorRow.implicitHeight + 16 : 0
            RowLayout {
                id: navigatorRow
                anchors.fill: parent
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                spacing: 20
                Text {
                    objectName: "stepTitle"
                    Layout.fillWidth: true
                    Layout.leftMargin: Typography.standardPadding - 4
                    text: resultView.viewModel.currentStepTitle
                    textFormat: Text.PlainText
                    font: Typography.footnote
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.round(Typography.footnote.pixelSize * 0.3)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: NamedColors.textLight
                    opacity: 0.8
                }
                StepArrow {
                    objectName: "previousStep"
                    symbol: "chevron.left"
                    accessibleName: qsTr("Previous Step")
                    enabled: resultView.viewModel.stepIndex > 0
                    onClicked: resultView.viewModel.previousStep()
                }
                Text {
                    objectName: "stepNumber"
                    text: resultView.viewModel.stepIndex + 1
                    textFormat: Text.PlainText
                    font.family: Typography.body.family
                    font.pixelSize: Typography.body.pixelSize
                    font.bold: true
                    color: NamedColors.tint3
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTr("Step %1 of %2").arg(resultView.viewModel.stepIndex + 1).arg(resultView.viewModel.stepCount)
                }
                StepArrow {
                    objectName: "nextStep"
                    Layout.rightMargin: 4
                    symbol: "chevron.right"
                    accessibleName: qsTr("Next Step")
                    enabled: !resultView.viewModel.isLastStep
                    onClicked: resultView.viewModel.nextStep()
                }
            }
        }
    }
    // qmllint enable unqualified

    // A pane's title, centred over it, in place of the segments of a narrow window.
    component PaneTitle: Text {
        required property Item pane
        x: pane.x + (pane.width - width) / 2
        width: Math.min(implicitWidth, pane.width - 2 * Typography.standardPadding)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Typography.headline
        color: NamedColors.text
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    component StepArrow: TamoButton {
        id: arrow
        property string symbol
        leftPadding: Typography.standardPadding
        rightPadding: Typography.standardPadding
        topPadding: 6
        bottomPadding: 6
        background: Rectangle {
            radius: height / 2
            color: NamedColors.main
            opacity: arrow.enabled ? 1 : 0.4
            border.width: arrow.visualFocus ? 2 : 0
            border.color: NamedColors.text
        }
        contentItem: SymbolImage {
            name: arrow.symbol
            size: Typography.title2.pixelSize
            color: arrow.enabled ? NamedColors.text : "gray"
        }
    }

    LoadingView {
        objectName: "resultLoading"
        loading: resultView.viewModel !== null && resultView.viewModel.isRunning
        arriving: resultView.viewModel ? resultView.viewModel.arrivingText : null
        canCancel: true
        onCancelRequested: resultView.viewModel.cancel()
    }

    PopupView {
        id: popup
        objectName: "resultPopup"
        maxHeight: resultView.height * 0.7
        title: resultView.viewModel ? resultView.viewModel.popupTitle : ""
        message: resultView.viewModel ? resultView.viewModel.popupMessage : ""
        presentation: resultView.viewModel ? resultView.viewModel.popup : null
    }
}
