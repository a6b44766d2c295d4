pragma Singleton
import QtQuick

// Maps the phone symbol names used by the screens to Material Icons glyphs. A few symbols the
// icon font lacks (=, ÷, ×) are drawn as text characters instead.
QtObject {
    id: symbols

    // The icon font's file: the symbols are drawn from its outlines.
    readonly property string iconFontFile: "file:///usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"

    // symbol name -> Material Icons code point
    readonly property var glyphs: ({
        "gear": "\ue8b8",
        "xmark": "\ue5cd",
        "arrow.right": "\ue5c8",
        "doc.text": "\ue14f",
        "trash": "\ue872",
        "keyboard.chevron.compact.down": "\ue31a",
        "text.bubble": "\ue0cb",
        "chevron.right": "\ue5cc",
        "chevron.left": "\ue5cb",
        "delete.left": "\ue14a",
        "plus": "\ue145",
        "minus": "\ue15b",
        "checkmark": "\ue5ca",
        "checkmark.circle": "\ue86c",
        "xmark.circle": "\ue5c9",
        "exclamationmark.triangle": "\ue002",
        "exclamationmark.circle": "\ue000",
        "info.circle": "\ue88e",
        "doc.on.doc": "\ue14d",
        "square.and.arrow.up": "\ue80d",
        "speaker.wave.2": "\ue050",
        "stop.fill": "\ue047",
        "globe": "\ue8e2",
        "text.alignleft": "\uf071",
        "clock.arrow.circlepath": "\ue889",
        "envelope": "\ue158",
        "star": "\ue838",
        "square.grid.2x2": "\ue9b0",
        "ellipsis.message": "\ue0b7",
        "network": "\ueb2f",
        "location.fill": "\ue0c8",
        "eye": "\ue8f4",
        "eye.slash": "\ue8f5",
        "sparkles": "\ue65f",
        "textformat": "\ue165",
        "face.smiling": "\ue7f2",
        "book": "\ue865",
        "arrow.triangle.2.circlepath": "\ue863",
        "arrow.up.left.and.arrow.down.right": "\ue5d0",
        "chart.bar": "\ue26b",
        "person.2": "\ue7ef",
        "hand.thumbsup": "\ue8dc",
        "paintbrush": "\ue3ae",
        "theatermasks": "\uea66",
        "document.on.document": "\ue14d",
        "speaker.wave.3": "\ue050",
        "speaker.slash": "\ue04f",
        "doc.text.magnifyingglass": "\ue880",
        "text.badge.plus": "\ue89c",
        "wand.and.stars": "\ue663",
        "pencil": "\ue3c9",
        "eye": "\ue8f4",
        "textformat.abc.dottedunderline": "\ue8ce",
        "textformat.size": "\ue245",
        "text.quote": "\ue244",
        "text.badge.checkmark": "\uf0c5",
        "arrow.left.arrow.right": "\ue8d4",
        "square.and.arrow.down": "\ue161"
    })
    readonly property var characters: ({
        "equal": "=",
        "divide": "\u00f7",
        "multiply": "\u00d7"
    })

    function hasSymbol(name) {
        return glyphs[name] !== undefined || characters[name] !== undefined
    }
}
