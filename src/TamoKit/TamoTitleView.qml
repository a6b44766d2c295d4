import QtQuick
import TamoKit
import QtQuick.Layouts

// The kit's title bar: an optional leading view, the title (shrinking to 30 % to fit), and a
// close button that keeps its place even when hidden. `dismiss` is run by the close button.
ColumnLayout {
    id: titleView

    property string title
    property bool showDivider: false
    property bool showCloseButton: true
    property bool hasLeftView: false
    property Component leftView: null
    signal dismiss()

    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: Typography.standardPadding + 8
        Layout.bottomMargin: 8
        Layout.leftMargin: 25
        Layout.rightMargin: 25
        spacing: 8

        Loader {
            active: titleView.hasLeftView
            visible: active
            sourceComponent: titleView.leftView
        }
        Text {
            Layout.fillWidth: true
            text: titleView.title
            textFormat: Text.PlainText
            font: Typography.title2
            color: NamedColors.text
            elide: Text.ElideRight
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.round(Typography.title2.pixelSize * 0.3)
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        TamoButton {
            objectName: "titleViewClose"
            accessibleName: qsTranslate("Localizable", "Close")
            opacity: titleView.showCloseButton ? 1 : 0
            enabled: titleView.showCloseButton
            implicitWidth: 32
            implicitHeight: 32
            onClicked: titleView.dismiss()
            contentItem: SymbolImage {
                name: "xmark"
                size: Typography.title2.pixelSize
                color: NamedColors.textLight
            }
        }
    }
    Rectangle {
        visible: titleView.showDivider
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: NamedColors.line
    }
}
