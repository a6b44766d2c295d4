import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import TamoKit

// The kit's feedback composer: to the makers' support address, subject "App Feedback " followed by
// the host's name, an empty body; "Send" hands it to the desktop's mail program.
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
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font: Typography.body
            color: NamedColors.text
            Accessible.name: qsTranslate("Localizable", "Message")
            background: Rectangle { radius: 8; color: NamedColors.slave }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 25
        Layout.rightMargin: 25
        Layout.bottomMargin: 25
        Item { Layout.fillWidth: true }
        TamoButton {
            text: qsTranslate("Localizable", "Cancel")
            padding: 10
            onClicked: { mailView.viewModel.cancelMail(); mailView.finished() }
            contentItem: Text { text: parent.text; textFormat: Text.PlainText; font: Typography.callout; color: NamedColors.tint }
            background: Rectangle { radius: 8; color: NamedColors.slave; border.width: parent.visualFocus ? 2 : 0; border.color: NamedColors.tint }
        }
        TamoButton {
            text: qsTranslate("Localizable", "Send")
            padding: 10
            onClicked: { mailView.viewModel.sendMail(body.text); mailView.finished() }
            contentItem: Text { text: parent.text; textFormat: Text.PlainText; font: Typography.callout; color: NamedColors.textInverse }
            background: Rectangle { radius: 8; color: NamedColors.tint; border.width: parent.visualFocus ? 2 : 0; border.color: NamedColors.text }
        }
    }
}
