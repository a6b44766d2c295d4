import QtQuick
import TamoKit
import Quelmark
import Quelmark.Settings

// A key combination that the user changes by pressing a new one: Enter (or a click) starts
// recording, the next combination with Ctrl, Alt or Super (or a function key) is saved, Escape
// cancels, Backspace or Delete clears it to none. While recording it takes every key, so that
// neither the window's shortcuts nor Escape's closing of the screen get them first.
TamoButton {
    id: recorder

    required property CheckSelectionShortcut shortcut
    // What the keys held right now make, while recording.
    property string heldKeys: ""
    property bool needsModifier: false
    readonly property bool recording: shortcut.recording
    readonly property string shownSequence: shortcut.sequence === "" ? qsTr("None") : ShortcutText.native(shortcut.sequence)

    function stopRecording() {
        heldKeys = ""
        needsModifier = false
        shortcut.recording = false
    }

    text: recording ? (heldKeys !== "" ? heldKeys : qsTr("Press a combination")) : shownSequence
    accessibleName: qsTr("Check Selection shortcut")
    Accessible.description: recording ? qsTr("Recording. Press the new combination; Escape cancels, Backspace clears.")
                                      : qsTr("%1. Press Enter to record a new combination.").arg(shownSequence)
    focusRingRadius: 10
    implicitHeight: 40
    leftPadding: 14
    rightPadding: 14

    onClicked: {
        if (recording)
            return
        needsModifier = false
        shortcut.recording = true
    }
    onActiveFocusChanged: if (!activeFocus && recording) stopRecording()

    // Every key is the recorder's while it records: the window's shortcuts give way.
    Keys.onShortcutOverride: event => event.accepted = recorder.recording
    Keys.onPressed: event => {
        if (!recorder.recording)
            return
        const plain = (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier | Qt.ShiftModifier)) === 0
        if (plain && event.key === Qt.Key_Escape) {
            recorder.stopRecording()
        } else if (plain && (event.key === Qt.Key_Backspace || event.key === Qt.Key_Delete)) {
            recorder.stopRecording()
            recorder.shortcut.clear()
        } else if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
            // Tab still moves on: recording ends as the focus leaves.
            if (plain || event.modifiers === Qt.ShiftModifier) {
                event.accepted = false
                return
            }
        } else {
            const combination = recorder.shortcut.combinationOf(event.key, event.modifiers)
            if (combination !== "") {
                recorder.heldKeys = ""
                recorder.needsModifier = false
                recorder.shortcut.setSequence(combination)
            } else {
                recorder.heldKeys = recorder.shortcut.heldModifiers(event.modifiers | recorder.modifierOf(event.key))
                // (A modifier key's own press may leave it out of the modifiers.) A key of its own
                // that makes no combination yet needs a modifier with it.
                recorder.needsModifier = !recorder.isModifierKey(event.key)
            }
        }
        event.accepted = true
    }
    Keys.onReleased: event => {
        if (recorder.recording) {
            recorder.heldKeys = recorder.shortcut.heldModifiers(event.modifiers & ~recorder.modifierOf(event.key))
            event.accepted = true
        }
    }

    function isModifierKey(key) {
        return modifierOf(key) !== 0
    }
    function modifierOf(key) {
        switch (key) {
        case Qt.Key_Shift: return Qt.ShiftModifier
        case Qt.Key_Control: return Qt.ControlModifier
        case Qt.Key_Alt: return Qt.AltModifier
        case Qt.Key_Meta:
        case Qt.Key_Super_L:
        case Qt.Key_Super_R: return Qt.MetaModifier
        default: return 0
        }
    }

    background: Rectangle {
        radius: 8
        color: recorder.recording ? NamedColors.main : NamedColors.slave
        border.width: recorder.recording || recorder.visualFocus ? 2 : 1
        border.color: recorder.recording || recorder.visualFocus ? NamedColors.tint : NamedColors.line
    }
    contentItem: Text {
        text: recorder.text
        textFormat: Text.PlainText
        font: Typography.headline
        color: recorder.recording ? NamedColors.tint : NamedColors.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
