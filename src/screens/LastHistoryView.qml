import QtQuick
import QtQuick.Layouts
import TamoKit
import Quelmark
import Quelmark.History
import Quelmark.Platform

// The two newest history entries under a "History" header with a "See All" link; nothing at all
// while the history is empty.
Item {
    id: block

    property ResultHistoryManager historyManager
    // The full history, presented while "See All" is on; the sheet showing it turns it off when
    // dismissed.
    readonly property alias allHistory: fullHistory
    property alias seeAllTapped: fullHistory.isPresented
    readonly property bool isEmpty: recent.count === 0
    // A row was tapped: `position` is its entry's position in the history store.
    signal tapped(int position)

    implicitHeight: isEmpty ? 0 : content.implicitHeight

    Presentation { id: fullHistory }

    RecentHistoryModel {
        id: recent
        historyManager: block.historyManager
        limit: 2
    }

    // Made only while there is history: an empty history shows nothing. Its header's two text sizes
    // are the only ones of their kind in the window, so they are the body text's, scaled.
    // Qt 6.4's Loader refuses components bound to their file, so the rows reach the block's ids
    // unbound, which the linter cannot follow.
    // qmllint disable unqualified
    Loader {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        active: !block.isEmpty
        sourceComponent: ColumnLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
                implicitHeight: Math.max(title.implicitHeight, seeAll.implicitHeight)
                BodyScaledText {
                    id: title
                    anchors.left: parent.left
                    anchors.leftMargin: Typography.standardPadding
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTranslate("Localizable", "History")
                    pixelSize: Typography.title2.pixelSize
                    color: NamedColors.text
                    Accessible.role: Accessible.Heading
                }
                TamoButton {
                    id: seeAll
                    objectName: "seeAllButton"
                    anchors.right: parent.right
                    anchors.rightMargin: Typography.standardPadding
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("See All")
                    onClicked: block.seeAllTapped = !block.seeAllTapped
                    background: Item {}
                    contentItem: BodyScaledText {
                        text: seeAll.text
                        pixelSize: Typography.callout.pixelSize
                        underline: true
                        color: NamedColors.textLight
                        opacity: seeAll.down ? 0.5 : 0.8
                    }
                }
            }

            Repeater {
                model: recent
                delegate: TamoButton {
                    id: row
                    required property int position
                    required property string entryId
                    required property string preview

                    objectName: "recentRow" + position
                    Layout.fillWidth: true
                    Layout.leftMargin: Typography.standardPadding
                    Layout.rightMargin: Typography.standardPadding
                    Layout.preferredHeight: 45
                    accessibleName: preview
                    leftPadding: Typography.standardPadding
                    rightPadding: Typography.standardPadding
                    onClicked: block.tapped(position)

                    background: Rectangle {
                        radius: height / 2
                        color: NamedColors.slave
                        opacity: row.down ? 0.7 : 1
                    }
                    // The content is a child rather than the content item, which the linter asks
                    // to be made without ids.
                    Item {
                        anchors.fill: parent
                        anchors.leftMargin: row.leftPadding
                        anchors.rightMargin: row.rightPadding
                        SymbolImage {
                            id: bubble
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            name: "text.bubble"
                            size: Typography.body.pixelSize
                            color: NamedColors.text
                        }
                        Text {
                            objectName: "recentRowText"
                            anchors.left: bubble.right
                            anchors.right: chevron.left
                            anchors.leftMargin: 8
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.preview
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            font: Typography.body
                            color: NamedColors.textLight
                        }
                        SymbolImage {
                            id: chevron
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.verticalCenterOffset: 0.5 // one point lower
                            name: "chevron.right"
                            size: Typography.body.pixelSize
                            color: NamedColors.tint3
                        }
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
