import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import TamoKit
import Quelmark
import Quelmark.Settings

// The settings screen: the service section, the "General" rows (the outreach rows whose addresses
// are configured, and About), the Check Selection shortcut, and the makers' other apps. A fresh
// view model each time the screen is built.
Rectangle {
    id: settingsView

    readonly property SettingsViewModel viewModel: SettingsScreenContext.createSettings(settingsView)
    readonly property ServiceSettingsViewModel serviceViewModel: SettingsScreenContext.createServiceSettings(settingsView)
    readonly property OtherAppsViewModel otherAppsViewModel: SettingsScreenContext.createOtherApps(settingsView)
    readonly property bool isCovered: shareSheet.isPresented || mailSheet.isPresented || aboutPage.isPresented

    color: NamedColors.main

    TamoNavigationBar { color: NamedColors.main }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        // Nothing under a sheet takes keys, clicks or the screen reader's attention.
        enabled: !settingsView.isCovered
        Accessible.ignored: settingsView.isCovered

        TitleView {
            Layout.fillWidth: true
            title: qsTranslate("Localizable", "Settings")
            showDivider: true
        }

        Flickable {
            id: scroller
            objectName: "settingsScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight + 2 * Typography.standardPadding
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            ColumnLayout {
                id: content
                x: Typography.standardPadding
                y: Typography.standardPadding / 2
                width: scroller.width - 2 * Typography.standardPadding
                spacing: 10

                ServiceSection {
                    objectName: "serviceSection"
                    Layout.fillWidth: true
                    viewModel: settingsView.serviceViewModel
                }

                DesktopSection {
                    objectName: "desktopSection"
                    Layout.fillWidth: true
                }

                SectionTitle {
                    Layout.fillWidth: true
                    Layout.topMargin: 10
                    visible: generalRows.count > 0
                    title: qsTranslate("Localizable", "General")
                }
                Rectangle {
                    objectName: "generalCard"
                    Layout.fillWidth: true
                    visible: generalRows.count > 0
                    implicitHeight: generalColumn.implicitHeight
                    radius: 10
                    color: NamedColors.slave
                    Column {
                        id: generalColumn
                        width: parent.width
                        Repeater {
                            id: generalRows
                            model: settingsView.viewModel.items
                            // This file cannot be Bound (Qt 6.4's Loader refuses bound components), so the
                            // rows reach the ids around them unbound, which the linter cannot follow.
                            // qmllint disable unqualified
                            delegate: SettingsItemRow {
                                required property var modelData
                                objectName: "settingsRow" + modelData.tag
                                width: generalColumn.width
                                img: modelData.img
                                title: qsTranslate("SettingsView", modelData.title)
                                onClicked: settingsView.viewModel.itemTapped(modelData.tag)
                            }
                            // qmllint enable unqualified
                        }
                    }
                }

                CheckSelectionSection {
                    objectName: "checkSelectionSection"
                    Layout.fillWidth: true
                    shortcut: SettingsScreenContext.checkSelectionShortcut
                }

                OtherAppsView {
                    objectName: "otherAppsView"
                    Layout.fillWidth: true
                    viewModel: settingsView.otherAppsViewModel
                }
            }
        }
    }

    // Keeps the control that took the keyboard focus inside the scrolling area, as Tab moves down
    // the sections.
    Connections {
        target: settingsView.Window.window
        function onActiveFocusItemChanged() {
            const item = settingsView.Window.activeFocusItem
            for (let inside = item; inside; inside = inside.parent) {
                if (inside === content) {
                    const top = item.mapToItem(content, 0, 0).y + content.y
                    if (top < scroller.contentY)
                        scroller.contentY = Math.max(0, top - 8)
                    else if (top + item.height > scroller.contentY + scroller.height)
                        scroller.contentY = Math.min(scroller.contentHeight - scroller.height, top + item.height + 8 - scroller.height)
                    return
                }
            }
        }
    }

    PresentedScreen {
        id: shareSheet
        objectName: "shareSheet"
        isSheet: true
        presentation: settingsView.viewModel.shareSheet
        Loader {
            anchors.fill: parent
            active: shareSheet.visible
            // What a Loader makes cannot be bound to this file on Qt 6.4, so it reaches the ids
            // around it unbound, which the linter cannot follow.
            // qmllint disable unqualified
            sourceComponent: ShareSheet {
                viewModel: settingsView.viewModel
                onDone: shareSheet.dismiss()
            }
            // qmllint enable unqualified
        }
    }

    PresentedScreen {
        id: mailSheet
        objectName: "mailSheet"
        isSheet: true
        presentation: settingsView.viewModel.mailSheet
        property MailCoordinator coordinator: null
        onIsPresentedChanged: {
            if (isPresented)
                coordinator = settingsView.viewModel.makeMailCoordinator()
            else if (coordinator)
                coordinator.cancel() // taken down without Send or Cancel (Escape, a click beside it)
        }
        Loader {
            anchors.fill: parent
            active: mailSheet.visible && mailSheet.coordinator !== null
            // (Made by a Loader, as the share sheet above.)
            // qmllint disable unqualified
            sourceComponent: MailView {
                coordinator: mailSheet.coordinator
                onFinished: mailSheet.dismiss()
            }
            // qmllint enable unqualified
        }
    }

    PresentedScreen {
        id: aboutPage
        objectName: "aboutPage"
        isSheet: true
        title: qsTranslate("SettingsView", "About Quelmark")
        presentation: settingsView.viewModel.aboutPage
        Loader {
            anchors.fill: parent
            active: aboutPage.visible
            sourceComponent: AboutView {}
        }
    }
}
