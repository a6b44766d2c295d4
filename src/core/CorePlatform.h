#pragma once

#include <memory>

class AnalyticsSink;
class LanguageIdentifier;
class OpenAIServiceProtocol;
class SecretStore;
class SpeechSynthesizer;
class SqlitePreferencesStore;

// What the core stands on: the desktop's own (DesktopPlatform) for the programs, stand-ins for the
// tests and the screenshot renderer. Everything here must outlive the CoreComposition built on it.
struct CorePlatform {
    SqlitePreferencesStore &preferences;
    // Where a key the user saves is kept: the desktop's secret store, or the private file the user
    // chose instead.
    SecretStore &secretStore;
    SecretStore &privateFile;
    std::shared_ptr<SpeechSynthesizer> synthesizer;
    // What speech and offline checks take a text's language from.
    std::shared_ptr<const LanguageIdentifier> languageIdentifier;
    AnalyticsSink &analytics;
    // Answers in place of the configured service (a stand-in server, scripted answers), and whether
    // it counts as having a key. Without one, the service the settings configure answers.
    OpenAIServiceProtocol *standInService = nullptr;
    bool standInHasKey = true;
};
