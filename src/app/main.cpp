// quelmark: the desktop app.
//   quelmark                   opens the window
//   quelmark --self-test       loads the whole UI offscreen; prints QML errors and exits 1 on any
//   quelmark --screenshot DIR  renders every screen state to DIR/*.png
//                              (--states REGEX: only the states whose names match)
//   quelmark --version         prints the version
//   quelmark --quit-at-first-frame  exits as soon as the window has drawn once (start-up benchmark)
//   quelmark --check-selection / --check-clipboard  asks the running app (started hidden if needed)
//                              to check the selected or copied text, and returns at once
//   quelmark --background      starts hidden, waiting for the desktop's requests (autostart, D-Bus)
// One instance runs per session: a later start hands its request to it over the session bus.
#include "AppComposition.h"
#include "AppTranslator.h"
#include "QuelmarkBuildInfo.h"
#include "ScreenRenderer.h"
#include "SelectionCheckWindow.h"
#include "SystemFonts.h"
#include "TamoKit/TamoKeySound.h"
#include "TamoKit/TamoTypography.h"
#include "core/DesktopPlatform.h"
#include "desktop/SingleInstance.h"
#include "settings/AutostartEntry.h"
#include "screens/ImageCacheNetworkFactory.h"
#include "platform/DatabaseFileWatcher.h"
#include "platform/RecordedStoreReview.h"
#include "TamoKit/SilentKeySoundPlayer.h"
#include "platform/SystemClipboard.h"
#include "platform/TextSharer.h"

#include <QCommandLineParser>
#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTimer>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The modes that print or render and exit need no display: without one chosen, they run offscreen, so
// `quelmark --version` works in a plain terminal too.
void chooseOffscreenForWindowlessModes(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--self-test" || arg.startsWith("--screenshot") || arg == "--version" || arg == "-v"
            || arg == "--help" || arg == "-h" || arg == "--help-all") {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return;
        }
    }
}

// The window icon in every size built in at :/icons/<size>.png. Given its size, a file is read only
// when that size is drawn, not here.
QIcon applicationIcon()
{
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons"));
    for (const QString &file : sizes.entryList({QStringLiteral("*.png")})) {
        const int size = QFileInfo(file).completeBaseName().toInt();
        icon.addFile(sizes.filePath(file), QSize(size, size));
    }
    return icon;
}

// What an installed program must carry inside itself: the window icon and every translation.
QStringList builtInResourceErrors()
{
    QStringList errors;
    if (QDir(QStringLiteral(":/icons")).isEmpty())
        errors.append(QStringLiteral("the window icon is not built in"));
    const QDir translations(QStringLiteral(":/i18n"));
    const QStringList catalogues = translations.entryList({QStringLiteral("*.qm")});
    if (catalogues.isEmpty())
        errors.append(QStringLiteral("no translation is built in"));
    for (const QString &catalogue : catalogues) {
        QTranslator translator;
        if (!translator.load(translations.filePath(catalogue)) || translator.isEmpty())
            errors.append(QStringLiteral("the translation %1 cannot be loaded").arg(catalogue));
    }
    return errors;
}

// What every mode needs before it lays out text: the system's fonts and the user's language.
void prepareText(QGuiApplication &app)
{
    SystemFonts::loadWithoutFontCopies();
    SystemFonts::preferColourEmoji(TamoTypography::body().family());
    AppTranslator::install(app, AppTranslator::chosenLanguage());
}

