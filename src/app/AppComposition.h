#pragma once

#include "QuelmarkApp.h"
#include "checking/MainViewModel.h"
#include "checking/TextDraftKeeper.h"
#include "history/ResultHistoryManager.h"
#include "offline/OfflineCheckSettings.h"
#include "offline/OfflineSpellChecker.h"
#include "platform/TextSharer.h"
#include "screens/GeneralUtils.h"
#include "screens/MainScreenContext.h"
#include "screens/ResultScreenContext.h"
#include "screens/SettingsScreenContext.h"

class AnalyticsSink;
class Clipboard;
class LanguageIdentifier;
class NotificationCenter;
class OpenAIServiceProtocol;
class ServiceSettings;
class SqlitePreferencesStore;
class StoreReview;

// What the app's parts stand on. The app gives the desktop's own; tests and the screenshot
// renderer give stand-ins. Everything here must outlive the AppComposition built on it.
struct AppPlatform {
    SqlitePreferencesStore &preferences;
    OpenAIServiceProtocol &service;
    ServiceSettings &serviceSettings;
    NotificationCenter &notifications;
    StoreReview &storeReview;
    Clipboard &clipboard;
    AnalyticsSink &analytics;
    ResultScreenContext::SpeechProvider speech;
    TextSharer::UrlOpener openUrl;
    // What offline checks take a text's language from.
    const LanguageIdentifier &languageIdentifier;
    // Whether the service has a key; without one, checks stay on this computer.
    std::function<bool()> hasServiceKey;
};

// The app's parts, built once on a platform and published as the singletons the QML screens
// reach. The window, the tests of the whole window and the screenshot renderer all build this.
class AppComposition {
public:
    explicit AppComposition(const AppPlatform &platform);
    ~AppComposition();
    AppComposition(const AppComposition &) = delete;
    AppComposition &operator=(const AppComposition &) = delete;

    ResultHistoryManager history;
    QuelmarkApp app;
    GeneralUtils utils;
    OfflineSpellChecker offlineChecker;
    OfflineCheckSettings offlineSettings;
    MainViewModel mainViewModel;
    // The text being written comes back at the next start.
    TextDraftKeeper draft;
    MainScreenContext mainScreen;
    TextSharer sharer;
    SettingsScreenContext settingsScreen;
    ResultScreenContext resultScreens;
};
