pragma Singleton
import QtQuick
import Quelmark

// The stack of presented sheets, covers and popups, topmost last. Escape and the close
// buttons dismiss the topmost one. Presenting moves the keyboard focus into the presentation;
// dismissing the topmost one gives it back to the item that had it before.
//
// A presentation declared inside a screen that can itself be covered (a picker inside the result
// screen, a sheet inside settings) would be switched off with that screen the moment it covers
// it. So each one is lifted into `host`, the window's layer for presentations, when it comes up,
// and stacked there in the order it came up.
QtObject {
    // Set by the window; without it (a screen shown on its own) presentations stay where declared.
    property Item host: null
    property var stack: []
    // The item that had the focus when each presentation came up, in stack order.
    property var focusBefore: []
    readonly property int depth: stack.length

    function present(presentation) {
        if (stack.indexOf(presentation) >= 0)
            return
        const window = presentation.Window.window
        focusBefore = focusBefore.concat([window ? window.activeFocusItem : null])
        if (host && liesInCoverableLayer(presentation))
            presentation.parent = host
        presentation.z = stackBaseZ + stack.length
        stack = stack.concat([presentation])
        // Once what it shows has been made (loaders follow its visibility).
        Qt.callLater(focusInto, presentation)
    }
    function remove(presentation) {
        const index = stack.indexOf(presentation)
        if (index < 0)
            return
        const wasTopmost = index === stack.length - 1
        const back = focusBefore[index]
        stack = stack.filter((p, i) => i !== index)
        focusBefore = focusBefore.filter((f, i) => i !== index)
        if (wasTopmost && back)
            Qt.callLater(giveFocusBack, back)
    }
    // Returns whether something was dismissed.
    function dismissTopmost() {
        if (stack.length === 0)
            return false
        stack[stack.length - 1].dismiss()
        return true
    }
    // True while a later presentation lies over `presentation`.
    function isCovered(presentation) {
        const index = stack.indexOf(presentation)
        return index >= 0 && index < stack.length - 1
    }

    function focusInto(presentation) {
        if (!presentation || stack[stack.length - 1] !== presentation)
            return
        const chosen = presentation.initialFocusItem ?? null
        if (chosen && chosen.visible && chosen.enabled) {
            chosen.forceActiveFocus(Qt.PopupFocusReason)
            return
        }
        // The first control in its tab chain, or the presentation itself when it has none.
        const first = presentation.nextItemInFocusChain(true)
        if (first && isInside(first, presentation))
            first.forceActiveFocus(Qt.PopupFocusReason)
        else
            presentation.forceActiveFocus(Qt.PopupFocusReason)
    }
    function giveFocusBack(item) {
        if (!item || typeof item.forceActiveFocus !== "function")
            return // destroyed meanwhile
        // Unless something else has been presented meanwhile, or the focus moved into it.
        if (stack.length === 0 || isInside(item, stack[stack.length - 1]))
            item.forceActiveFocus(Qt.PopupFocusReason)
    }
    // Above anything a screen draws over itself (its toasts and veils).
    readonly property int stackBaseZ: 1000
    function liesInCoverableLayer(item) {
        for (let it = item.parent; it; it = it.parent) {
            if (it instanceof CoverableLayer)
                return true
        }
        return false
    }
    function isInside(item, ancestor) {
        for (let it = item; it; it = it.parent) {
            if (it === ancestor)
                return true
        }
        return false
    }
}
