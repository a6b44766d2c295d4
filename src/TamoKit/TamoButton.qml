import QtQuick
import TamoKit
import QtQuick.Templates as T

// The kit's base for every pressable control: a button whose accessible name is its text or
// `accessibleName`, whose screen-reader activate action clicks it, and which shows a focus ring
// while it has the keyboard focus.
T.AbstractButton {
    id: control

    property string accessibleName: text
    // The ring follows the control's shape: round ends by default (icon and capsule buttons).
    property real focusRingRadius: Math.min(width, height) / 2 + focusRing.gap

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

    TamoFocusRing {
        id: focusRing
        objectName: "focusRing"
        shown: control.visualFocus
        radius: control.focusRingRadius
    }
}
