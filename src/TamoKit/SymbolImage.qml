import QtQuick
import TamoKit

// A phone symbol name drawn as a glyph of the icon font, tinted by `color`. A name with no
// glyph draws nothing.
Text {
    id: symbol

    property string name
    property real size: Typography.body.pixelSize

    readonly property bool isCharacter: Symbols.characters[name] !== undefined
    readonly property bool isKnown: Symbols.hasSymbol(name)

    text: isCharacter ? Symbols.characters[name] : (Symbols.glyphs[name] ?? "")
    textFormat: Text.PlainText
    font.family: isCharacter ? Typography.family : Symbols.iconFamily
    font.pixelSize: isCharacter ? Math.round(size * 1.1) : size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    visible: isKnown
    Accessible.ignored: true
}
