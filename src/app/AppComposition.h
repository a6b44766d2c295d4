#pragma once

#include "PublishedAppObjects.h"
#include "QuelmarkApp.h"
#include "WindowPlacement.h"
#include "WindowPresence.h"
#include "checking/MainViewModel.h"
#include "checking/TextDraftKeeper.h"
#include "core/CoreComposition.h"
#include "desktop/DesktopNotifier.h"
#include "desktop/DesktopRequests.h"
#include "desktop/SelectionCheck.h"
#include "desktop/SelectionPaster.h"
#include "desktop/GlobalShortcut.h"
#include "platform/TextSharer.h"
#include "screens/ClipboardText.h"
#include "screens/GeneralUtils.h"
#include "screens/MainScreenContext.h"
#include "screens/ResultScreenContext.h"
#include "screens/SettingsScreenContext.h"
#include "screens/ShareSheetActions.h"
#include "settings/CheckSelectionShortcut.h"
#include "settings/RunInBackgroundSetting.h"

class Clipboard;
class StoreReview;

// What only the window stands on, beside the core. The app gives the desktop's own; tests and the
// screenshot renderer give stand-ins. Everything here must outlive the AppComposition built on it.
struct AppPlatform {
    StoreReview &storeReview;
    Clipboard &clipboard;
    TextSharer::UrlOpener openUrl;
    // What the desktop session offers the Check Selection shortcut.
    DesktopSession desktopSession = DesktopSession::current();
    // Where Run in background writes the entry that starts the app with the session.
    AutostartEntry autostart;
};

// The window's parts, built once on the core and published as the singletons the QML screens
// reach. The window, the tests of the whole window and the screenshot renderer all build this.
class AppComposition {
public:
    AppComposition(CoreComposition &core, const AppPlatform &platform);
    AppComposition(const AppComposition &) = delete;
    AppComposition &operator=(const AppComposition &) = delete;

    CoreComposition &core;
    // What the desktop asks of the running app (a second start, the session bus, the tray, the shortcut).
    DesktopRequests desktopRequests;
    // The Check Selection shortcut as settings save it, and held for the desktop while the app runs.
    CheckSelectionShortcut checkSelectionShortcut;
    GlobalShortcut globalShortcut;
    // Closing the window leaves the app running, and the session starts it, while this is on.
    RunInBackgroundSetting runInBackground;
    WindowPresence windowPresence;
    QuelmarkApp app;
    GeneralUtils utils;
    MainViewModel mainViewModel;
    // The text being written comes back at the next start.
    TextDraftKeeper draft;
    // The window comes back where it was closed.
    WindowPlacement windowPlacement;
    MainScreenContext mainScreen;
    TextSharer sharer;
    ShareSheetActions shareActions;
    ClipboardText clipboardText;
    SettingsScreenContext settingsScreen;
    ResultScreenContext resultScreens;
    // The check of another application's selection, in its compact window, and its way back there.
    SessionBusNotifier notifier;
    SelectionPaster paster;
    SelectionCheck selectionCheck;
    // What the screens reach by name.
    Publication<QuelmarkApp, WindowPresence, GeneralUtils, ShareSheetActions, ClipboardText, MainScreenContext,
                SettingsScreenContext, ResultScreenContext>
        published;
};
