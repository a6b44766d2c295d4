#pragma once
// What the app's parts stand on in the tests that build them as the window does: a stand-in
// service on 127.0.0.1, key stores in private files of a temporary folder, a recording analytics
// sink, speech driven by hand, a record of the addresses opened, and the store and clipboard the
// test gives; the core built on them. AppComposition takes `core` and platform().

#include "AppComposition.h"
#include "core/CoreComposition.h"
#include "FakeLanguageIdentifier.h"
#include "FakeSpeechSynthesizer.h"
#include "RecordingAnalyticsSink.h"
#include "StandInResponsesServer.h"
#include "assistant/OpenAIService.h"
#include "platform/NotificationCenter.h"
#include "platform/PrivateFileSecretStore.h"
#include "platform/RecordedStoreReview.h"
#include "platform/SqlitePreferencesStore.h"
#include "settings/ServiceSettings.h"
#include "speech/TextToSpeechHelper.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

struct StandInPlatform {
    // Without `hasKey` the service counts as having no key, so checks stay on this computer.
    // `desktopSession` is what the desktop offers the Check Selection shortcut: the test's own by default.
    StandInPlatform(SqlitePreferencesStore &store, Clipboard &clipboard, bool hasKey = true,
                    DesktopSession desktopSession = DesktopSession::current());

    // What the window adds on top of the core.
    AppPlatform platform();

    SqlitePreferencesStore &store;
    Clipboard &clipboard;
    QTemporaryDir folder;
    RecordedStoreReview review{folder.filePath(QStringLiteral("review-requests.log"))};
    StandInResponsesServer server;
    QNetworkAccessManager session;
    OpenAIService service{QStringLiteral("test-key"), &session, server.baseURL()};
    PrivateFileSecretStore secretStore{folder.filePath(QStringLiteral("secrets"))};
    PrivateFileSecretStore privateFile{folder.filePath(QStringLiteral("config"))};
    RecordingAnalyticsSink analytics;
    std::shared_ptr<FakeSpeechSynthesizer> synthesizer = std::make_shared<FakeSpeechSynthesizer>(QStringList{"en-US"});
    // The core the window stands on, built as the programs build theirs, with the service above
    // answering its requests.
    CoreComposition core;
    NotificationCenter &notifications = core.notifications;
    ServiceSettings &settings = core.serviceSettings;
    TextToSpeechHelper &speech = core.speech;
    // Every address the app asked the desktop to open, in order.
    QList<QUrl> openedUrls;
    // Whether the desktop has a program that takes them (a mail program for mailto:).
    bool desktopOpensUrls = true;
    DesktopSession desktopSession;
};
