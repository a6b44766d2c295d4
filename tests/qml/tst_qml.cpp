#include "AppComposition.h"
#include "MainScreenHost.h"
#include "SettingsScreenHost.h"
#include "StandInPlatform.h"
#include "TamoKeySound.h"
#include "TamoKitConfiguration.h"
#include "TemporaryPreferences.h"
#include "TamoKit/SilentKeySoundPlayer.h"
#include "platform/SystemClipboard.h"

#include <QFile>
#include <QQmlEngine>
#include <QtQuickTest>

#include <memory>

// What the QML tests observe of the platform: the key sounds asked for, and what the kit opened
// and copied (nothing reaches the desktop).
class TestHost : public QObject {
    Q_OBJECT
public:
    SilentKeySoundPlayer keySounds;
    QStringList kitOpened;
    QStringList kitCopied;
    bool kitOpensUrls = true;

    TestHost()
    {
        TamoKitConfiguration &kit = TamoKitConfiguration::shared();
        kit.openURL = [this](const QUrl &url) {
            kitOpened.append(url.toString(QUrl::FullyEncoded));
            return kitOpensUrls;
        };
        kit.copyText = [this](const QString &text) { kitCopied.append(text); };
    }

    Q_INVOKABLE QList<int> playedSounds() const { return keySounds.playedSounds(); }
    Q_INVOKABLE void clearSounds() { keySounds.clear(); }
    // The makers' addresses as a host sets them, before its first settings view sets its identifier;
    // whether a program takes what the kit opens.
    Q_INVOKABLE void configureKit(bool opensUrls)
    {
        TamoKitConfiguration &kit = TamoKitConfiguration::shared();
        kit.setHostIdentifier(QString());
        kit.storeAppPageURL = QStringLiteral("https://store.test/app/");
        kit.developerPageURL = QStringLiteral("https://store.test/developer/");
        kit.supportMailAddress = QStringLiteral("help@makers.test");
        kitOpensUrls = opensUrls;
        kitOpened.clear();
        kitCopied.clear();
    }
    Q_INVOKABLE void setKitOpensUrls(bool opens) { kitOpensUrls = opens; }
    Q_INVOKABLE QStringList kitOpenedUrls() const { return kitOpened; }
    Q_INVOKABLE QStringList kitCopiedTexts() const { return kitCopied; }
};

// The screens under test reach the app's parts as the window builds them, on stand-ins.
class Setup : public QObject {
    Q_OBJECT
public:
    Setup() { TamoKeySound::setPlayer(&host.keySounds); }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(QUELMARK_QML_DIR));
        qmlRegisterSingletonInstance("QuelmarkTest", 1, 0, "TestHost", &host);
        // Network objects need the application, which exists from here on.
        if (!parts) {
            // Info.json is looked for in a folder of the test's own, never the user's.
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
            platform = std::make_unique<StandInPlatform>(*preferences.store, clipboard);
            parts = std::make_unique<AppComposition>(platform->core, platform->platform());
            mainScreen = std::make_unique<MainScreenHost>(*parts, *platform);
            settingsScreen = std::make_unique<SettingsScreenHost>(*platform);
        }
        qmlRegisterSingletonInstance("QuelmarkTest", 1, 0, "MainScreenHost", mainScreen.get());
        qmlRegisterSingletonInstance("QuelmarkTest", 1, 0, "SettingsScreenHost", settingsScreen.get());
    }

private:
    TemporaryPreferences preferences;
    TestHost host;
    QTemporaryDir configHome;
    // The desktop's clipboard, as the app has it.
    SystemClipboard clipboard;
    std::unique_ptr<StandInPlatform> platform;
    std::unique_ptr<AppComposition> parts;
    std::unique_ptr<MainScreenHost> mainScreen;
    std::unique_ptr<SettingsScreenHost> settingsScreen;
};

QUICK_TEST_MAIN_WITH_SETUP(quelmark_qml, Setup)
#include "tst_qml.moc"
