/*
 * Owns the desktop's parts and lends them to the core: platform() gives out references to members,
 * so this object must outlive each CorePlatform taken from it.
 */
#include "DesktopPlatform.h"

DesktopPlatform::DesktopPlatform()
    : preferences(SqlitePreferencesStore::defaultFilePath())
    , secretStore(QStringLiteral("Quelmark"))
    , privateFile(PrivateFileSecretStore::defaultFolder())
    , analytics(LocalAnalyticsSink::defaultFilePath())
    , synthesizer(std::make_shared<QtSpeechSynthesizer>())
    , languageIdentifier(std::make_shared<Cld2LanguageIdentifier>())
{
}

CorePlatform DesktopPlatform::platform()
{
    // The list follows CorePlatform's field order; standInService stays null, so the configured
    // service answers.
    return {preferences, secretStore, privateFile, synthesizer, languageIdentifier, analytics};
}
