import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import TamoKit

// The kit's feedback composer: to the makers' support address, subject "App Feedback " followed by
// the host's name, an empty body; "Send" hands it to the desktop's mail program. When none takes
// it the composer stays open with the text, says why, and offers to copy it.
ColumnLayout {
    id: mailView

    property TamoSettingsViewModel viewModel
    signal finished()

    spacing: 10

    TamoTitleView {
        Layout.fillWidth: true
        title: qsTranslate("Localizable", "Feedback")
        showDivider: true
        onDismiss: { mailView.viewModel.cancelMail(); mailView.finished() }
    }
    Text {
        Layout.fillWidth: true
        Layout.leftMargin: 25
        Layout.rightMargin: 25
        text: qsTranslate("Localizable", "To:") + " " + mailView.viewModel.mailRecipient + "\n" + qsTranslate("Localizable", "Subject:") + " " + mailView.viewModel.mailSubject
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Typography.subheadline
        color: NamedColors.textLight
    }
    ScrollView {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: 25
        Layout.rightMargin: 25
        TextArea {
            id: body
            objectName: "tamoMailBody"
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font: Typography.body
            color: NamedColors.text
            Accessible.name: qsTranslate("Localizable", "Message")
            background: Rectangle { radius: 8; color: NamedColors.slave }
            onTextChanged: copyButton.copied = false
        }
    }
    Text {
        id: problem
        objectName: "tamoMailProblem"
        Layout.fillWidth: true
        Layout.leftMargin: 25
        Layout.rightMargin: 25
        visible: text !== ""
        text: mailView.viewModel.mailProblem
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
        TamoButton {
            id: copyButton
            objectName: "tamoMailCopyButton"
            property bool copied: false
            visible: problem.visible
            text: copied ? qsTranslate("Localizable", "COPIED_TO_CLIPBOARD") : qsTranslate("Localizable", "Copy")
            padding: 10
            onClicked: { mailView.viewModel.copyMail(body.text); copied = true }
            contentItem: Text { text: copyButton.text; textFormat: Text.PlainText; font: Typography.callout; color: NamedColors.tint }
            background: Rectangle { radius: 8; color: NamedColors.slave; border.width: copyButton.visualFocus ? 2 : 0; border.color: NamedColors.tint }
        }
        Item { Layout.fillWidth: true }
        TamoButton {
            id: cancelButton
            text: qsTranslate("Localizable", "Cancel")
            padding: 10
            onClicked: { mailView.viewModel.cancelMail(); mailView.finished() }
            contentItem: Text { text: cancelButton.text; textFormat: Text.PlainText; font: Typography.callout; color: NamedColors.tint }
            background: Rectangle { radius: 8; color: NamedColors.slave; border.width: cancelButton.visualFocus ? 2 : 0; border.color: NamedColors.tint }
        }
        TamoButton {
            id: sendButton
            text: qsTranslate("Localizable", "Send")
            padding: 10
            objectName: "tamoMailSendButton"
            onClicked: {
                copyButton.copied = false
                if (mailView.viewModel.sendMail(body.text))
                    mailView.finished()
            }
            contentItem: Text { text: sendButton.text; textFormat: Text.PlainText; font: Typography.callout; color: NamedColors.textInverse }
            background: Rectangle { radius: 8; color: NamedColors.tint; border.width: sendButton.visualFocus ? 2 : 0; border.color: NamedColors.text }
        }
    }
}
