import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import TamoKit
import Quelmark
import Quelmark.Settings

// The feedback composer: a new message to the makers' support address with the subject
// "App Feedback" and an empty body; "Send" hands it to the desktop's mail program. Closing it in
// any other way counts as cancelled. When no mail program takes the message the composer stays
// open with the text, says why, and offers to copy it.
ColumnLayout {
    id: mailView

    property MailCoordinator coordinator
    // Closes the sheet that shows the composer.
    signal finished()

    spacing: 10

    function cancel() { if (coordinator) coordinator.cancel() }

    TitleView {
        Layout.fillWidth: true
        title: qsTranslate("Localizable", "Feedback")
        showDivider: true
    }
    GridLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 25
        Layout.rightMargin: 25
        columns: 2
        columnSpacing: 10
        rowSpacing: 6
        Text { text: qsTranslate("Localizable", "To:"); textFormat: Text.PlainText; font: Typography.subheadline; color: NamedColors.textLight; Accessible.role: Accessible.StaticText; Accessible.name: text }
        Text {
            objectName: "mailRecipient"
            Layout.fillWidth: true
            text: mailView.coordinator ? mailView.coordinator.recipient : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Typography.body
            color: NamedColors.text
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text { text: qsTranslate("Localizable", "Subject:"); textFormat: Text.PlainText; font: Typography.subheadline; color: NamedColors.textLight; Accessible.role: Accessible.StaticText; Accessible.name: text }
        Text {
            objectName: "mailSubject"
            Layout.fillWidth: true
            text: mailView.coordinator ? mailView.coordinator.subject : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Typography.body
            color: NamedColors.text
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    ScrollView {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: 25
        Layout.rightMargin: 25
        FormTextArea {
            id: body
            objectName: "mailBody"
            font: Typography.body
            color: NamedColors.text
            placeholderText: qsTr("Write your message")
            placeholderTextColor: NamedColors.textLight
            Accessible.name: qsTranslate("Localizable", "Message")
            onTextChanged: copyButton.copied = false
            background: Rectangle {
                radius: 8
                color: NamedColors.slave
                border.width: body.activeFocus ? 2 : 0
                border.color: NamedColors.tint
            }
        }
    }
    Text {
        id: problem
        objectName: "mailProblem"
        Layout.fillWidth: true
        Layout.leftMargin: 25
        Layout.rightMargin: 25
        visible: text !== ""
        text: mailView.coordinator ? mailView.coordinator.problem : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Typography.subheadline
        color: NamedColors.text
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 25
        Layout.rightMargin: 25
        Layout.bottomMargin: 25
        SettingsActionButton {
            id: copyButton
            objectName: "mailCopyButton"
            property bool copied: false
            visible: problem.visible
            text: copied ? qsTranslate("Localizable", "COPIED_TO_CLIPBOARD") : qsTranslate("Localizable", "Copy")
            onClicked: { mailView.coordinator.copy(body.text); copied = true }
        }
        Item { Layout.fillWidth: true }
        SettingsActionButton {
            objectName: "mailCancelButton"
            text: qsTranslate("Localizable", "Cancel")
            onClicked: { mailView.cancel(); mailView.finished() }
        }
        SettingsActionButton {
            objectName: "mailSendButton"
            text: qsTranslate("Localizable", "Send")
            prominent: true
            onClicked: {
                copyButton.copied = false
                if (mailView.coordinator.send(body.text))
                    mailView.finished()
            }
        }
    }
}
