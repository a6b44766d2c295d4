#pragma once

#include "CorePlatform.h"
#include "platform/Cld2LanguageIdentifier.h"
#include "platform/KeychainSecretStore.h"
#include "platform/LocalAnalyticsSink.h"
#include "platform/PrivateFileSecretStore.h"
#include "platform/QtSpeechSynthesizer.h"
#include "platform/SqlitePreferencesStore.h"

#include <memory>

// The desktop's own ground for the core: the preferences file in the app data folder, the desktop's
// secret store and the private key file beside the configuration, the speech engines, CLD2, and the
// analytics file that never leaves this machine. The window and the command line both stand on it.
class DesktopPlatform {
public:
    DesktopPlatform();
    DesktopPlatform(const DesktopPlatform &) = delete;
    DesktopPlatform &operator=(const DesktopPlatform &) = delete;

    CorePlatform platform();

    SqlitePreferencesStore preferences;
    KeychainSecretStore secretStore;
    PrivateFileSecretStore privateFile;
    // Its file is fixed for the whole run when it is made.
    LocalAnalyticsSink analytics;
    // Cheap to make: the speech engine starts when something is first said.
    std::shared_ptr<QtSpeechSynthesizer> synthesizer;
    std::shared_ptr<Cld2LanguageIdentifier> languageIdentifier;
};
