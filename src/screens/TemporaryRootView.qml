import QtQuick
import TamoKit
import Quelmark
import QtQuick.Layouts

// TEMPORARY: stands in for the main screen until it lands; it only shows the app's name.
Rectangle {
    color: NamedColors.main
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Quelmark Ai")

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 8
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Quelmark Ai")
            textFormat: Text.PlainText
            font: Typography.titleBold
            color: NamedColors.text
        }
    }
}
