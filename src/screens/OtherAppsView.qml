pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import TamoKit
import Quelmark
import Quelmark.Settings

// The makers' other apps: nothing at all until the catalogue holds entries, then a titled list of
// rows with the icon, the name (plain text) and a "Download" button.
ColumnLayout {
    id: view

    property OtherAppsViewModel viewModel
    readonly property var rows: viewModel ? viewModel.otherAppsDataset : []

    visible: rows.length > 0
    spacing: Typography.standardPadding

    SectionTitle {
        Layout.fillWidth: true
        Layout.topMargin: 20
        title: qsTranslate("Localizable", "More Applications")
    }

    Repeater {
        model: view.rows
        delegate: Rectangle {
            id: row
            required property var modelData
            required property int index
            readonly property real iconSide: Math.min(0.15 * (view.Window.width > 0 ? view.Window.width : 430), 75)

            Layout.fillWidth: true
            implicitHeight: rowContent.implicitHeight + 2 * Typography.standardPadding
            radius: 10
            color: NamedColors.slave

            RowLayout {
                id: rowContent
                anchors.fill: parent
                anchors.margins: Typography.standardPadding
                spacing: Typography.standardPadding

                Rectangle {
                    Layout.preferredWidth: row.iconSide
                    Layout.preferredHeight: row.iconSide
                    radius: 12
                    color: "transparent"
                    clip: true
                    Image {
                        objectName: "otherAppIcon"
                        anchors.fill: parent
                        source: row.modelData.iconSource
                        sourceSize.width: 2 * row.iconSide
                        sourceSize.height: 2 * row.iconSide
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        cache: true
                        smooth: true
                        Accessible.ignored: true
                    }
                }
                Text {
                    objectName: "otherAppName"
                    Layout.fillWidth: true
                    text: row.modelData.name
                    textFormat: Text.PlainText
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    font: Typography.body
                    color: NamedColors.text
                }
                TamoButton {
                    id: download
                    objectName: "downloadButton"
                    text: qsTranslate("Localizable", "Download")
                    accessibleName: qsTranslate("Localizable", "Download %1").arg(row.modelData.name)
                    enabled: row.modelData.canDownload
                    leftPadding: Typography.standardPadding
                    rightPadding: Typography.standardPadding
                    topPadding: 4
                    bottomPadding: 4
                    onClicked: view.viewModel.download(row.index)
                    background: Rectangle {
                        radius: 6
                        color: NamedColors.main
                        opacity: download.down ? 0.7 : 1
                        border.width: download.visualFocus ? 2 : 0
                        border.color: NamedColors.tint
                    }
                    contentItem: Text {
                        text: download.text
                        textFormat: Text.PlainText
                        font: Typography.callout
                        color: NamedColors.tint
                        opacity: download.enabled ? 1 : 0.5
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
            }
        }
    }
}
