#include "AppComposition.h"

#include "TamoKit/TamoTypography.h"
#include "offline/PersonalDictionary.h"
#include "platform/SqlitePreferencesStore.h"

#include <QGuiApplication>
#include <QThreadPool>

AppComposition::AppComposition(const AppPlatform &platform)
    : history(platform.preferences)
    , app(platform.preferences, platform.notifications)
    , utils(platform.preferences, platform.storeReview)
    , offlineChecker(platform.languageIdentifier)
    , offlineSettings(platform.preferences, platform.hasServiceKey)
    , mainViewModel(platform.service, history, platform.preferences)
    , draft(mainViewModel, platform.preferences)
    , mainScreen(mainViewModel, history)
    , sharer(platform.clipboard, platform.openUrl)
    , settingsScreen(platform.serviceSettings, sharer, platform.openUrl)
    , resultScreens(platform.service, history, platform.clipboard, platform.analytics, platform.speech,
                    platform.notifications)
{
    // Text the screens leave unstyled takes the body style. The text field's first layout, made
    // before its style is set, then needs no font of its own: each further font costs the start a
    // font match and a face.
    QGuiApplication::setFont(TamoTypography::body());
    mainViewModel.setOfflineChecking(&offlineChecker, &offlineSettings);
    settingsScreen.setOfflineSettings(&offlineSettings);
    PreferencesStore &preferences = platform.preferences;
    resultScreens.setOfflineSupport(
        {[this, &preferences](const QString &text, const QString &word) {
             PersonalDictionary(preferences).add(offlineChecker.languageFor(text, {}), word);
         },
         [this] { return offlineSettings.modelUnavailableReason(); }});
    QuelmarkApp::setInstance(&app);
    GeneralUtils::setInstance(&utils);
    MainScreenContext::setInstance(&mainScreen);
    SettingsScreenContext::setInstance(&settingsScreen);
    ResultScreenContext::setInstance(&resultScreens);
}

AppComposition::~AppComposition()
{
    // An offline check still running on the thread pool uses the checker below; let it finish first.
    // (Parts that outlive the application find the pool gone, and with it every such check.)
    if (QThreadPool *pool = QThreadPool::globalInstance())
        pool->waitForDone();
    // An engine made after this must not reach parts that are gone.
    if (QuelmarkApp::instance() == &app)
        QuelmarkApp::setInstance(nullptr);
    if (GeneralUtils::instance() == &utils)
        GeneralUtils::setInstance(nullptr);
    if (MainScreenContext::instance() == &mainScreen)
        MainScreenContext::setInstance(nullptr);
    if (SettingsScreenContext::instance() == &settingsScreen)
        SettingsScreenContext::setInstance(nullptr);
    if (ResultScreenContext::instance() == &resultScreens)
        ResultScreenContext::setInstance(nullptr);
}
