import QtQuick
import QtQuick.Layouts
import TamoKit
import Quelmark

// Plain text of at most two lines with ranges marked (search matches): a read-only text whose
// document formats carry the marks, so the text is never read as markup. It takes no clicks or
// focus; they go to what it lies in.
TextEdit {
    id: marked

    // {start, length} ranges of `text` to mark.
    property var matches: []

    readOnly: true
    enabled: false
    activeFocusOnPress: false
    selectByMouse: false
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    clip: true
    Layout.maximumHeight: Math.ceil(2 * metrics.lineSpacing)

    FontMetrics {
        id: metrics
        font: marked.font
    }

    MatchHighlighter {
        document: marked.textDocument
        ranges: marked.matches
        // The review's "sub" colour, light enough to read the text on it.
        color: Qt.rgba(NamedColors.sub.r, NamedColors.sub.g, NamedColors.sub.b, 0.35)
    }
}
