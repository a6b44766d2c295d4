import QtQuick
import TamoKit
import Quelmark
import Quelmark.App

// The introduction the window shows until it has been finished once.
TamoOnboardingView {
    objectName: "onboarding"
    pages: QuelmarkApp.onboardingPages
    isFinished: () => QuelmarkApp.finishOnboarding()
    Component.onDestruction: QuelmarkApp.onboardingDisappeared()
}
