pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import TamoKit

// The kit's other-apps list: the same screen model as the app's own, on the kit's view model.
ColumnLayout {
    id: view

    property TamoOtherAppsViewModel viewModel: TamoOtherAppsViewModel {}
    readonly property var rows: viewModel ? viewModel.otherAppsDataset : []

    visible: rows.length > 0
    spacing: Typography.standardPadding

    Text {
        Layout.fillWidth: true
        Layout.topMargin: 20
        leftPadding: Typography.standardPadding
        text: qsTranslate("Localizable", "More Applications").toLocaleUpperCase(Qt.locale())
        textFormat: Text.PlainText
        font: Typography.subheadline
        color: NamedColors.textLight
        Accessible.role: Accessible.Heading
        Accessible.name: qsTranslate("Localizable", "More Applications")
    }
    Repeater {
        model: view.rows
        delegate: Rectangle {
            id: row
            required property var modelData
            required property int index
            readonly property real iconSide: Math.min(0.15 * (view.Window.width > 0 ? view.Window.width : 430), 75)
            Layout.fillWidth: true
            implicitHeight: content.implicitHeight + 2 * Typography.standardPadding
            radius: 10
            color: NamedColors.slave
            RowLayout {
                id: content
                anchors.fill: parent
                anchors.margins: Typography.standardPadding
                spacing: Typography.standardPadding
                Item {
                    Layout.preferredWidth: row.iconSide
                    Layout.preferredHeight: row.iconSide
                    clip: true
                    Image {
                        anchors.fill: parent
                        source: row.modelData.iconSource
                        sourceSize.width: 2 * row.iconSide
                        sourceSize.height: 2 * row.iconSide
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        Accessible.ignored: true
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: row.modelData.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Typography.body
                    color: NamedColors.text
                }
                TamoButton {
                    id: download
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
                        border.width: download.visualFocus ? 2 : 0
                        border.color: NamedColors.tint
                    }
                    contentItem: Text {
                        text: download.text
                        textFormat: Text.PlainText
                        font: Typography.callout
                        color: NamedColors.tint
                        opacity: download.enabled ? 1 : 0.5
                    }
                }
            }
        }
    }
}
