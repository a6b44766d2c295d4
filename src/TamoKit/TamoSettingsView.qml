import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import TamoKit

// The kit's reusable settings screen for the makers' apps. Creating it stores the host's store
// identifier and name in the kit-wide configuration. `topView` (optional) comes first; tapping it
// presents `destinationView` over the whole screen.
Rectangle {
    id: settingsView

    required property string storeIdentifier
    required property string appName
    property bool hideCloseButton: false
    property Component topView: null
    property Component destinationView: null
    property bool showDestinationView: false
    property TamoSettingsViewModel viewModel: TamoSettingsViewModel {}
    signal dismiss()

    color: NamedColors.main
    Component.onCompleted: {
        TamoKitConfiguration.hostIdentifier = storeIdentifier
        TamoKitConfiguration.hostName = appName
    }

    TamoNavigationBar { color: NamedColors.main }

    Shortcut {
        // Qt 6.4's linter does not find the StandardKey enumeration that QtQuick registers.
        sequences: [StandardKey.Cancel] // qmllint disable unqualified
        enabled: settingsView.showDestinationView || settingsView.viewModel.showShare
        onActivated: {
            if (settingsView.showDestinationView)
                settingsView.showDestinationView = false
            else
                settingsView.viewModel.showShare = false
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        enabled: !settingsView.viewModel.showEmail && !settingsView.showDestinationView

        TamoTitleView {
            Layout.fillWidth: true
            title: qsTranslate("Localizable", "Settings")
            showDivider: true
            showCloseButton: !settingsView.hideCloseButton
            onDismiss: settingsView.dismiss()
        }
        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight + 2 * Typography.standardPadding
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: content
                x: Typography.standardPadding
                width: scroller.width - 2 * Typography.standardPadding
                spacing: 10
                TamoButton {
                    objectName: "tamoTopView"
                    Layout.fillWidth: true
                    Layout.topMargin: Typography.standardPadding
                    visible: settingsView.topView !== null
                    accessibleName: qsTr("Open")
                    onClicked: settingsView.showDestinationView = settingsView.destinationView !== null
                    contentItem: Loader { sourceComponent: settingsView.topView }
                    background: Item {}
                }
                Text {
                    Layout.fillWidth: true
                    Layout.topMargin: 10
                    leftPadding: Typography.standardPadding
                    visible: rows.count > 0
                    text: qsTranslate("Localizable", "General").toLocaleUpperCase(Qt.locale())
                    textFormat: Text.PlainText
                    font: Typography.subheadline
                    color: NamedColors.textLight
                    Accessible.role: Accessible.Heading
                    Accessible.name: qsTranslate("Localizable", "General")
                }
                Rectangle {
                    Layout.fillWidth: true
                    visible: rows.count > 0
                    implicitHeight: column.implicitHeight
                    radius: 10
                    color: NamedColors.slave
                    Column {
                        id: column
                        width: parent.width
                        Repeater {
                            id: rows
                            model: settingsView.viewModel.items
                            // This file cannot be Bound (Qt 6.4's Loader refuses bound components), so the
                            // rows reach the ids around them unbound, which the linter cannot follow.
                            // qmllint disable unqualified
                            delegate: TamoButton {
                                id: row
                                required property var modelData
                                objectName: "tamoSettingsRow" + modelData.tag
                                width: column.width
                                text: qsTranslate("TamoSettingsView", modelData.title)
                                padding: Typography.standardPadding
                                onClicked: settingsView.viewModel.itemTapped(modelData.tag)
                                background: Rectangle {
                                    radius: 10
                                    color: NamedColors.slave
                                    border.width: row.visualFocus ? 2 : 0
                                    border.color: NamedColors.tint
                                }
                                contentItem: RowLayout {
                                    spacing: 16
                                    SymbolImage { name: row.modelData.img; size: 25; color: NamedColors.text }
                                    Text {
                                        Layout.fillWidth: true
                                        text: row.text
                                        textFormat: Text.PlainText
                                        font: Typography.headline
                                        color: NamedColors.text
                                    }
                                    SymbolImage { name: "chevron.right"; color: NamedColors.text }
                                }
                            }
                            // qmllint enable unqualified
                        }
                    }
                }
                TamoOtherAppsView { Layout.fillWidth: true }
            }
        }
    }

    // The share sheet: the host's store page to copy.
    Rectangle {
        anchors.fill: parent
        visible: settingsView.viewModel.showShare
        color: NamedColors.main
        z: 10
        ColumnLayout {
            anchors.fill: parent
            TamoTitleView {
                Layout.fillWidth: true
                title: qsTranslate("Localizable", "Share Application")
                showDivider: true
                onDismiss: settingsView.viewModel.showShare = false
            }
            TextField {
                Layout.fillWidth: true
                Layout.margins: 25
                readOnly: true
                selectByMouse: true
                text: String(settingsView.viewModel.hostStorePage)
                color: NamedColors.text
                Accessible.name: qsTranslate("Localizable", "Link to share")
            }
            Item { Layout.fillHeight: true }
        }
    }
    Loader {
        anchors.fill: parent
        z: 10
        active: settingsView.viewModel.showEmail
        // What a Loader makes cannot be bound to this file on Qt 6.4, so it reaches the ids around
        // it unbound, which the linter cannot follow.
        // qmllint disable unqualified
        sourceComponent: Rectangle {
            color: NamedColors.main
            TamoMailView {
                anchors.fill: parent
                viewModel: settingsView.viewModel
                onFinished: settingsView.viewModel.showEmail = false
            }
        }
        // qmllint enable unqualified
    }
    Loader {
        anchors.fill: parent
        z: 20
        active: settingsView.showDestinationView
        sourceComponent: settingsView.destinationView
    }
}
