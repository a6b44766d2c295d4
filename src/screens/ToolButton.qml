import QtQuick
import TamoKit
import Quelmark

// One tile of the tools panel: an 80 × 80 card with the tool's symbol above its label. While
// `isRunning` it ignores taps (and keys) altogether.
TamoButton {
    id: tile

    property string label      // already localized
    property string img        // a symbol name
    property bool isRunning: false

    implicitWidth: 80
    implicitHeight: 80
    enabled: !isRunning
    accessibleName: label
    padding: 8

    background: Item {
        // A soft shadow: black at 15 %, 3 points down.
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.bottomMargin: -3
            radius: 12
            color: Qt.rgba(0, 0, 0, 0.15)
            opacity: 0.8
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: NamedColors.slave
            border.width: tile.visualFocus ? 2 : 0
            border.color: NamedColors.text
        }
    }
    // The ids inside are only read within it, so the early creation the linter warns of changes nothing.
    contentItem: Column { // qmllint disable deferred-property-id
        spacing: 8
        opacity: tile.isRunning ? 0.5 : 1
        Item { width: 1; height: Math.max(0, (tile.availableHeight - symbol.height - caption.height - 8) / 2) }
        SymbolImage {
            id: symbol
            anchors.horizontalCenter: parent.horizontalCenter
            name: tile.img
            size: Typography.title2.pixelSize
            color: NamedColors.text
        }
        Text {
            id: caption
            width: tile.availableWidth
            height: 30
            text: tile.label
            textFormat: Text.PlainText
            font: Typography.footnote
            fontSizeMode: Text.Fit
            minimumPixelSize: Math.round(Typography.footnote.pixelSize * 0.8)
            color: NamedColors.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
