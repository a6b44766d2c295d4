import QtQuick
import TamoKit
import Quelmark
import QtQuick.Controls.Basic

// A button's keyboard shortcut: the keys press the button whenever it could be pressed (shown,
// enabled, not under a cover), and hovering the button shows its name with the keys.
ToolTip {
    id: tip

    // The button it belongs to; it is also where the tip is shown.
    required property TamoButton button
    // The shortcut in Qt's portable form (see KeyboardShortcuts).
    required property string sequence
    // The keys as the user reads them, for the button's accessible description.
    readonly property string keysText: ShortcutText.native(sequence)

    parent: button
    visible: button.hovered && keysText !== ""
    delay: 600
    text: qsTr("%1 (%2)").arg(button.accessibleName).arg(keysText)
    contentItem: Text {
        text: tip.text
        textFormat: Text.PlainText
        font: Typography.footnote
        color: NamedColors.text
    }
    background: Rectangle {
        radius: 8
        color: NamedColors.slave
        border.color: NamedColors.line
    }

    // A button inside a covered layer is disabled too, so the keys never reach under a cover.
    readonly property Shortcut shortcut: Shortcut {
        sequence: tip.sequence
        enabled: tip.button.enabled && tip.button.visible
        onActivated: tip.button.clicked()
    }
}
