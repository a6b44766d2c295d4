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
    // The page's content is made once it is wanted (a view may make only the page it shows first)
    // and kept from then on.
    property bool wanted: true
    property bool made: false
    onWantedChanged: if (wanted) made = true
    readonly property bool hasContent: made || wanted

    Loader {
        anchors.fill: parent
        active: page.hasContent && page.customView !== null
        sourceComponent: page.customView
    }

    Loader {
        anchors.fill: parent
        anchors.margins: Typography.standardPadding
        active: page.hasContent && page.customView === null
        sourceComponent: texts
    }

    // Made by the Loader above. Qt 6.4's Loader refuses components bound to their file, so this
    // reaches the page's ids unbound, which the linter cannot follow.
    // qmllint disable unqualified
    Component {
        id: texts
        ColumnLayout {
            spacing: 30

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
    // qmllint enable unqualified
}
