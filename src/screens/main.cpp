// quelmark: the desktop app.
//   quelmark                   opens the window
//   quelmark --self-test       loads the whole UI offscreen; prints QML errors and exits 1 on any
//   quelmark --screenshot DIR  renders every screen state to DIR/*.png
#include "AppTranslator.h"
#include "GeneralUtils.h"
#include "MainScreenContext.h"
#include "QuelmarkApp.h"
#include "ScreenRenderer.h"
#include "TamoKeySound.h"
#include "assistant/OpenAIService.h"
#include "checking/MainViewModel.h"
#include "history/ResultHistoryManager.h"
#include "offline/OfflineCheckSettings.h"
#include "offline/OfflineSpellChecker.h"
#include "platform/Cld2LanguageIdentifier.h"
#include "platform/LocalAnalyticsSink.h"
#include "platform/NotificationCenter.h"
#include "platform/PreferencesStore.h"
#include "platform/RecordedStoreReview.h"
#include "platform/SilentKeySoundPlayer.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(QuelmarkPlugin)
Q_IMPORT_QML_PLUGIN(TamoKitPlugin)

namespace {

int renderScreens(const QString &outputFolder)
{
    const QStringList errors = ScreenRenderer().renderAll(outputFolder);
    for (const QString &error : errors)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return errors.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("Quelmark"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Quelmark, a text checker"));
    parser.addHelpOption();
    const QCommandLineOption selfTest(QStringLiteral("self-test"),
                                      QStringLiteral("Load the whole UI offscreen and report QML errors."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Render every screen state as PNG into <folder>."),
                                        QStringLiteral("folder"));
    parser.addOptions({selfTest, screenshot});
    parser.process(app);

    AppTranslator::install(app, AppTranslator::chosenLanguage());

    SilentKeySoundPlayer keySounds;
    TamoKeySound::setPlayer(&keySounds);

    if (parser.isSet(selfTest))
        return renderScreens({});
    if (parser.isSet(screenshot))
        return renderScreens(parser.value(screenshot));

    PreferencesStore &preferences = PreferencesStore::standard();
    RecordedStoreReview storeReview(RecordedStoreReview::defaultRecordFilePath());
    QuelmarkApp quelmarkApp(preferences, NotificationCenter::defaultCenter());
    // The local analytics sink needs no switches: it always collects, logs only its own failures
    // and keeps every event on this machine. Making it here fixes its file for the whole run.
    LocalAnalyticsSink::shared();
    GeneralUtils generalUtils(preferences, storeReview);
    // The main screen's view model lives as long as the app, on the shared service and history.
    // Without a key, or when the user asks for it, checks stay on this computer.
    Cld2LanguageIdentifier languageIdentifier;
    OfflineSpellChecker offlineChecker(languageIdentifier);
    OfflineCheckSettings offlineSettings(preferences, [] { return OpenAIService::shared().hasKey(); });
    MainViewModel mainViewModel(OpenAIService::shared(), ResultHistoryManager::shared(), preferences);
    mainViewModel.setOfflineChecking(&offlineChecker, &offlineSettings);
    MainScreenContext mainScreen(mainViewModel, ResultHistoryManager::shared());
    QuelmarkApp::setInstance(&quelmarkApp);
    GeneralUtils::setInstance(&generalUtils);
    MainScreenContext::setInstance(&mainScreen);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Quelmark/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
