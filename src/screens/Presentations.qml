pragma Singleton
import QtQuick
import TamoKit
import Quelmark

// The stack of presented sheets, covers and popups, topmost last. Escape and the close
// buttons dismiss the topmost one.
QtObject {
    property var stack: []
    readonly property int depth: stack.length

    function present(presentation) {
        if (stack.indexOf(presentation) < 0)
            stack = stack.concat([presentation])
    }
    function remove(presentation) {
        stack = stack.filter(p => p !== presentation)
    }
    // Returns whether something was dismissed.
    function dismissTopmost() {
        if (stack.length === 0)
            return false
        stack[stack.length - 1].dismiss()
        return true
    }
}
