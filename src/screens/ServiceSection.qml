import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import TamoKit
import Quelmark
import Quelmark.Settings

// The first section of the settings screen: the OpenAI API key (saved in the desktop's secret
// store), the service address and the model.
ColumnLayout {
    id: section

    property ServiceSettingsViewModel viewModel

    spacing: 8

    SectionTitle {
        Layout.fillWidth: true
        Layout.topMargin: 10
        title: qsTr("Service")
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
                text: qsTr("OpenAI API key")
                textFormat: Text.PlainText
                font: Typography.headline
                color: NamedColors.text
            }
            Text {
                objectName: "keyState"
                Layout.fillWidth: true
                text: section.viewModel.keyState
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Typography.footnote
                color: NamedColors.textLight
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                SettingsTextField {
                    id: keyField
                    objectName: "keyField"
                    Layout.fillWidth: true
                    accessibleName: qsTr("OpenAI API key")
                    placeholderText: section.viewModel.hasSavedKey ? qsTr("Paste a new key to replace it") : qsTr("Paste your key")
                    echoMode: showKey.checked ? TextInput.Normal : TextInput.Password
                    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                    onAccepted: section.viewModel.saveKey(text)
                }
                TamoButton {
                    id: showKey
                    objectName: "showKeyButton"
                    checkable: true
                    implicitWidth: 40
                    implicitHeight: 40
                    accessibleName: checked ? qsTr("Hide the key") : qsTr("Show the key")
                    background: Rectangle {
                        radius: 8
                        color: "transparent"
                        border.width: showKey.visualFocus ? 2 : 0
                        border.color: NamedColors.tint
                    }
                    contentItem: SymbolImage {
                        name: showKey.checked ? "eye.slash" : "eye"
                        size: Typography.title3.pixelSize
                        color: NamedColors.textLight
                    }
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                SettingsActionButton {
                    objectName: "saveKeyButton"
                    text: qsTr("Save")
                    prominent: true
                    enabled: keyField.text.trim() !== "" && !section.viewModel.isBusy
                    onClicked: section.viewModel.saveKey(keyField.text)
                }
                SettingsActionButton {
                    objectName: "testKeyButton"
                    text: qsTr("Test")
                    enabled: !section.viewModel.isBusy
                    onClicked: section.viewModel.test(keyField.text)
                }
                SettingsActionButton {
                    objectName: "removeKeyButton"
                    text: qsTr("Remove")
                    enabled: section.viewModel.hasSavedKey && !section.viewModel.isBusy
                    onClicked: section.viewModel.removeKey()
                }
            }
            Text {
                objectName: "serviceStatus"
                Layout.fillWidth: true
                visible: text !== ""
                text: section.viewModel.status
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Typography.subheadline
                color: section.viewModel.statusKind === ServiceSettingsViewModel.Problem ? NamedColors.error
                     : section.viewModel.statusKind === ServiceSettingsViewModel.Success ? NamedColors.myGreen
                     : NamedColors.textLight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Flow {
                Layout.fillWidth: true
                visible: section.viewModel.offersPrivateFile
                spacing: 8
                SettingsActionButton {
                    objectName: "privateFileButton"
                    text: qsTr("Keep in a Private File")
                    prominent: true
                    onClicked: section.viewModel.keepKeyInPrivateFile()
                }
                SettingsActionButton {
                    text: qsTranslate("Localizable", "Not Now")
                    onClicked: section.viewModel.declinePrivateFile()
                }
            }

            Text {
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: qsTr("Service address")
                textFormat: Text.PlainText
                font: Typography.headline
                color: NamedColors.text
            }
            SettingsTextField {
                id: addressField
                objectName: "addressField"
                Layout.fillWidth: true
                accessibleName: qsTr("Service address")
                placeholderText: section.viewModel.defaultAddress
                text: section.viewModel.serviceAddress
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                onEditingFinished: if (text !== section.viewModel.serviceAddress) section.viewModel.saveServiceAddress(text)
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("Any service with the same API: https, or http on this computer. Leave it empty for the default.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Typography.footnote
                color: NamedColors.textLight
            }
            Text {
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: qsTr("Model")
                textFormat: Text.PlainText
                font: Typography.headline
                color: NamedColors.text
            }
            SettingsTextField {
                id: modelField
                objectName: "modelField"
                Layout.fillWidth: true
                accessibleName: qsTr("Model")
                placeholderText: section.viewModel.defaultModel
                text: section.viewModel.model
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                onEditingFinished: if (text !== section.viewModel.model) section.viewModel.saveModel(text)
            }
            Switch {
                id: offlineSwitch
                objectName: "checksStayOfflineSwitch"
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: SettingsScreenContext.offersOfflineChecks
                checked: SettingsScreenContext.checksStayOffline
                onToggled: SettingsScreenContext.checksStayOffline = checked
                text: qsTr("Check offline")
                font: Typography.headline
                // The style's own label colour is dark in every theme.
                palette.windowText: NamedColors.text
                Accessible.name: text
                Accessible.description: offlineNote.text
            }
            Text {
                id: offlineNote
                Layout.fillWidth: true
                visible: offlineSwitch.visible
                text: qsTr("Spelling only, with the dictionaries installed on this computer; no text is sent. The text tools are off.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Typography.footnote
                color: NamedColors.textLight
            }
            Text {
                Layout.fillWidth: true
                visible: text !== ""
                text: section.viewModel.environmentNote
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Typography.footnote
                color: NamedColors.textLight
            }
        }
    }

    Connections {
        target: section.viewModel
        function onKeySaved() { keyField.clear() }
    }
}
