import QtQuick
import QtQuick.Controls.Basic
import TamoKit
import Quelmark

// Why "Check" does nothing now, shown by the button while it is hovered or asked to explain itself.
ToolTip {
    id: hint
    property string message

    objectName: "checkHint"
    contentItem: Text {
        objectName: "checkHintText"
        text: hint.message
        textFormat: Text.PlainText
        font: Typography.footnote
        color: NamedColors.text
    }
    background: Rectangle {
        radius: 8
        color: NamedColors.slave
        border.color: NamedColors.line
    }
}
