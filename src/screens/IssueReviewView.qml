import QtQuick
import TamoKit
import Quelmark
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quelmark.Checking

// The review of one session's issues: the working text with every pending issue marked, and a
// card for the issue in focus with "Reject", "Accept" and "Accept All" (and "Add to Dictionary"
// when the owner offers it). `done` is emitted once, when the last pending issue has been handled
// (never on first show).
ColumnLayout {
    id: review

    property SpellReviewSession session
    property bool offersAddToDictionary: false
    signal done(string workingText, var issues)
    signal addToDictionaryRequested()

    property bool doneEmitted: false
    onSessionChanged: doneEmitted = false

    readonly property bool hasFocusedIssue: session !== null && session.hasFocusedIssue
    readonly property var focusedIssue: hasFocusedIssue ? session.focusedIssue : ({})

    spacing: 0

    Connections {
        target: review.session
        function onPendingCountChanged() {
            if (review.session.pendingCount === 0 && !review.doneEmitted) {
                review.doneEmitted = true
                review.done(review.session.workingText, review.session.issues)
            }
        }
        // (Qt 6.4's linter takes Qt.callLater for a property that may not be a method.)
        function onTextRunsChanged() { Qt.callLater(review.revealFocusedIssue) } // qmllint disable type
    }

    // What a screen reader says of a review button besides its name: `detail`, then its keys.
    function describe(detail: string, keys: ShortcutToolTip): string {
        const shortcut = keys.keysText !== "" ? qsTr("Shortcut: %1").arg(keys.keysText) : ""
        if (detail === "" || shortcut === "")
            return detail + shortcut
        return detail + (/[.!?…。]$/.test(detail) ? " " : ". ") + shortcut
    }

    // Scrolls the text just enough to show the focused issue's range.
    function revealFocusedIssue() {
        if (!session)
            return
        const runs = session.textRuns
        // Qt 6.4's linter types the runs as QVariantList and knows none of a JS array's methods.
        const focused = runs.find(run => run.focusBackground) // qmllint disable type
        if (!focused)
            return
        const first = markedText.positionToRectangle(focused.start)
        const last = markedText.positionToRectangle(Math.max(focused.start, focused.end - 1))
        const top = markedText.y + first.y
        const bottom = markedText.y + last.y + last.height
        if (top < textScroller.contentY)
            textScroller.contentY = Math.max(0, top - 8)
        else if (bottom > textScroller.contentY + textScroller.height)
            textScroller.contentY = Math.min(textScroller.contentHeight - textScroller.height,
                                             bottom - textScroller.height + 8)
    }

    // The text block.
    Rectangle {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: Typography.standardPadding
        Layout.rightMargin: Typography.standardPadding
        Layout.minimumHeight: 80
        radius: 20
        color: NamedColors.slave

        Flickable {
            id: textScroller
            objectName: "reviewTextScroller"
            anchors.fill: parent
            anchors.topMargin: Typography.standardPadding / 2
            anchors.bottomMargin: Typography.standardPadding / 2
            clip: true
            contentWidth: width
            contentHeight: markedText.implicitHeight + Typography.standardPadding
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: textScroller.contentHeight > textScroller.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }

            TextEdit {
                id: markedText
                objectName: "reviewText"
                x: Typography.standardPadding
                y: Typography.standardPadding / 2
                width: textScroller.width - 2 * Typography.standardPadding
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font: Typography.body
                color: NamedColors.text
                selectionColor: NamedColors.tint
                selectedTextColor: NamedColors.textInverse
                // Built from escaped pieces of the working text only (never the text itself as markup).
                textFormat: TextEdit.RichText
                text: review.session ? (review.session.textRuns, review.session.styledText({
                    text: NamedColors.text, wrongRed: NamedColors.wrongRed,
                    myGreen: NamedColors.myGreen, sub: NamedColors.sub })) : ""
                // (Qt 6.4's linter takes Qt.callLater for a property that may not be a method.)
                onTextChanged: Qt.callLater(review.revealFocusedIssue) // qmllint disable type
                Accessible.role: Accessible.StaticText
                Accessible.name: review.session ? review.session.workingText : ""
            }
        }
    }

    // The card of the focused issue.
    Rectangle {
        id: card
        objectName: "issueCard"
        Layout.fillWidth: true
        visible: review.hasFocusedIssue
        implicitHeight: visible ? cardColumn.implicitHeight + 2 * Typography.standardPadding : 0
        color: NamedColors.main
        // The explanation is what a screen reader reads when the issue in focus changes.
        Accessible.role: Accessible.AlertMessage
        Accessible.name: review.hasFocusedIssue ? review.focusedIssue.title + ". " + review.focusedIssue.explanation : ""

        ColumnLayout {
            id: cardColumn
            anchors.fill: parent
            anchors.margins: Typography.standardPadding
            spacing: 10

            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                SymbolImage {
                    objectName: "issueKindIcon"
                    name: review.focusedIssue.iconName ?? ""
                    size: Typography.body.pixelSize
                    color: NamedColors.sub
                }
                Text {
                    objectName: "issueKindTitle"
                    text: review.focusedIssue.title ?? ""
                    textFormat: Text.PlainText
                    font: Typography.caption
                    color: NamedColors.textLight
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "issueCounter"
                    text: review.session ? qsTr("%1/%2").arg(review.session.acceptedIssueCount + 1)
                                                       .arg(review.session.issueCount) : ""
                    textFormat: Text.PlainText
                    font: Typography.caption
                    color: NamedColors.textLight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            // However long the explanation, the buttons below stay in view: it scrolls within
            // at most a third of the review's height (never less than three lines).
            Flickable {
                id: explanationScroller
                objectName: "issueExplanationScroller"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight,
                                                 Math.max(3 * explanation.font.pixelSize * 1.4, review.height / 3))
                contentWidth: width
                contentHeight: explanation.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {
                    policy: explanationScroller.contentHeight > explanationScroller.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                }
                Text {
                    id: explanation
                    objectName: "issueExplanation"
                    // Room for the scroll bar, kept always so that wrapping never depends on it.
                    width: explanationScroller.width - 8
                    text: review.focusedIssue.explanation ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    font: Typography.footnote
                    color: NamedColors.text
                    // A new issue's explanation is read from its start.
                    onTextChanged: explanationScroller.contentY = 0
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                ReviewButton {
                    id: rejectButton
                    objectName: "rejectButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: qsTr("Reject")
                    symbol: "xmark"
                    prominent: false
                    Accessible.description: review.describe(review.focusedIssue.explanation ?? "", rejectKeys)
                    onClicked: review.session.rejectFocused()
                    ShortcutToolTip { id: rejectKeys; button: rejectButton; sequence: KeyboardShortcuts.reject }
                }
                ReviewButton {
                    id: acceptButton
                    objectName: "acceptButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: qsTr("Accept")
                    symbol: "checkmark"
                    prominent: true
                    Accessible.description: review.describe(review.focusedIssue.explanation ?? "", acceptKeys)
                    onClicked: review.session.acceptFocused()
                    ShortcutToolTip { id: acceptKeys; button: acceptButton; sequence: KeyboardShortcuts.accept }
                }
            }
            ReviewButton {
                objectName: "addToDictionaryButton"
                Layout.fillWidth: true
                visible: review.offersAddToDictionary
                text: qsTr("Add to Dictionary")
                symbol: "book"
                prominent: false
                Accessible.description: qsTr("Keeps “%1” as written, here and in later checks").arg(review.focusedIssue.original ?? "")
                onClicked: review.addToDictionaryRequested()
            }
            TamoButton {
                id: acceptAllButton
                objectName: "acceptAllButton"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Accept All")
                leftPadding: 12
                rightPadding: 12
                topPadding: 4
                bottomPadding: 4
                Accessible.description: review.describe("", acceptAllKeys)
                onClicked: review.session.acceptAll()
                ShortcutToolTip { id: acceptAllKeys; button: acceptAllButton; sequence: KeyboardShortcuts.acceptAll }
                background: FocusRing { control: acceptAllButton }
                contentItem: Text {
                    text: acceptAllButton.text
                    textFormat: Text.PlainText
                    font: Typography.footnote
                    color: NamedColors.tint
                    opacity: acceptAllButton.down ? 0.6 : 1
                }
            }
        }
    }

    // "Reject" is bordered, "Accept" bordered and prominent (filled).
    component ReviewButton: TamoButton {
        id: reviewButton
        property string symbol
        property bool prominent: false
        implicitHeight: 40
        background: Rectangle {
            radius: 10
            color: reviewButton.prominent ? NamedColors.tint : Qt.rgba(NamedColors.tint.r, NamedColors.tint.g, NamedColors.tint.b, 0.12)
            opacity: reviewButton.down ? 0.75 : 1
            border.width: reviewButton.visualFocus ? 2 : 0
            border.color: NamedColors.text
        }
        // The row's id makes the content immediate rather than deferred, which costs nothing here.
        contentItem: Item { // qmllint disable deferred-property-id
            implicitWidth: buttonRow.implicitWidth
            implicitHeight: buttonRow.implicitHeight
            Row {
                id: buttonRow
                anchors.centerIn: parent
                spacing: 6
                SymbolImage {
                    anchors.verticalCenter: parent.verticalCenter
                    name: reviewButton.symbol
                    size: Typography.body.pixelSize
                    color: reviewButton.prominent ? NamedColors.textInverse : NamedColors.tint
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: reviewButton.text
                    textFormat: Text.PlainText
                    font: Typography.callout
                    color: reviewButton.prominent ? NamedColors.textInverse : NamedColors.tint
                }
            }
        }
    }
}
