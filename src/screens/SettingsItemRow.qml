import QtQuick
import QtQuick.Layouts
import TamoKit
import Quelmark

// One row of the "General" card: its image, its title and a chevron; the whole row is one button.
TamoButton {
    id: row

    property string img
    property string title  // already localized by the caller

    text: title
    padding: Typography.standardPadding
    background: Rectangle {
        color: NamedColors.slave
        radius: 10
        border.width: row.visualFocus ? 2 : 0
        border.color: NamedColors.tint
    }
    contentItem: RowLayout {
        spacing: 16
        SettingsRowIcon {
            Layout.preferredWidth: 25
            Layout.preferredHeight: 25
            name: row.img
            color: NamedColors.text
        }
        Text {
            Layout.fillWidth: true
            text: row.title
            textFormat: Text.PlainText
            font: Typography.headline
            color: NamedColors.text
            elide: Text.ElideRight
        }
        SymbolImage {
            name: "chevron.right"
            size: Typography.body.pixelSize
            color: NamedColors.text
        }
    }
}
