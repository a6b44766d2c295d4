import QtQuick
import TamoKit
import Quelmark
import QtQuick.Layouts
import Quelmark.Checking

// A failure the user can act on, inline in the screen that owns it: the message, where the key
// is set when the failure concerns it, "Try Again" and a close control. Shown while the notice is.
Rectangle {
    id: banner

    property FailureNotice notice
    // Once the settings screen can take the key, its owner sets this and follows settingsRequested.
    property bool canOpenSettings: false
    signal retryRequested()
    signal settingsRequested()

    readonly property bool isShown: notice !== null && notice.isShown

    visible: isShown
    implicitHeight: isShown ? content.implicitHeight + 24 : 0
    radius: 14
    color: NamedColors.slave
    border.width: 1
    border.color: NamedColors.error
    Accessible.role: Accessible.AlertMessage
    Accessible.name: isShown ? notice.message : ""
    Accessible.description: isShown && notice.concernsSettings ? notice.settingsHint : ""

    // Made only while shown: most screens never show it.
    Loader {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        active: banner.isShown
        sourceComponent: column
    }

    // Made by the Loader above. Qt 6.4's Loader refuses components bound to their file, so this
    // reaches the banner's ids unbound, which the linter cannot follow.
    // qmllint disable unqualified
    Component {
        id: column
        ColumnLayout {
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                SymbolImage {
                    Layout.alignment: Qt.AlignTop
                    name: "exclamationmark.triangle"
                    size: Typography.title3.pixelSize
                    color: NamedColors.error
                }
                Text {
                    objectName: "failureMessage"
                    Layout.fillWidth: true
                    text: banner.isShown ? banner.notice.message : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 6
                    elide: Text.ElideRight
                    font: Typography.subheadline
                    color: NamedColors.text
                }
                TamoButton {
                    id: dismissButton
                    objectName: "failureDismiss"
                    Layout.alignment: Qt.AlignTop
                    accessibleName: qsTr("Dismiss")
                    implicitWidth: 28
                    implicitHeight: 28
                    onClicked: banner.notice.dismiss()
                    background: FocusRing { control: dismissButton }
                    contentItem: SymbolImage {
                        name: "xmark"
                        size: Typography.body.pixelSize
                        color: NamedColors.textLight
                    }
                }
            }
            Text {
                objectName: "failureSettingsHint"
                Layout.fillWidth: true
                visible: banner.isShown && banner.notice.concernsSettings
                text: visible ? banner.notice.settingsHint : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Typography.footnote
                color: NamedColors.textLight
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                DefaultButton {
                    objectName: "failureSettings"
                    visible: banner.canOpenSettings && banner.isShown && banner.notice.concernsSettings
                    txt: qsTranslate("Localizable", "Open Settings")
                    height: 32
                    bgColor: NamedColors.tint3
                    onTapped: banner.settingsRequested()
                }
                DefaultButton {
                    objectName: "failureRetry"
                    txt: qsTr("Try Again")
                    img: "arrow.triangle.2.circlepath"
                    height: 32
                    bgColor: NamedColors.tint
                    onTapped: banner.retryRequested()
                }
            }
        }
    }
    // qmllint enable unqualified
}
