import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import TamoKit
import Quelmark

// The settings screen's desktop section: whether Quelmark stays running in the background, in the
// tray, after its window is closed, and starts with the session.
ColumnLayout {
    id: section

    spacing: 8
    visible: SettingsScreenContext.offersRunInBackground

    SectionTitle {
        Layout.fillWidth: true
        Layout.topMargin: 10
        title: qsTr("Desktop")
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: card.implicitHeight + 2 * Typography.standardPadding
        radius: 10
        color: NamedColors.slave

        ColumnLayout {
            id: card
            x: Typography.standardPadding
            y: Typography.standardPadding
            width: parent.width - 2 * Typography.standardPadding
            spacing: 8

            Switch {
                id: backgroundSwitch
                objectName: "runInBackgroundSwitch"
                Layout.fillWidth: true
                checked: SettingsScreenContext.runsInBackground
                onToggled: {
                    SettingsScreenContext.runsInBackground = checked
                    // A change that could not be made leaves the switch where the setting is.
                    checked = Qt.binding(() => SettingsScreenContext.runsInBackground)
                }
                text: qsTr("Run in background")
                font: Typography.headline
                // The style's own label colour is dark in every theme.
                palette.windowText: NamedColors.text
                Accessible.name: text
                Accessible.description: backgroundNote.text
            }
            Text {
                id: backgroundNote
                Layout.fillWidth: true
                text: qsTr("Closing the window leaves Quelmark in the tray, ready for Check Selection, and it starts with your session.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Typography.footnote
                color: NamedColors.textLight
            }
            Text {
                objectName: "noTrayNote"
                Layout.fillWidth: true
                visible: SettingsScreenContext.runsInBackground && SettingsScreenContext.lacksTray
                text: qsTr("This desktop shows no tray icons, so Quelmark keeps running out of sight: open it again from the applications menu to bring the window back.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Typography.footnote
                color: NamedColors.textLight
            }
            Text {
                objectName: "runInBackgroundError"
                Layout.fillWidth: true
                visible: text !== ""
                text: SettingsScreenContext.runInBackgroundError
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Typography.footnote
                color: NamedColors.error
            }
        }
    }
}
