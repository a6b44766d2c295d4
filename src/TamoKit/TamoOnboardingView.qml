import QtQuick
import TamoKit
import QtQuick.Controls.Basic
import QtQuick.Layouts

// The kit's paged introduction: swiped pages, an indicator row and one wide button that goes
// to the next page and, on the last page, runs `isFinished`. Removing the view is the caller's
// business.
Rectangle {
    id: onboarding

    property var pages: []          // TamoOnboardingPageModel objects
    property int currentPage: 0
    property var isFinished: null   // function(), optional
    // Off, only the page shown is made, and the others once it is turned on: the first frame of a
    // very first start then has one page to make.
    property bool makesEveryPage: true

    readonly property bool isLastPage: currentPage >= pages.length - 1

    // The wide button takes the keyboard focus, so that Enter goes on page by page.
    function takeFocus() {
        nextButton.forceActiveFocus()
    }
    function next() {
        // A swipe still settling would carry the pager on to the page it was heading for and undo
        // the tap; it stops where it is and the tap goes on from the page shown.
        const list = pager.contentItem as ListView
        if (list.moving) {
            list.cancelFlick()
            list.returnToBounds()
        }
        if (currentPage < pages.length - 1) {
            currentPage += 1
        } else if (typeof isFinished === "function") {
            isFinished()
        }
    }

    color: NamedColors.main

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        spacing: 0

        SwipeView {
            id: pager
            objectName: "onboardingPager"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            currentIndex: onboarding.currentPage
            onCurrentIndexChanged: onboarding.currentPage = currentIndex

            Repeater {
                model: onboarding.pages
                delegate: TamoOnboardingPage {
                    id: pageDelegate
                    required property var modelData
                    required property int index
                    model: modelData
                    // Qt 6.4's linter does not follow the view's id into a delegate with required properties.
                    wanted: onboarding.makesEveryPage || pageDelegate.index === onboarding.currentPage // qmllint disable unqualified
                }
            }
        }

        TamoPageIndicator {
            objectName: "onboardingIndicator"
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 20
            count: onboarding.pages.length
            currentIndex: onboarding.currentPage
        }

        TamoButton {
            id: nextButton
            objectName: "onboardingButton"
            Layout.fillWidth: true
            Layout.bottomMargin: 20
            text: onboarding.isLastPage ? qsTr("Get Started") : qsTr("Next")
            padding: Typography.standardPadding
            focusRingRadius: 12 + 3
            onClicked: onboarding.next()

            background: Rectangle {
                radius: 12
                color: NamedColors.tint
                opacity: nextButton.down ? 0.85 : 1
            }
            contentItem: RowLayout {
                spacing: 8
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "onboardingButtonLabel"
                    text: nextButton.text
                    textFormat: Text.PlainText
                    font: Typography.headline
                    color: NamedColors.textInverse
                }
                SymbolImage {
                    name: "arrow.right"
                    size: Typography.headline.pixelSize
                    color: NamedColors.textInverse
                }
                Item { Layout.fillWidth: true }
            }
        }
    }
}
