#include "AppComposition.h"

#include "TamoKit/TamoTypography.h"
#include "desktop/DesktopSelection.h"
#include "platform/SqlitePreferencesStore.h"

#include <QGuiApplication>

AppComposition::AppComposition(CoreComposition &core, const AppPlatform &platform)
    : core(core)
    , checkSelectionShortcut(core.preferences)
    , globalShortcut(checkSelectionShortcut, desktopRequests, platform.desktopSession)
    , runInBackground(core.preferences, platform.autostart)
    , windowPresence(desktopRequests, runInBackground)
    , app(core.preferences, core.notifications)
    , utils(core.preferences, platform.storeReview)
    , mainViewModel(core.assistant, core.history, core.preferences)
    , draft(mainViewModel, core.preferences)
    , windowPlacement(core.preferences)
    , mainScreen(mainViewModel, core.history)
    , sharer(platform.clipboard, platform.openUrl)
    , shareActions(sharer)
    , clipboardText(platform.clipboard)
    , settingsScreen(core.serviceSettings, sharer, platform.openUrl)
    , resultScreens(core.assistant, core.history, platform.clipboard, core.analytics, core.speech, core.notifications)
    , selectionCheck(core.assistant, core.history, core.preferences, {&DesktopSelection::read, notifier, paster})
    , published(app, windowPresence, utils, shareActions, clipboardText, mainScreen, settingsScreen, resultScreens)
{
    // Text the screens leave unstyled takes the body style. The text field's first layout, made
    // before its style is set, then needs no font of its own: each further font costs the start a
    // font match and a face.
    QGuiApplication::setFont(TamoTypography::body());
    mainViewModel.setOfflineChecking(&core.offlineChecker, &core.offlineSettings);
    selectionCheck.check()->setOfflineChecking(&core.offlineChecker, &core.offlineSettings);
    QObject::connect(&desktopRequests, &DesktopRequests::checkSelectionRequested, &selectionCheck,
                     &SelectionCheck::checkSelection);
    QObject::connect(&desktopRequests, &DesktopRequests::checkClipboardRequested, &selectionCheck,
                     &SelectionCheck::checkClipboard);
    settingsScreen.setOfflineSettings(&core.offlineSettings);
    settingsScreen.setCheckSelectionShortcut(&checkSelectionShortcut);
    settingsScreen.setRunInBackgroundSetting(&runInBackground);
    selectionCheck.setDictionaryAdder(
        [&core](const QString &text, const QString &word) { core.addToPersonalDictionary(text, word); });
    // Replace still pastes and gives the clipboard back after the compact window has gone.
    QObject::connect(&selectionCheck, &SelectionCheck::isShownChanged, &windowPresence, [this] {
        if (!selectionCheck.isShown())
            windowPresence.windowWentAway();
    });
    QObject::connect(&windowPresence, &WindowPresence::showsTrayChanged, &settingsScreen,
                     [this] { settingsScreen.setLacksTray(windowPresence.lacksTray()); });
    settingsScreen.setLacksTray(windowPresence.lacksTray());
    resultScreens.setOfflineSupport(
        {[&core](const QString &text, const QString &word) { core.addToPersonalDictionary(text, word); },
         [&core] { return core.offlineSettings.modelUnavailableReason(); }});
}
