import QtQuick
import TamoKit

// A phone symbol name drawn as a glyph of the icon font, `size` pixels, tinted by `color`. A name
// with no glyph draws nothing.
Item {
    id: symbol

    property string name
    property real size: Typography.body.pixelSize
    property color color: "black"

    readonly property bool isCharacter: Symbols.characters[name] !== undefined
    readonly property bool isKnown: Symbols.hasSymbol(name)

    implicitWidth: isCharacter ? character.implicitWidth * character.scale : glyph.implicitWidth
    implicitHeight: isCharacter ? character.implicitHeight * character.scale : glyph.implicitHeight
    visible: isKnown
    Accessible.ignored: true

    SymbolGlyph {
        id: glyph
        anchors.centerIn: parent
        width: implicitWidth
        height: implicitHeight
        visible: !symbol.isCharacter
        fontFile: Symbols.iconFontFile
        glyph: symbol.isCharacter ? "" : (Symbols.glyphs[symbol.name] ?? "")
        pixelSize: symbol.size
        color: symbol.color
    }
    // The few symbols the icon font lacks are characters of the text font, laid out at the one
    // size of the body text and scaled: each further size of a font costs the text engine a font
    // match and a face of its own.
    Text {
        id: character
        anchors.centerIn: parent
        visible: symbol.isCharacter
        scale: Math.round(symbol.size * 1.1) / font.pixelSize
        text: symbol.isCharacter ? Symbols.characters[symbol.name] : ""
        textFormat: Text.PlainText
        font: Typography.body
        color: symbol.color
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
}
