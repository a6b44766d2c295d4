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

    // A character is laid out at the body text's size and scaled to `size`.
    readonly property real characterScale: Math.round(size * 1.1) / Typography.body.pixelSize

    implicitWidth: isCharacter ? character.implicitWidth * characterScale : glyph.implicitWidth
    implicitHeight: isCharacter ? character.implicitHeight * characterScale : glyph.implicitHeight
    visible: isKnown
    Accessible.ignored: true

    SymbolGlyph {
        id: glyph
        anchors.centerIn: parent
        visible: !symbol.isCharacter
        fontFile: Symbols.iconFontFile
        glyph: symbol.isCharacter ? "" : (Symbols.glyphs[symbol.name] ?? "")
        pixelSize: symbol.size
        color: symbol.color
    }
    // The few symbols the icon font lacks are characters of the text font, laid out at the one
    // size of the body text and scaled: each further size of a font costs the text engine a font
    // match and a face of its own. Made only for those, as most symbols are glyphs.
    // Qt 6.4's Loader refuses components bound to their file, so the text reaches the symbol's
    // properties unbound, which the linter cannot follow.
    // qmllint disable unqualified
    Loader {
        id: character
        anchors.centerIn: parent
        active: symbol.isCharacter
        sourceComponent: Text {
            scale: symbol.characterScale
            text: Symbols.characters[symbol.name] ?? ""
            textFormat: Text.PlainText
            font: Typography.body
            color: symbol.color
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.ignored: true
        }
    }
    // qmllint enable unqualified
}
