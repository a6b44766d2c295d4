pragma Singleton
import QtQuick
import TamoKit

// How wide the screens lay text out in a window wider than a phone, measured in the body font so
// that it follows the font and its scale. A column holds about 75 characters of body text (a
// comfortable line to read); a window that holds two columns of about 50 characters each shows
// the texts it compares side by side.
QtObject {
    readonly property FontMetrics bodyMetrics: FontMetrics { font: Typography.body }
    // The text field's inset on either side of its text (its margin, frame and padding).
    readonly property real fieldInset: Typography.standardPadding + 12

    readonly property real width: Math.ceil(75 * bodyMetrics.averageCharacterWidth) + 2 * fieldInset
    readonly property real sideBySideWidth: 2 * (Math.ceil(50 * bodyMetrics.averageCharacterWidth) + 2 * fieldInset)
}
