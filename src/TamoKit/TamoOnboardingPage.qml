import QtQuick
import TamoKit
import QtQuick.Layouts

// One page of the onboarding: its custom view alone, or texts and art between flexible spaces.
Item {
    id: page

    required property var model // TamoOnboardingPageModel

    // The page model may go away before the page does; read it defensively.
    readonly property var customView: model ? model.customView : null
    readonly property string titleKey: model ? model.title : ""
    readonly property string descriptionKey: model ? model.description : ""
    readonly property string imageName: model ? model.imageName : ""
    readonly property string symbolName: model ? model.symbolName : ""

    Loader {
        anchors.fill: parent
        active: page.customView !== null
        sourceComponent: page.customView
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Typography.standardPadding
        spacing: 30
        visible: page.customView === null

        Item { Layout.fillHeight: true; Layout.preferredHeight: 1 }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 16

            Text {
                objectName: "onboardingTitle"
                Layout.fillWidth: true
                text: qsTranslate("Localizable", page.titleKey)
                textFormat: Text.PlainText
                font: Typography.titleBold
                color: NamedColors.text
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                objectName: "onboardingDescription"
                Layout.fillWidth: true
                Layout.leftMargin: Typography.standardPadding
                Layout.rightMargin: Typography.standardPadding
                text: qsTranslate("Localizable", page.descriptionKey)
                textFormat: Text.PlainText
                font: Typography.body
                color: NamedColors.textLight
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Item { Layout.fillHeight: true; Layout.preferredHeight: 1 }

        TamoOnboardingArt {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 4
            imageName: page.imageName
            symbolName: page.symbolName
        }

        Item { Layout.fillHeight: true; Layout.preferredHeight: 1 }
    }
}
