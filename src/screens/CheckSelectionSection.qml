import QtQuick
import QtQuick.Layouts
import TamoKit
import Quelmark
import Quelmark.Settings

// The settings section of the Check Selection shortcut: the combination (recorded by pressing it)
// and what became of it on this desktop; where the desktop lets no application hold a key, the
// command to bind in its keyboard settings instead, with a Copy button and where GNOME and KDE keep them.
ColumnLayout {
    id: section

    required property CheckSelectionShortcut shortcut
    readonly property bool desktopBinds: shortcut.state === CheckSelectionShortcut.BoundInDesktopSettings
    readonly property bool desktopHolds: shortcut.state === CheckSelectionShortcut.HeldByDesktop
    property bool copied: false

    spacing: 8

    SectionTitle {
        Layout.fillWidth: true
        Layout.topMargin: 10
        title: qsTr("Shortcut")
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: card.implicitHeight + 2 * Typography.standardPadding
        radius: 10
        color: NamedColors.slave

        ColumnLayout {
            id: card
            anchors.fill: parent
            anchors.margins: Typography.standardPadding
            spacing: 8

            Text {
                Layout.fillWidth: true
                text: qsTr("Check Selection")
                textFormat: Text.PlainText
                font: Typography.headline
                color: NamedColors.text
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("Select text in any application and press the shortcut: Quelmark checks it there.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Typography.footnote
                color: NamedColors.textLight
            }
            Flow {
                Layout.fillWidth: true
                visible: !section.desktopBinds && !section.desktopHolds
                spacing: 8
                ShortcutRecorder {
                    id: recorder
                    objectName: "shortcutRecorder"
                    shortcut: section.shortcut
                }
                SettingsActionButton {
                    objectName: "defaultShortcutButton"
                    implicitHeight: 40
                    text: qsTr("Use Default")
                    enabled: !section.shortcut.isDefault
                    onClicked: section.shortcut.restoreDefault()
                }
            }
            Text {
                objectName: "shortcutHint"
                Layout.fillWidth: true
                visible: recorder.recording && recorder.visible
                text: recorder.needsModifier ? qsTr("Use Ctrl, Alt or Super with the key.")
                                             : qsTr("Press the new combination. Escape cancels, Backspace clears.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Typography.footnote
                color: recorder.needsModifier ? NamedColors.error : NamedColors.textLight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                objectName: "shortcutState"
                Layout.fillWidth: true
                visible: text !== "" && !recorder.recording
                text: section.shortcut.stateText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Typography.subheadline
                color: section.shortcut.state === CheckSelectionShortcut.Taken
                       || section.shortcut.state === CheckSelectionShortcut.NoSuchKey ? NamedColors.error : NamedColors.textLight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            RowLayout {
                Layout.fillWidth: true
                visible: section.desktopBinds
                spacing: 8
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: commandText.implicitHeight + 16
                    radius: 8
                    color: NamedColors.main
                    border.width: 1
                    border.color: NamedColors.line
                    Text {
                        id: commandText
                        objectName: "shortcutCommand"
                        anchors.fill: parent
                        anchors.margins: 8
                        text: section.shortcut.command
                        textFormat: Text.PlainText
                        font.family: "monospace"
                        font.pixelSize: Typography.body.pixelSize
                        color: NamedColors.text
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                SettingsActionButton {
                    objectName: "copyCommandButton"
                    implicitHeight: 40
                    text: section.copied ? qsTr("Copied") : qsTr("Copy")
                    accessibleName: qsTr("Copy the command")
                    prominent: true
                    onClicked: {
                        ShareSheetActions.copy(section.shortcut.command)
                        section.copied = true
                    }
                }
            }
            Text {
                objectName: "shortcutDesktopHelp"
                Layout.fillWidth: true
                visible: section.desktopBinds
                text: qsTr("GNOME: Settings → Keyboard → View and Customise Shortcuts → Custom Shortcuts, then add one with this command.")
                      + "\n" + qsTr("KDE Plasma: System Settings → Shortcuts → Add New → Command or Script, then give it this command and a key.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Typography.footnote
                color: NamedColors.textLight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
