import QtQuick
import TamoKit

// A phone symbol name drawn as a glyph of the icon font, `size` pixels, tinted by `color`. A name
// with no glyph draws nothing.
Item {
    id: symbol

    property string name
    property real size: Typography.body.pixelSize
    property alias color: glyph.color

    readonly property bool isCharacter: Symbols.characters[name] !== undefined
    readonly property bool isKnown: Symbols.hasSymbol(name)

    implicitWidth: glyph.implicitWidth * glyph.scale
    implicitHeight: glyph.implicitHeight * glyph.scale
    visible: isKnown
    Accessible.ignored: true

    // Every glyph is laid out at the one size of the body text and scaled: each further size of a
    // font costs the text engine a font match and a face of its own, which at start adds up.
    Text {
        id: glyph
        anchors.centerIn: parent
        scale: (symbol.isCharacter ? Math.round(symbol.size * 1.1) : symbol.size) / font.pixelSize
        text: symbol.isCharacter ? Symbols.characters[symbol.name] : (Symbols.glyphs[symbol.name] ?? "")
        textFormat: Text.PlainText
        font.family: symbol.isCharacter ? Typography.family : Symbols.iconFamily
        font.pixelSize: Typography.body.pixelSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
}
