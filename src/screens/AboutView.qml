pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import TamoKit
import Quelmark
import Quelmark.Settings

// The About page: Quelmark's version, licence and home page, and the credits of the work it is
// built with. Each credit is one focusable item, read out whole; one with an address opens it.
// The licence's full text comes up on a sheet of its own over the page.
Item {
    id: aboutView

    readonly property AboutViewModel viewModel: SettingsScreenContext.createAbout(aboutView)

    // Keeps the item that took the keyboard focus inside the scrolling area.
    function reveal(item) {
        const top = item.mapToItem(scroller.contentItem, 0, 0).y
        if (top < scroller.contentY)
            scroller.contentY = Math.max(0, top - 8)
        else if (top + item.height > scroller.contentY + scroller.height)
            scroller.contentY = Math.min(scroller.contentHeight - scroller.height, top + item.height + 8 - scroller.height)
    }

    // The licence's sheet, once up, lies over the page's layer, which then takes no input.
    function scrollLicense(event) {
        if (event.modifiers & (Qt.ShiftModifier | Qt.AltModifier))
            return
        const line = Typography.subheadline.pixelSize * 1.5
        const page = licenseScroller.height - line
        const steps = {
            [Qt.Key_Down]: line, [Qt.Key_Up]: -line, [Qt.Key_PageDown]: page, [Qt.Key_Space]: page,
            [Qt.Key_PageUp]: -page, [Qt.Key_End]: licenseScroller.contentHeight, [Qt.Key_Home]: -licenseScroller.contentHeight
        }
        const step = steps[event.key]
        if (step === undefined)
            return
        const bottom = Math.max(0, licenseScroller.contentHeight - licenseScroller.height)
        licenseScroller.contentY = Math.max(0, Math.min(bottom, licenseScroller.contentY + step))
        event.accepted = true
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleView {
            Layout.fillWidth: true
            title: qsTr("About Quelmark")
            showDivider: true
        }

        Flickable {
            id: scroller
            objectName: "aboutScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            // A sheet's rounded lower edge lies below the window.
            Layout.bottomMargin: 12
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight + 2 * Typography.standardPadding
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            ColumnLayout {
                id: content
                x: 25
                y: Typography.standardPadding
                width: scroller.width - 50
                spacing: 10

                Text {
                    objectName: "aboutVersion"
                    Layout.fillWidth: true
                    text: qsTr("Version %1").arg(aboutView.viewModel.version)
                    textFormat: Text.PlainText
                    font: Typography.headline
                    color: NamedColors.text
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    objectName: "aboutLicense"
                    Layout.fillWidth: true
                    text: qsTr("Quelmark is free software: you may use, share and change it under the GNU General Public License, version 3 or any later version (%1).")
                          .arg(aboutView.viewModel.license)
                    textFormat: Text.PlainText
                    font: Typography.body
                    color: NamedColors.text
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    SettingsActionButton {
                        id: licenseButton
                        objectName: "licenseButton"
                        text: qsTr("Read the Licence")
                        onClicked: aboutView.viewModel.licenseSheet.present()
                        onActiveFocusChanged: if (licenseButton.activeFocus) aboutView.reveal(licenseButton)
                    }
                    SettingsActionButton {
                        id: homepageButton
                        objectName: "homepageButton"
                        text: String(aboutView.viewModel.homepage)
                        accessibleName: qsTr("Home page: %1").arg(text)
                        Accessible.role: Accessible.Link
                        onClicked: aboutView.viewModel.openHomepage()
                        onActiveFocusChanged: if (homepageButton.activeFocus) aboutView.reveal(homepageButton)
                    }
                }
                // No browser took the address: it stays here to be copied.
                TextEdit {
                    objectName: "openFailedNotice"
                    Layout.fillWidth: true
                    visible: aboutView.viewModel.openFailedAddress !== ""
                    text: qsTr("No program opened the address. You can copy it from here: %1")
                          .arg(aboutView.viewModel.openFailedAddress)
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    font: Typography.subheadline
                    color: NamedColors.error
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                SectionTitle {
                    Layout.fillWidth: true
                    Layout.topMargin: 14
                    leftPadding: 0
                    title: qsTr("Credits")
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Quelmark is built with the work of these projects, and uses them where they are installed:")
                    textFormat: Text.PlainText
                    font: Typography.subheadline
                    color: NamedColors.textLight
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Repeater {
                    model: aboutView.viewModel.credits
                    delegate: TamoButton {
                        id: credit
                        required property var modelData
                        required property int index
                        readonly property string role: qsTranslate("ThirdPartyCredits", credit.modelData.role)
                        readonly property string licenseLine: qsTr("Licence: %1").arg(credit.modelData.license)
                        readonly property string holdersLine: qsTr("By %1").arg(credit.modelData.holders)

                        objectName: "credit" + index
                        Layout.fillWidth: true
                        padding: 12
                        focusRingRadius: 10
                        text: credit.modelData.name
                        accessibleName: [credit.modelData.name, credit.role, credit.holdersLine, credit.licenseLine,
                                         credit.modelData.address].filter(part => part !== "").join(". ")
                        Accessible.role: credit.modelData.address !== "" ? Accessible.Link : Accessible.StaticText
                        onClicked: if (credit.modelData.address !== "") aboutView.viewModel.openAddress(credit.modelData.address)
                        onActiveFocusChanged: if (credit.activeFocus) aboutView.reveal(credit)
                        background: Rectangle { radius: 10; color: NamedColors.slave }
                        contentItem: ColumnLayout {
                            spacing: 2
                            Text {
                                Layout.fillWidth: true
                                text: credit.modelData.name
                                textFormat: Text.PlainText
                                font: Typography.headline
                                color: NamedColors.text
                                wrapMode: Text.Wrap
                            }
                            Text {
                                Layout.fillWidth: true
                                text: credit.role
                                textFormat: Text.PlainText
                                font: Typography.subheadline
                                color: NamedColors.text
                                wrapMode: Text.Wrap
                            }
                            Text {
                                Layout.fillWidth: true
                                text: credit.holdersLine + "\n" + credit.licenseLine
                                textFormat: Text.PlainText
                                font: Typography.footnote
                                color: NamedColors.textLight
                                wrapMode: Text.Wrap
                            }
                            Text {
                                Layout.fillWidth: true
                                visible: text !== ""
                                text: credit.modelData.address
                                textFormat: Text.PlainText
                                font: Typography.footnote
                                color: NamedColors.tint
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }
        }
    }

    PresentedScreen {
        id: licenseSheet
        objectName: "licenseSheet"
        isSheet: true
        title: qsTr("GNU General Public License")
        presentation: aboutView.viewModel.licenseSheet
        ColumnLayout {
            anchors.fill: parent
            spacing: 8
            TitleView {
                Layout.fillWidth: true
                title: licenseSheet.title
                showDivider: true
            }
            // The text scrolls in a Flickable of its own: it is as wide as the sheet and wraps, so
            // only its height follows the text.
            Flickable {
                id: licenseScroller
                objectName: "licenseScroller"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 16
                Layout.rightMargin: 12
                Layout.bottomMargin: 20 // 12 of them below the window, as above
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                TextArea.flickable: TextArea {
                    id: licenseText
                    objectName: "licenseText"
                    text: aboutView.viewModel.licenseText
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    font: Typography.subheadline
                    color: NamedColors.text
                    Accessible.role: Accessible.EditableText
                    Accessible.name: licenseSheet.title
                    // A read-only text has no cursor to move: the arrow, page, Home and End keys
                    // scroll it instead. Tab has nothing to type: it moves the focus on, as in a form.
                    Keys.onPressed: event => aboutView.scrollLicense(event)
                    Keys.onTabPressed: licenseText.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                    Keys.onBacktabPressed: licenseText.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                    background: Rectangle {
                        color: "transparent"
                        radius: 8
                        border.width: licenseText.activeFocus ? 2 : 0
                        border.color: NamedColors.tint
                    }
                }
            }
        }
    }
}
