#include "StandInPlatform.h"

StandInPlatform::StandInPlatform(SqlitePreferencesStore &store, Clipboard &clipboard, bool hasKey)
    : store(store)
    , clipboard(clipboard)
    , hasKey(hasKey)
{
}

AppPlatform StandInPlatform::platform()
{
    return {store,
            service,
            settings,
            notifications,
            review,
            clipboard,
            analytics,
            [this]() -> TextToSpeechHelper & { return speech; },
            [this](const QUrl &url) {
                openedUrls.append(url);
                return desktopOpensUrls;
            },
            language,
            [this] { return hasKey; }};
}
