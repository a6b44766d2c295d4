import QtQuick
import TamoKit
import Quelmark
import QtQuick.Layouts

// A piece of information the user may want to act on, inline in its screen, with a close
// control. Shown while `message` is not empty.
Rectangle {
    id: banner

    property string message
    signal dismissed()

    readonly property bool isShown: message !== ""

    visible: isShown
    implicitHeight: isShown ? content.implicitHeight + 24 : 0
    radius: 14
    color: NamedColors.slave
    border.width: 1
    border.color: NamedColors.tint
    Accessible.role: Accessible.StaticText
    Accessible.name: message

    // Made only while shown: most screens never show it.
    Loader {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        active: banner.isShown
        sourceComponent: row
    }

    // Made by the Loader above. Qt 6.4's Loader refuses components bound to their file, so this
    // reaches the banner's ids unbound, which the linter cannot follow.
    // qmllint disable unqualified
    Component {
        id: row
        RowLayout {
            spacing: 8
            SymbolImage {
                Layout.alignment: Qt.AlignTop
                name: "info.circle"
                size: Typography.title3.pixelSize
                color: NamedColors.tint
            }
            Text {
                objectName: "noticeMessage"
                Layout.fillWidth: true
                text: banner.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Typography.subheadline
                color: NamedColors.text
            }
            TamoButton {
                id: dismissButton
                objectName: "noticeDismiss"
                Layout.alignment: Qt.AlignTop
                accessibleName: qsTranslate("FailureBanner", "Dismiss")
                implicitWidth: 28
                implicitHeight: 28
                onClicked: banner.dismissed()
                background: FocusRing { control: dismissButton }
                contentItem: SymbolImage {
                    name: "xmark"
                    size: Typography.body.pixelSize
                    color: NamedColors.textLight
                }
            }
        }
    }
    // qmllint enable unqualified
}
