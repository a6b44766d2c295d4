#include "StandInPlatform.h"

StandInPlatform::StandInPlatform(SqlitePreferencesStore &store, Clipboard &clipboard, bool hasKey,
                                 DesktopSession desktopSession)
    : store(store)
    , clipboard(clipboard)
    , core(CorePlatform{store, secretStore, privateFile, synthesizer,
                        std::make_shared<FakeLanguageIdentifier>(QStringLiteral("en")), analytics, &service, hasKey})
    , desktopSession(std::move(desktopSession))
{
}

AppPlatform StandInPlatform::platform()
{
    return {review, clipboard,
            [this](const QUrl &url) {
                openedUrls.append(url);
                return desktopOpensUrls;
            },
            desktopSession,
            AutostartEntry(folder.filePath(QStringLiteral("autostart")), QStringLiteral("/usr/bin/quelmark"))};
}
