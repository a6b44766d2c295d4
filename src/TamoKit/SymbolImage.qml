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

    implicitWidth: isCharacter ? character.implicitWidth : glyph.implicitWidth
    implicitHeight: isCharacter ? character.implicitHeight : glyph.implicitHeight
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
    // The few symbols the icon font lacks are characters of the text font, a little larger than
    // `size`, made only for those, as most symbols are glyphs.
    // Qt 6.4's Loader refuses components bound to their file, so the text reaches the symbol's
    // properties unbound, which the linter cannot follow.
    // qmllint disable unqualified
    Loader {
        id: character
        anchors.centerIn: parent
        active: symbol.isCharacter
        sourceComponent: BodyScaledText {
            pixelSize: Math.round(symbol.size * 1.1)
            text: Symbols.characters[symbol.name] ?? ""
            color: symbol.color
            Accessible.ignored: true
        }
    }
    // qmllint enable unqualified
}
