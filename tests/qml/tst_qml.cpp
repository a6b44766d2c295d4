#include "GeneralUtils.h"
#include "MainScreenHost.h"
#include "SettingsScreenHost.h"
#include "QuelmarkApp.h"
#include "TamoKeySound.h"
#include "TemporaryPreferences.h"
#include "platform/NotificationCenter.h"
#include "platform/RecordedStoreReview.h"
#include "platform/SilentKeySoundPlayer.h"

#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(QuelmarkPlugin)
Q_IMPORT_QML_PLUGIN(TamoKitPlugin)

// What the QML tests observe of the platform: the key sounds asked for.
class TestHost : public QObject {
    Q_OBJECT
public:
    SilentKeySoundPlayer keySounds;

    Q_INVOKABLE QList<int> playedSounds() const { return keySounds.playedSounds(); }
    Q_INVOKABLE void clearSounds() { keySounds.clear(); }
};

class Setup : public QObject {
    Q_OBJECT
public:
    Setup()
        : review(folder.filePath("review-requests.log")),
          app(*preferences.store, notifications),
          utils(*preferences.store, review)
    {
        QuelmarkApp::setInstance(&app);
        GeneralUtils::setInstance(&utils);
        TamoKeySound::setPlayer(&host.keySounds);
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(QUELMARK_QML_DIR));
        qmlRegisterSingletonInstance("QuelmarkTest", 1, 0, "TestHost", &host);
        // Network objects need the application, which exists from here on.
        if (!mainScreen) {
            mainScreen = std::make_unique<MainScreenHost>();
            MainScreenContext::setInstance(&mainScreen->context());
        }
        qmlRegisterSingletonInstance("QuelmarkTest", 1, 0, "MainScreenHost", mainScreen.get());
        if (!settingsScreen) {
            settingsScreen = std::make_unique<SettingsScreenHost>();
            SettingsScreenContext::setInstance(&settingsScreen->context());
        }
        qmlRegisterSingletonInstance("QuelmarkTest", 1, 0, "SettingsScreenHost", settingsScreen.get());
    }

private:
    QTemporaryDir folder;
    TemporaryPreferences preferences;
    NotificationCenter notifications;
    RecordedStoreReview review;
    QuelmarkApp app;
    GeneralUtils utils;
    TestHost host;
    std::unique_ptr<MainScreenHost> mainScreen;
    std::unique_ptr<SettingsScreenHost> settingsScreen;
};

QUICK_TEST_MAIN_WITH_SETUP(quelmark_qml, Setup)
#include "tst_qml.moc"
