import QtQuick
import TamoKit
import Quelmark
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quelmark.Checking
import Quelmark.History
import Quelmark.Platform

// The whole history, newest first: each row a preview of the corrected text and how long ago it
// was made. A row reopens its entry (click, Enter, a screen reader's press); it is deleted by
// swiping it away, by the Delete key or from its context menu (right click, Menu key, Shift+F10).
// Only the rows on screen are made, however long the history is. A reopened entry is shown by the
// result screen of `resultPresentation` (the window's one result screen).
// The search field above the list (Ctrl+F) keeps only the entries holding every word typed, as
// they are typed, and marks the words in each row; where the preview does not hold them, the row
// shows the piece of the entry's text that does. Escape clears the field; on an empty field it
// falls through to the window, which closes the screen.
Rectangle {
    id: historyView

    property ResultHistoryManager historyManager
    property Presentation resultPresentation: null
    readonly property alias viewModel: historyModel
    readonly property alias list: list

    color: NamedColors.main

    HistoryViewModel {
        id: historyModel
        historyManager: historyView.historyManager
        resultPresentation: historyView.resultPresentation
    }

    readonly property alias searchField: searchField

    // Ctrl+F, wherever the focus is in the screen, while nothing lies over it.
    Shortcut {
        sequences: [StandardKey.Find] // qmllint disable unqualified
        enabled: historyView.visible && historyView.enabled
        onActivated: {
            searchField.forceActiveFocus(Qt.ShortcutFocusReason)
            searchField.selectAll()
        }
    }

    function deleteRow(row) {
        if (row < 0 || row >= historyModel.count)
            return
        historyModel.deleteRow(row)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleView {
            Layout.fillWidth: true
            title: qsTranslate("Localizable", "History")
            showDivider: true
        }

        SettingsTextField {
            id: searchField
            objectName: "historySearchField"
            Layout.fillWidth: true
            Layout.leftMargin: Typography.standardPadding
            Layout.rightMargin: Typography.standardPadding
            Layout.topMargin: 8
            placeholderText: qsTranslate("Localizable", "Search")
            accessibleName: qsTranslate("Localizable", "Search History")
            inputMethodHints: Qt.ImhNoPredictiveText
            onTextChanged: historyModel.searchText = searchField.text
            // With words in it, Escape clears them; on an empty field the window's Escape closes
            // the screen.
            Keys.onShortcutOverride: event => event.accepted = event.key === Qt.Key_Escape && searchField.text.length > 0
            Keys.onEscapePressed: event => {
                if (searchField.text.length === 0) {
                    event.accepted = false
                    return
                }
                searchField.clear()
            }
            Keys.onDownPressed: list.forceActiveFocus(Qt.TabFocusReason)
            Keys.onReturnPressed: list.forceActiveFocus(Qt.TabFocusReason)
            Keys.onEnterPressed: list.forceActiveFocus(Qt.TabFocusReason)
        }

        // An old history is indexed for search once; when that takes more than a moment, it shows.
        Text {
            id: indexingNote
            objectName: "historyIndexingNote"
            property bool longerThanAMoment: false
            Layout.fillWidth: true
            Layout.leftMargin: Typography.standardPadding
            Layout.rightMargin: Typography.standardPadding
            visible: longerThanAMoment && (historyView.historyManager?.isIndexing ?? false)
            text: qsTranslate("Localizable", "Preparing search: %1%")
                .arg(Math.round(100 * (historyView.historyManager?.indexingProgress ?? 1)))
            textFormat: Text.PlainText
            font: Typography.footnote
            color: NamedColors.textLight
            Timer {
                interval: 500
                running: historyView.historyManager?.isIndexing ?? false
                onTriggered: indexingNote.longerThanAMoment = true
            }
        }

        Text {
            objectName: "historyNoMatches"
            Layout.fillWidth: true
            Layout.topMargin: 12
            horizontalAlignment: Text.AlignHCenter
            visible: historyModel.isSearching && historyModel.count === 0
            text: qsTranslate("Localizable", "No entries found")
            textFormat: Text.PlainText
            font: Typography.body
            color: NamedColors.textLight
        }

        ListView {
            id: list
            objectName: "historyList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: historyModel
            spacing: 8
            topMargin: 12
            bottomMargin: 12
            activeFocusOnTab: true
            keyNavigationEnabled: true
            boundsBehavior: Flickable.StopAtBounds
            highlightMoveDuration: 0
            reuseItems: true
            ScrollBar.vertical: ScrollBar {}
            Accessible.role: Accessible.List
            Accessible.name: qsTranslate("Localizable", "History")

            Keys.onReturnPressed: historyModel.open(currentIndex)
            Keys.onEnterPressed: historyModel.open(currentIndex)
            Keys.onDeletePressed: historyView.deleteRow(currentIndex)
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                    if (currentItem)
                        currentItem.showMenu(currentItem.width / 2, currentItem.height / 2)
                    event.accepted = true
                }
            }

            // This file cannot bind its components to it (Qt 6.4's Loader refuses bound components,
            // and the reopened result below is loaded), so the rows reach the list and the screen
            // from their context.
            // qmllint disable unqualified
            delegate: SwipeDelegate {
                id: row
                required property int index
                required property string preview
                required property string timeAgo
                required property var previewMatches
                required property string excerpt
                required property var excerptMatches

                objectName: "historyRow" + index
                x: Typography.standardPadding
                width: ListView.view.width - 2 * Typography.standardPadding
                focusPolicy: Qt.NoFocus // the list holds the focus; the current row shows it
                topPadding: 8
                bottomPadding: 8
                leftPadding: Typography.standardPadding
                rightPadding: Typography.standardPadding
                readonly property bool showsFocus: ListView.isCurrentItem && list.activeFocus

                function showMenu(x, y) {
                    list.currentIndex = index
                    rowMenu.popup(row, x, y)
                }

                Accessible.role: Accessible.ListItem
                Accessible.name: preview + (excerpt.length > 0 ? ", " + excerpt : "") + ", " + timeAgo
                Accessible.onPressAction: historyModel.open(index)

                onClicked: {
                    list.currentIndex = index
                    historyModel.open(index)
                }
                swipe.onCompleted: historyView.deleteRow(index)
                ListView.onReused: swipe.close()

                background: Rectangle {
                    radius: 15
                    color: NamedColors.slave
                    opacity: row.down ? 0.7 : 1
                    border.width: row.showsFocus ? 2 : 0
                    border.color: NamedColors.text
                }
                contentItem: RowLayout {
                    spacing: 12
                    SymbolImage {
                        name: "text.bubble"
                        size: Typography.body.pixelSize
                        color: NamedColors.text
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Text {
                            objectName: "historyRowPreview"
                            Layout.fillWidth: true
                            visible: row.previewMatches.length === 0
                            text: row.preview
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font: Typography.body
                            color: NamedColors.text
                        }
                        // The preview with the searched words marked (plain text; the marks are
                        // formats of its document).
                        MarkedText {
                            objectName: "historyRowMarkedPreview"
                            Layout.fillWidth: true
                            visible: row.previewMatches.length > 0
                            text: visible ? row.preview : ""
                            matches: row.previewMatches
                            font: Typography.body
                            color: NamedColors.text
                        }
                        MarkedText {
                            objectName: "historyRowExcerpt"
                            Layout.fillWidth: true
                            visible: row.excerpt.length > 0
                            text: row.excerpt
                            matches: row.excerptMatches
                            font: Typography.footnote
                            color: NamedColors.textLight
                        }
                        Text {
                            objectName: "historyRowTime"
                            Layout.fillWidth: true
                            text: row.timeAgo
                            textFormat: Text.PlainText
                            font: Typography.caption2
                            color: NamedColors.textLight
                        }
                    }
                    SymbolImage {
                        name: "chevron.right"
                        size: Typography.body.pixelSize
                        color: NamedColors.tint3
                    }
                }
                swipe.right: Rectangle {
                    width: parent.width
                    height: parent.height
                    radius: 15
                    color: NamedColors.wrongRed
                    Text {
                        anchors.right: parent.right
                        anchors.rightMargin: Typography.standardPadding
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTranslate("Localizable", "Delete")
                        textFormat: Text.PlainText
                        font: Typography.headline
                        color: NamedColors.textInverse
                    }
                }
            }
            // qmllint enable unqualified
        }
    }

    // Right clicks open a row's menu. This lies over the list rather than inside a row, because a
    // row takes any button's press as its own click; left presses pass through to the rows.
    MouseArea {
        parent: list
        anchors.fill: parent
        z: 1
        acceptedButtons: Qt.RightButton
        onClicked: mouse => {
            const row = list.itemAt(mouse.x + list.contentX, mouse.y + list.contentY)
            if (row)
                row.showMenu(mouse.x - row.x + list.contentX, mouse.y - row.y + list.contentY)
        }
    }

    Menu {
        id: rowMenu
        MenuItem {
            objectName: "historyDeleteMenuItem"
            text: qsTranslate("Localizable", "Delete")
            Accessible.name: text
            onTriggered: historyView.deleteRow(list.currentIndex)
        }
    }
}
