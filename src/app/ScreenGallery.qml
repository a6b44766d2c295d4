import QtQuick
import QtQuick.Window
import TamoKit
import Quelmark
import Quelmark.App
import Quelmark.Platform

// Every widget and screen state on its own, for `quelmark --screenshot` and `--self-test`.
Window {
    id: gallery

    property string screenState: "onboarding1"
    property bool dark: false
    readonly property var stateNames: [
        "onboarding1", "onboarding2", "onboarding3", "onboardingSymbol", "popup", "popupLong",
        "loading", "keypad", "titleViews", "sheet", "reviewPrompt", "kitSettings", "permissionLocation",
        "permissionNetwork"
    ]

    width: 430
    height: 900
    visible: true
    color: NamedColors.main
    onDarkChanged: NamedColors.dark = dark
    Component.onCompleted: NamedColors.dark = dark

    TamoOnboardingPageModel {
        id: symbolPage
        symbolName: "text.bubble"
        title: "Smart Spell Check"
        description: "Instantly review your texts and correct mistakes. Easily detect spelling errors with Quelmark."
    }

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (gallery.screenState) {
            case "onboarding1": case "onboarding2": case "onboarding3": return onboarding
            case "onboardingSymbol": return symbolOnboarding
            case "popup": case "popupLong": return popupState
            case "loading": return loadingState
            case "keypad": return keypadState
            case "titleViews": return titleState
            case "sheet": return sheetState
            case "reviewPrompt": return reviewState
            case "kitSettings": return kitSettingsState
            case "permissionLocation": case "permissionNetwork": return permissionState
            }
            return null
        }
    }

    Component {
        id: kitSettingsState
        TamoSettingsView {
            storeIdentifier: "id1234567890"
            appName: "Quelmark"
            topView: Component {
                Rectangle {
                    implicitHeight: 90
                    radius: 12
                    color: NamedColors.tint
                    Text {
                        anchors.centerIn: parent
                        text: "Go Premium"
                        textFormat: Text.PlainText
                        font: Typography.title3
                        color: NamedColors.textInverse
                    }
                }
            }
        }
    }
    // The states are made by the Loader above. Qt 6.4's Loader refuses components bound to their
    // file, so they reach the gallery's ids unbound, which the linter cannot follow.
    // qmllint disable unqualified
    Component {
        id: permissionState
        PermissionView { permissionType: gallery.screenState === "permissionLocation" ? "location" : "localNetwork" }
    }
    Component {
        id: onboarding
        TamoOnboardingView {
            pages: QuelmarkApp.onboardingPages
            currentPage: Number(gallery.screenState.slice(-1)) - 1
        }
    }
    Component {
        id: symbolOnboarding
        TamoOnboardingView { pages: [symbolPage] }
    }
    Component {
        id: popupState
        Item {
            MainView { anchors.fill: parent }
            PopupView {
                maxHeight: 600
                title: "Readability Analysis"
                message: gallery.screenState === "popupLong"
                         ? Array(40).fill("A long analysis keeps going, line after line, so that the sheet reaches its highest point and scrolls.").join("\n")
                         : "Grade level: 7\nReading ease: 68 (plain English)\nThe sentences are short and the words common."
                Component.onCompleted: presentation.present()
            }
        }
    }
    Component {
        id: loadingState
        Item {
            MainView { anchors.fill: parent }
            LoadingView { loading: true }
        }
    }
    Component {
        id: keypadState
        Item {
            MainView { anchors.fill: parent }
            TamoKeyboard {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                isShow: true
                isShowAfterAnimation: true
                showHideButton: true
                numbers: KeyboardKeys.grid([["AC", "delete", "÷", "×"], ["7", "8", "9", "-"],
                                            ["4", "5", "6", "+"], ["1", "2", "3", "="],
                                            ["000", "0", "·", "Sat"]])
            }
        }
    }
    Component {
        id: titleState
        Column {
            spacing: 24
            TitleView { width: gallery.width; title: "Settings"; showDivider: true }
            TamoTitleView { width: gallery.width; title: "A kit title that is long enough to shrink"; showDivider: true }
            TamoTitleView { width: gallery.width; title: "Without close"; showCloseButton: false }
            Row {
                x: 16
                spacing: 12
                DefaultButton { txt: "Check"; height: 35; bgColor: NamedColors.checkGreen }
                DefaultButton { txt: "Copy"; img: "doc.on.doc"; height: 44 }
                CloseButton {}
            }
            Row {
                x: 16
                spacing: 8
                Repeater {
                    model: ["main", "slave", "text", "textLight", "textInverse", "tint", "tint3", "sub",
                            "wrongRed", "myGreen", "error", "line", "shadowColor"]
                    delegate: Rectangle {
                        required property string modelData
                        width: 24; height: 24; radius: 12
                        color: NamedColors.color(modelData)
                        border.color: NamedColors.line
                    }
                }
            }
            RoundedCorner {
                x: 16; width: 200; height: 60; radius: 20; topLeft: true; bottomRight: true
                color: NamedColors.tint
            }
        }
    }
    // qmllint enable unqualified
    Component {
        id: sheetState
        Item {
            MainView { anchors.fill: parent }
            PresentedScreen {
                isSheet: true
                presentation: Presentation { isPresented: true }
                TitleView { width: parent.width; title: "History"; showDivider: true }
            }
        }
    }
    Component {
        id: reviewState
        Item {
            MainView { anchors.fill: parent }
            StoreReviewPrompt { Component.onCompleted: show() }
        }
    }
}