// Prints each error on its own line; the exit status says whether there was one.
int reportErrors(const QStringList &errors)
{
    for (const QString &error : errors)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return errors.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    chooseOffscreenForWindowlessModes(argc, argv);
    QGuiApplication app(argc, argv);
    // A file grown past the size limit fails the write (and is reported) instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // Started in the background by a command that has since ended, the app may outlive the reader of
    // its diagnostics: a line written then is lost, and must not end the app.
    std::signal(SIGPIPE, SIG_IGN);
    // Diagnostic lines read exactly as written; QT_MESSAGE_PATTERN="%{category}: %{message}" shows
    // which folder wrote each, and QT_LOGGING_RULES filters them.
    qSetMessagePattern(QStringLiteral("%{message}"));
    QCoreApplication::setOrganizationName(QString());
    // The application name is also the window class the desktop entry's StartupWMClass names.
    QCoreApplication::setApplicationName(QStringLiteral("Quelmark"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(QuelmarkBuildInfo::version));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(QuelmarkBuildInfo::applicationId));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Quelmark, a text checker"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption selfTest(
        QStringLiteral("self-test"),
        QStringLiteral("Load the whole UI offscreen; report QML errors and missing built-in files."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Render every screen state as PNG into <folder>."),
                                        QStringLiteral("folder"));
    const QCommandLineOption states(
        QStringLiteral("states"),
        QStringLiteral("With --screenshot, render only the states whose names match <regex>."),
        QStringLiteral("regex"));
    QCommandLineOption quitAtFirstFrame(QStringLiteral("quit-at-first-frame"),
                                        QStringLiteral("Exit as soon as the window has drawn once."));
    quitAtFirstFrame.setFlags(QCommandLineOption::HiddenFromHelp);
    const QCommandLineOption checkSelection(
        QStringLiteral("check-selection"),
        QStringLiteral("Check the text selected in another application (else the clipboard's), in the running "
                       "Quelmark or one started in the background; returns at once."));
    const QCommandLineOption checkClipboard(
        QStringLiteral("check-clipboard"),
        QStringLiteral("Check the text on the clipboard, as --check-selection does."));
    const QCommandLineOption background(
        AutostartEntry::backgroundArgument.mid(2),
        QStringLiteral("Start without showing the window, waiting for requests (as the session and D-Bus "
                       "activation start it)."));
    parser.addOptions({selfTest, screenshot, states, quitAtFirstFrame, checkSelection, checkClipboard, background});
    parser.process(app);

    SilentKeySoundPlayer keySounds;
    TamoKeySound::setPlayer(&keySounds);

    if (parser.isSet(selfTest) || parser.isSet(screenshot)) {
        prepareText(app);
        if (parser.isSet(selfTest))
            return reportErrors(builtInResourceErrors() + ScreenRenderer().renderAll());
        const QRegularExpression chosen(parser.value(states));
        if (!chosen.isValid()) {
            std::fprintf(stderr, "--states: %s\n", qPrintable(chosen.errorString()));
            return 2;
        }
        return reportErrors(ScreenRenderer().renderAll(parser.value(screenshot), chosen));
    }

    // One instance per session: a later start hands its request over and ends here, before any window.
    const auto request = parser.isSet(checkSelection) ? SingleInstance::Request::checkSelection
        : parser.isSet(checkClipboard)                ? SingleInstance::Request::checkClipboard
        : parser.isSet(background)                    ? SingleInstance::Request::background
                                                      : SingleInstance::Request::showWindow;
    SingleInstance instance;
    switch (instance.start(request, QCoreApplication::applicationFilePath(), {AutostartEntry::backgroundArgument})) {
    case SingleInstance::Outcome::handedOver:
        return 0;
    case SingleInstance::Outcome::failed:
        std::fprintf(stderr, "quelmark: %s\n", qPrintable(instance.error()));
        return 1;
    case SingleInstance::Outcome::noBus:
        std::fprintf(
            stderr,
            "quelmark: no session bus (%s); running on its own, without handing requests to a running Quelmark\n",
            qPrintable(instance.error()));
        break;
    case SingleInstance::Outcome::primary:
        break;
    }
    const bool startHidden = request != SingleInstance::Request::showWindow;

    // The catalogue's icons are cached on disk; the factory outlives the engine.
    ImageCacheNetworkFactory imageCache(ImageCacheNetworkFactory::defaultFolder());
    // Held so that it goes before the parts below: closing the screens still reaches them (a reading
    // is stopped, an edit in progress is written).
    auto engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/"));
    engine->setNetworkAccessManagerFactory(&imageCache);
    // The window's types (its files, the modules they import and their plugins) load on the engine's
    // own thread while this one reads the fonts and the stores and makes the app's parts; `load`
    // below then waits for what is left of it.
    const QUrl windowFile(QStringLiteral("qrc:/Quelmark/App/Main.qml"));
    auto windowTypes = std::make_unique<QQmlComponent>(engine.get());
    windowTypes->loadUrl(windowFile, QQmlComponent::Asynchronous);
    prepareText(app);

    // The core (history, service and its settings, offline checks, speech, analytics) on the
    // desktop's own ground; the address and model the user saved apply at once, the saved key is
    // read once the window has drawn.
    DesktopPlatform desktop;
    CoreComposition core(desktop.platform());
    RecordedStoreReview storeReview(RecordedStoreReview::defaultRecordFilePath());
    SystemClipboard clipboard;
    AppComposition parts(core,
                         {storeReview, clipboard, TextSharer::desktopUrlOpener(), DesktopSession::current(),
                          AutostartEntry(AutostartEntry::defaultFolder(), QCoreApplication::applicationFilePath())});
    instance.serve(parts.desktopRequests);
    // What the command-line tool (or another window) writes shows up here within a moment.
    DatabaseFileWatcher preferencesWatcher(desktop.preferences.filePath());
    QObject::connect(&preferencesWatcher, &DatabaseFileWatcher::changed, &core.history, &ResultHistoryManager::refresh);

    QObject::connect(
        engine.get(), &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    QVariantMap windowProperties = parts.windowPlacement.initialProperties();
    // Started hidden, the window waits for a request to show it (maximised then, if it was).
    const bool startMaximized = windowProperties.value(QStringLiteral("visibility")) == QWindow::Maximized;
    if (startHidden) {
        windowProperties.remove(QStringLiteral("visibility"));
        windowProperties.insert(QStringLiteral("visible"), false);
    }
    engine->setInitialProperties(windowProperties);
    engine->load(windowFile);
    if (engine->rootObjects().isEmpty())
        return 1;
    // The compact window of a check asked for from the desktop; it goes before the engine.
    auto selectionWindow = std::make_unique<SelectionCheckWindow>(parts.selectionCheck, parts.mainViewModel, *engine,
                                                                  [&parts] { parts.windowPresence.present(); });
    if (auto *window = qobject_cast<QQuickWindow *>(engine->rootObjects().first())) {
        parts.windowPlacement.follow(window);
        parts.windowPresence.follow(window, startHidden, startMaximized);
        if (parser.isSet(quitAtFirstFrame))
            // Nothing to tear down for a measurement: leave at once, as the frame is out.
            QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] { std::_Exit(0); });
        // Decoding the icon's images and asking the secret store for the key (a library to load, a
        // call over D-Bus) would delay the first frame; both follow right after it, or at once when
        // there is no frame to wait for. The compact window of a selection's check is made then too,
        // so that a request later only has to show it.
        const auto afterFirstFrame = [&core, &selectionWindow] {
            QGuiApplication::setWindowIcon(applicationIcon());
            core.serviceSettings.load();
            QTimer::singleShot(0, selectionWindow.get(), [&selectionWindow] { selectionWindow->prepare(); });
        };
        if (startHidden)
            QTimer::singleShot(0, &app, afterFirstFrame);
        else
            QObject::connect(window, &QQuickWindow::frameSwapped, &app, afterFirstFrame, Qt::SingleShotConnection);
    }
    // Without a session bus, a check asked for on the command line is this process's own.
    if (request == SingleInstance::Request::checkSelection || request == SingleInstance::Request::checkClipboard)
        if (!QDBusConnection::sessionBus().isConnected())
            QTimer::singleShot(0, &parts.desktopRequests, [&parts, request] {
                parts.desktopRequests.requestAction(request == SingleInstance::Request::checkSelection
                                                        ? DesktopRequests::checkSelectionAction
                                                        : DesktopRequests::checkClipboardAction);
            });
    const int status = app.exec();
    selectionWindow.reset();
    windowTypes.reset();
    engine.reset();
    return status;
}
