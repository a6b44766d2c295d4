#include "CoreComposition.h"

#include "offline/PersonalDictionary.h"
#include "platform/SqlitePreferencesStore.h"

#include <QThreadPool>

CoreComposition::CoreComposition(const CorePlatform &platform)
    : m_standIn(platform.standInService)
    , m_standInHasKey(platform.standInHasKey)
    , preferences(platform.preferences)
    , analytics(platform.analytics)
    , service(OpenAIService::Configuration{}, &session)
    , serviceSettings(platform.preferences, platform.secretStore, platform.privateFile)
    , assistant(platform.standInService ? *platform.standInService : service)
    , history(platform.preferences)
    , offlineChecker(*platform.languageIdentifier)
    , offlineSettings(platform.preferences, [this] { return hasServiceKey(); })
    , speech(platform.synthesizer, platform.languageIdentifier, notifications)
{
    // The key, address and model as the environment, the saved settings and Info.json give them; a
    // key kept in a store is read by load(), when the front end chooses.
    serviceSettings.keepApplied(service);
}

CoreComposition::~CoreComposition()
{
    // An offline check still running on the thread pool uses the checker; let it finish first.
    // (Parts that outlive the application find the pool gone, and with it every such check.)
    if (QThreadPool *pool = QThreadPool::globalInstance())
        pool->waitForDone();
}

bool CoreComposition::hasServiceKey() const
{
    if (m_standIn)
        return m_standInHasKey;
    return !service.configuration().apiKey.isEmpty();
}

void CoreComposition::addToPersonalDictionary(const QString &text, const QString &word)
{
    PersonalDictionary(preferences).add(offlineChecker.languageFor(text, {}), word);
}
