import QtQuick
import TamoKit

// One line of plain text shown at `pixelSize` in the text family, laid out at the body text's size
// and scaled. Each further size of a font costs the text engine a font match over every installed
// font and a face of its own; a line made with the window pays that before its first frame, so a
// heading there of a size used nowhere else is drawn this way. The shapes are the same, as text is
// drawn from the glyphs' outlines at any size.
Item {
    id: scaled

    property alias text: label.text
    property alias color: label.color
    property alias underline: label.font.underline
    property real pixelSize: Typography.body.pixelSize
    readonly property real textScale: pixelSize / Typography.body.pixelSize

    implicitWidth: label.implicitWidth * textScale
    // Whole pixels up from the scaled line, as a line laid out at its own size takes them.
    implicitHeight: Math.ceil(bodyLine.height * textScale)
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    FontMetrics {
        id: bodyLine
        font: Typography.body
    }
    Text {
        id: label
        transformOrigin: Item.TopLeft
        scale: scaled.textScale
        textFormat: Text.PlainText
        font: Typography.body
        Accessible.ignored: true
    }
}
