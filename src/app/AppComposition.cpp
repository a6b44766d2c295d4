#include "AppComposition.h"

#include "TamoKit/TamoTypography.h"
#include "platform/SqlitePreferencesStore.h"

#include <QGuiApplication>

AppComposition::AppComposition(CoreComposition &core, const AppPlatform &platform)
    : core(core)
    , app(core.preferences, core.notifications)
    , utils(core.preferences, platform.storeReview)
    , mainViewModel(core.assistant, core.history, core.preferences)
    , draft(mainViewModel, core.preferences)
    , mainScreen(mainViewModel, core.history)
    , sharer(platform.clipboard, platform.openUrl)
    , shareActions(sharer)
    , clipboardText(platform.clipboard)
    , settingsScreen(core.serviceSettings, sharer, platform.openUrl)
    , resultScreens(core.assistant, core.history, platform.clipboard, core.analytics, core.speech, core.notifications)
{
    // Text the screens leave unstyled takes the body style. The text field's first layout, made
    // before its style is set, then needs no font of its own: each further font costs the start a
    // font match and a face.
    QGuiApplication::setFont(TamoTypography::body());
    mainViewModel.setOfflineChecking(&core.offlineChecker, &core.offlineSettings);
    settingsScreen.setOfflineSettings(&core.offlineSettings);
    resultScreens.setOfflineSupport(
        {[&core](const QString &text, const QString &word) { core.addToPersonalDictionary(text, word); },
         [&core] { return core.offlineSettings.modelUnavailableReason(); }});
    QuelmarkApp::setInstance(&app);
    GeneralUtils::setInstance(&utils);
    ShareSheetActions::setInstance(&shareActions);
    ClipboardText::setInstance(&clipboardText);
    MainScreenContext::setInstance(&mainScreen);
    SettingsScreenContext::setInstance(&settingsScreen);
    ResultScreenContext::setInstance(&resultScreens);
}

AppComposition::~AppComposition()
{
    // An engine made after this must not reach parts that are gone.
    if (QuelmarkApp::instance() == &app)
        QuelmarkApp::setInstance(nullptr);
    if (GeneralUtils::instance() == &utils)
        GeneralUtils::setInstance(nullptr);
    if (ShareSheetActions::instance() == &shareActions)
        ShareSheetActions::setInstance(nullptr);
    if (ClipboardText::instance() == &clipboardText)
        ClipboardText::setInstance(nullptr);
    if (MainScreenContext::instance() == &mainScreen)
        MainScreenContext::setInstance(nullptr);
    if (SettingsScreenContext::instance() == &settingsScreen)
        SettingsScreenContext::setInstance(nullptr);
    if (ResultScreenContext::instance() == &resultScreens)
        ResultScreenContext::setInstance(nullptr);
}
