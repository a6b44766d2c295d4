pragma ComponentBehavior: Bound
import QtQuick
import TamoKit
import Quelmark
import Quelmark.Settings
import QtQuick.Controls.Basic
import QtQuick.Layouts

// The list of keyboard shortcuts (F1), group by group, from KeyboardShortcuts. Read-only: the list
// scrolls with the arrow keys and Page Up/Down, and a screen reader reads each row as the action
// and its keys.
Rectangle {
    id: shortcutsView

    // The Check Selection shortcut, while the app holds it for the whole desktop; empty otherwise.
    readonly property string checkSelection: {
        const shortcut = SettingsScreenContext.checkSelectionShortcut
        return shortcut !== null && shortcut.state === CheckSelectionShortcut.Held ? shortcut.sequence : ""
    }
    // The window's groups and, while the app holds its desktop shortcut, the one that works in every
    // other application too.
    readonly property var groups: checkSelection === "" ? KeyboardShortcuts.groups : KeyboardShortcuts.groups.concat([{
        title: qsTr("Other applications"),
        rows: [{ action: qsTr("Check the selected text"), keys: [checkSelection] }]
    }])

    // The part that takes the focus when the sheet comes up.
    readonly property alias list: scroller

    color: NamedColors.main

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleView {
            Layout.fillWidth: true
            title: qsTr("Keyboard Shortcuts")
            showDivider: true
        }

        Flickable {
            id: scroller
            objectName: "shortcutList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: groups.implicitHeight + 2 * Typography.standardPadding
            boundsBehavior: Flickable.StopAtBounds
            activeFocusOnTab: true
            ScrollBar.vertical: ScrollBar {}
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Keyboard Shortcuts")

            readonly property real lineStep: Typography.body.pixelSize * 2
            function scrollBy(delta: real) {
                contentY = Math.max(0, Math.min(contentHeight - height, contentY + delta))
            }
            Keys.onUpPressed: scrollBy(-lineStep)
            Keys.onDownPressed: scrollBy(lineStep)
            Keys.onPressed: event => {
                if (event.key === Qt.Key_PageUp || event.key === Qt.Key_PageDown) {
                    scrollBy((event.key === Qt.Key_PageUp ? -1 : 1) * (height - lineStep))
                    event.accepted = true
                }
            }

            // The focus ring, drawn over the list where it stands (not scrolled with it).
            Rectangle {
                parent: scroller
                anchors.fill: parent
                anchors.margins: 2
                z: 1
                color: "transparent"
                radius: 8
                border.width: scroller.activeFocus ? 2 : 0
                border.color: NamedColors.text
            }

            Column {
                id: groups
                x: Typography.standardPadding + 9
                y: Typography.standardPadding
                width: scroller.width - 2 * x
                spacing: Typography.standardPadding

                Repeater {
                    model: shortcutsView.groups
                    delegate: Column {
                        id: group
                        required property var modelData
                        width: groups.width
                        spacing: 6

                        Text {
                            width: parent.width
                            text: group.modelData.title
                            textFormat: Text.PlainText
                            font: Typography.headline
                            color: NamedColors.text
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                        Repeater {
                            model: group.modelData.rows
                            delegate: RowLayout {
                                id: row
                                required property var modelData
                                readonly property string keys: ShortcutText.nativeList(modelData.keys)
                                width: group.width
                                spacing: 12
                                Accessible.role: Accessible.ListItem
                                Accessible.name: modelData.action + ": " + keys

                                Text {
                                    Layout.fillWidth: true
                                    text: row.modelData.action
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: Typography.body
                                    color: NamedColors.text
                                }
                                Text {
                                    objectName: "shortcutKeys"
                                    text: row.keys
                                    textFormat: Text.PlainText
                                    font: Typography.callout
                                    color: NamedColors.textLight
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
