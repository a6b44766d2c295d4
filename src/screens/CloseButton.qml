import QtQuick
import TamoKit
import Quelmark

// The "xmark" button that dismisses the screen it is shown on (the topmost presentation).
TamoButton {
    id: button
    accessibleName: qsTranslate("Localizable", "Close")
    implicitWidth: 36
    implicitHeight: 36
    onClicked: Presentations.dismissTopmost()
    background: Item {}
    contentItem: SymbolImage {
        name: "xmark"
        size: Typography.title2.pixelSize
        color: NamedColors.textLight
        opacity: button.down ? 0.6 : 1
    }
}
