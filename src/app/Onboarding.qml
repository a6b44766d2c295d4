import QtQuick
import TamoKit
import Quelmark
import Quelmark.App

// The introduction the window shows until it has been finished once.
TamoOnboardingView {
    objectName: "onboarding"
    pages: QuelmarkApp.onboardingPages
    // The window turns this on once its first frame is out.
    makesEveryPage: false
    isFinished: () => QuelmarkApp.finishOnboarding()
    Component.onDestruction: QuelmarkApp.onboardingDisappeared()
}
