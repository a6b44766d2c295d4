import QtQuick
import TamoKit

// A list section's title: localized by the caller, shown upper-cased in the subheadline font.
Text {
    property string title

    text: title.toLocaleUpperCase(Qt.locale())
    textFormat: Text.PlainText
    font: Typography.subheadline
    color: NamedColors.textLight
    leftPadding: Typography.standardPadding
    rightPadding: Typography.standardPadding
    elide: Text.ElideRight
    Accessible.role: Accessible.Heading
    Accessible.name: title
}
