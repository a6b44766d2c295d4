import QtQuick
import TamoKit
import QtQuick.Templates as T

// The kit's base for every pressable control: a button whose accessible name is its text or
// `accessibleName`, whose screen-reader activate action clicks it, and which shows a focus ring
// while it has the keyboard focus. The ring is made the first time it is shown: most buttons of a
// window never take the focus from the keyboard, and each ring is an item of its own.
T.AbstractButton {
    id: control

    property string accessibleName: text
    // The ring follows the control's shape: round ends by default (icon and capsule buttons).
    property real focusRingRadius: Math.min(width, height) / 2 + 3 // the ring's gap
    property bool hasFocusRing: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: if (control.enabled) control.clicked()

    Keys.onReturnPressed: if (control.enabled) control.clicked()
    Keys.onEnterPressed: if (control.enabled) control.clicked()

    onVisualFocusChanged: {
        if (visualFocus && !hasFocusRing) {
            focusRing.createObject(control, {
                shown: Qt.binding(() => control.visualFocus),
                radius: Qt.binding(() => control.focusRingRadius)
            })
            hasFocusRing = true
        }
    }
    Component {
        id: focusRing
        TamoFocusRing { objectName: "focusRing" }
    }
}
