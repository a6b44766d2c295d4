import QtQuick
import TamoKit
import Quelmark
import QtQuick.Dialogs
import QtQuick.Layouts

// The share sheet on the desktop: the text can be copied, saved to a file the user picks, or
// handed to the mail client. What happened is said below the choices.
ColumnLayout {
    id: sheet

    property string text       // untrusted; never shown as markup
    property string status
    property bool statusIsError: false

    function report(message, isError) {
        status = message
        statusIsError = isError
    }

    spacing: 0

    FileDialog {
        id: saveDialog
        title: qsTr("Save Text")
        fileMode: FileDialog.SaveFile
        defaultSuffix: "txt"
        nameFilters: [qsTr("Text files (*.txt)")]
        onAccepted: {
            const problem = ShareSheetActions.saveToFile(sheet.text, selectedFile)
            sheet.report(problem === "" ? qsTr("Saved.") : problem, problem !== "")
        }
    }

    TitleView {
        Layout.fillWidth: true
        title: qsTranslate("Localizable", "Share")
        showDivider: true
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.margins: Typography.standardPadding
        spacing: 8

        ShareRow {
            objectName: "shareCopy"
            text: qsTranslate("Localizable", "Copy")
            symbol: "doc.on.doc"
            onClicked: {
                ShareSheetActions.copy(sheet.text)
                sheet.report(qsTr("Copied to the clipboard."), false)
            }
        }
        ShareRow {
            objectName: "shareSave"
            text: qsTr("Save to File…")
            symbol: "square.and.arrow.down"
            onClicked: saveDialog.open()
        }
        ShareRow {
            objectName: "shareMail"
            text: qsTr("Send by Email")
            symbol: "envelope"
            onClicked: {
                if (ShareSheetActions.sendByMail(sheet.text))
                    sheet.report(qsTr("Handed to your mail app."), false)
                else
                    sheet.report(qsTr("No mail app took the message."), true)
            }
        }
        Text {
            objectName: "shareStatus"
            Layout.fillWidth: true
            Layout.topMargin: 4
            visible: sheet.status !== ""
            text: sheet.status
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Typography.footnote
            color: sheet.statusIsError ? NamedColors.error : NamedColors.textLight
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }
    Item { Layout.fillHeight: true }

    component ShareRow: TamoButton {
        id: shareRow
        property string symbol
        Layout.fillWidth: true
        padding: 12
        background: Rectangle {
            radius: 10
            color: shareRow.down ? Qt.darker(NamedColors.slave, 1.05) : NamedColors.slave
            border.width: shareRow.visualFocus ? 2 : 0
            border.color: NamedColors.text
        }
        contentItem: RowLayout {
            spacing: 12
            SymbolImage {
                name: shareRow.symbol
                size: Typography.title3.pixelSize
                color: NamedColors.text
            }
            Text {
                Layout.fillWidth: true
                text: shareRow.text
                textFormat: Text.PlainText
                font: Typography.body
                color: NamedColors.text
            }
        }
    }
}
