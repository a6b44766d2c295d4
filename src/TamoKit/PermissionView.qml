import QtQuick
import QtQuick.Layouts
import TamoKit

// The full-screen prompt for a missing permission: what is needed and a way to the system
// settings. `permissionType` is "location" or "localNetwork".
// `openSettings` returns whether the system could show the app's settings (none on a desktop).
Rectangle {
    id: view

    property string permissionType: "location"
    property var openSettings: () => false
    property bool animateIcon: false
    readonly property bool isLocation: permissionType === "location"

    color: NamedColors.main
    Component.onCompleted: animateIcon = true

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width
        spacing: 0

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 10
            width: 120
            height: 120
            radius: 60
            color: Qt.rgba(NamedColors.tint.r, NamedColors.tint.g, NamedColors.tint.b, 0.1)
            SymbolImage {
                anchors.centerIn: parent
                name: view.isLocation ? "location.fill" : "network"
                size: 60
                color: NamedColors.tint
                RotationAnimation on rotation {
                    running: view.animateIcon
                    from: 0; to: 10
                    duration: 2000
                    easing.type: Easing.InOutQuad
                    loops: Animation.Infinite
                    direction: RotationAnimation.Shortest
                }
            }
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.isLocation ? qsTr("Location Access Required") : qsTr("Local Network Access Required")
            textFormat: Text.PlainText
            font: Typography.title2Bold
            color: NamedColors.text
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.isLocation ? qsTr("Please allow location access to use this feature")
                                  : qsTr("Please allow local network access to use this feature")
            textFormat: Text.PlainText
            font: Typography.body
            color: NamedColors.textLight
        }
        TamoButton {
            id: openButton
            objectName: "openSettingsButton"
            Layout.fillWidth: true
            Layout.leftMargin: 30
            Layout.rightMargin: 30
            Layout.topMargin: 15
            text: qsTranslate("Localizable", "Open Settings")
            topPadding: 16
            bottomPadding: 16
            // The host hands in a function; Qt 6.4's linter cannot tell a callable var from a value.
            onClicked: view.openSettings() // qmllint disable type
            background: Rectangle {
                radius: 12
                color: NamedColors.tint
                border.width: openButton.visualFocus ? 2 : 0
                border.color: NamedColors.text
            }
            contentItem: Text {
                text: openButton.text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font.family: Typography.family
                font.pixelSize: Typography.body.pixelSize
                font.weight: Font.DemiBold
                color: NamedColors.textInverse
            }
        }
    }
}
