import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import TamoKit
import Quelmark
import Quelmark.Settings

// The desktop's share sheet for our own store page: copy the link or send it by mail.
ColumnLayout {
    id: sheet

    property SettingsViewModel viewModel
    signal done()

    spacing: 12

    TitleView {
        Layout.fillWidth: true
        title: qsTranslate("Localizable", "Share Application")
        showDivider: true
    }
    TextField {
        objectName: "sharedLink"
        Layout.fillWidth: true
        Layout.leftMargin: 25
        Layout.rightMargin: 25
        text: sheet.viewModel ? String(sheet.viewModel.ownAppPage) : ""
        readOnly: true
        selectByMouse: true
        font: Typography.body
        color: NamedColors.text
        Accessible.name: qsTranslate("Localizable", "Link to share")
        background: Rectangle { radius: 8; color: NamedColors.slave }
    }
    Flow {
        Layout.fillWidth: true
        Layout.leftMargin: 25
        Layout.rightMargin: 25
        spacing: 8
        SettingsActionButton {
            objectName: "copyLinkButton"
            text: qsTr("Copy Link")
            prominent: true
            onClicked: { sheet.viewModel.copyShareLink(); sheet.done() }
        }
        SettingsActionButton {
            objectName: "mailLinkButton"
            text: qsTr("Send by Mail")
            onClicked: { sheet.viewModel.mailShareLink(); sheet.done() }
        }
    }
    Item { Layout.fillHeight: true }
}
