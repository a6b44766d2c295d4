#pragma once

#include "CorePlatform.h"
#include "assistant/OpenAIService.h"
#include "history/ResultHistoryManager.h"
#include "offline/OfflineCheckSettings.h"
#include "offline/OfflineSpellChecker.h"
#include "platform/NotificationCenter.h"
#include "settings/ServiceSettings.h"
#include "speech/TextToSpeechHelper.h"

#include <QNetworkAccessManager>

// The parts every front end shares, each built once and handed to whoever needs it: the window adds
// its screens on top, the command line uses them as they are. Nothing here needs Qt Quick.
class CoreComposition {
    // First, so that they are set before any part below that may ask whether there is a key.
    const OpenAIServiceProtocol *m_standIn;
    bool m_standInHasKey;

public:
    explicit CoreComposition(const CorePlatform &platform);
    ~CoreComposition();
    CoreComposition(const CoreComposition &) = delete;
    CoreComposition &operator=(const CoreComposition &) = delete;

    // Whether requests can go to the service; without a key, checks stay on this computer.
    bool hasServiceKey() const;
    // Adds `word` to the personal dictionary of the language `text` is in.
    void addToPersonalDictionary(const QString &text, const QString &word);

    SqlitePreferencesStore &preferences;
    AnalyticsSink &analytics;
    NotificationCenter notifications;
    QNetworkAccessManager session;
    // Configured by serviceSettings before every request it sends.
    OpenAIService service;
    ServiceSettings serviceSettings;
    // Where the view models send their requests: the service, or the platform's stand-in.
    OpenAIServiceProtocol &assistant;
    ResultHistoryManager history;
    OfflineSpellChecker offlineChecker;
    OfflineCheckSettings offlineSettings;
    TextToSpeechHelper speech;
};
