import QtQuick
import QtQuick.Controls.Basic

// A multi-line plain-text field that behaves as a field of a form: Tab and Shift+Tab move the
// focus on and back, so the keyboard never stays caught in it; Ctrl+Tab types a tab.
TextArea {
    id: area

    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    selectByMouse: true
    // Read out as a text field (by the name its owner gives), not as an unnamed pane.
    Accessible.role: Accessible.EditableText

    function moveFocus(forward) {
        const next = area.nextItemInFocusChain(forward)
        if (next && next !== area)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    Keys.onTabPressed: event => {
        if (event.modifiers & Qt.ControlModifier) {
            if (readOnly)
                return
            if (selectionStart !== selectionEnd)
                remove(selectionStart, selectionEnd)
            insert(cursorPosition, "\t")
        } else {
            moveFocus(true)
        }
    }
    Keys.onBacktabPressed: moveFocus(false)
}
