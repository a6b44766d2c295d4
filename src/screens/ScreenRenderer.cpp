/*
 * Renders the main window and the gallery in many states, light and dark, and returns the problems
 * met as text. For a main window picture a fresh Scene is built, beforeLoad fills its stores, the
 * QML loads, palette and size are set, afterLoad drives the items, events run for a while and the
 * window is grabbed. With an empty output folder the same path runs with a shorter wait and writes
 * no images. A scene changes process-wide things (the published instances, the catalogue cache,
 * the environment), so scenes must follow one another and not overlap.
 */
#include "ScreenRenderer.h"

#include "GeneralUtils.h"
#include "MainScreenContext.h"
#include "QuelmarkApp.h"
#include "SettingsScreenContext.h"
#include "assistant/OpenAIServiceProtocol.h"
#include "checking/MainViewModel.h"
#include "history/ResultHistoryManager.h"
#include "platform/SqlitePreferencesStore.h"
#include "platform/AppInfo.h"
#include "platform/NotificationCenter.h"
#include "platform/PrivateFileSecretStore.h"
#include "platform/RecordedStoreReview.h"
#include "platform/SystemClipboard.h"
#include "platform/TextSharer.h"
#include "settings/OtherAppsCatalogue.h"
#include "settings/ServiceSettings.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QTranslator>

#include <functional>
#include <optional>
#include <vector>
#include <memory>

namespace {

// An assistant whose answers never come, so that a started check stays on screen.
class PendingAssistant final : public OpenAIServiceProtocol {
public:
    // The callback is dropped uncalled, so the caller is left waiting for as long as the scene
    // lives.
    void sendText(const QString &, const QList<ChatMessage> &, const QString &, std::function<void(TextOutcome)>) override {}
    void sendStructured(const QString &, const QString &, const OpenAITextFormat::Format &,
                        std::function<void(StructuredOutcome)>) override {}
};

// Everything one rendering needs: its own engine, app object and preferences.
struct Scene {
    // Members are built from top to bottom and destroyed in reverse. The folder comes first
    // because the stores below keep their files in it, and the engine comes after the app and
    // utils so that it goes before the objects its QML may still use.
    QTemporaryDir folder; // throwaway preferences and review records, never the user's
    SqlitePreferencesStore preferences{folder.filePath(QStringLiteral("Preferences.sqlite"))};
    NotificationCenter notifications;
    RecordedStoreReview storeReview{folder.filePath(QStringLiteral("review-requests.log"))};
    ResultHistoryManager history{preferences};
    PendingAssistant assistant;
    MainViewModel mainViewModel{assistant, history, preferences};
    MainScreenContext mainScreen{mainViewModel, history};
    // The settings screen on throwaway stores too; nothing leaves the renderer.
    PrivateFileSecretStore secretStore{folder.filePath(QStringLiteral("secrets"))};
    PrivateFileSecretStore privateFile{folder.filePath(QStringLiteral("config"))};
    ServiceSettings serviceSettings{preferences, secretStore, privateFile};
    TextSharer sharer{SystemClipboard::shared(), [](const QUrl &) { return false; }};
    SettingsScreenContext settingsScreen{serviceSettings, sharer, [](const QUrl &) { return false; }};
    // Made in the constructor body and not here, so that the onboarding flag is already in the
    // preferences when the app object is built on them.
    std::unique_ptr<QuelmarkApp> app;
    std::unique_ptr<GeneralUtils> utils;
    std::unique_ptr<QQmlEngine> engine;
    QStringList errors;

    explicit Scene(bool onboardingDone)
    {
        if (onboardingDone)
            preferences.setBool(QuelmarkApp::onboardingFlagKey, true);
        OtherAppsCatalogue::cache().clear(); // each rendering starts as a fresh process would
        app = std::make_unique<QuelmarkApp>(preferences, notifications);
        utils = std::make_unique<GeneralUtils>(preferences, storeReview);
        QuelmarkApp::setInstance(app.get());
        GeneralUtils::setInstance(utils.get());
        MainScreenContext::setInstance(&mainScreen);
        SettingsScreenContext::setInstance(&settingsScreen);
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        // Warnings from bindings and scripts also arrive while events run, after create() has
        // returned. Collecting them here makes them count as problems of the rendering.
        QObject::connect(engine.get(), &QQmlEngine::warnings, engine.get(), [this](const QList<QQmlError> &warnings) {
            for (const QQmlError &warning : warnings)
                errors.append(warning.toString());
        });
    }

    ~Scene()
    {
        for (const auto &restore : restores)
            restore();
    }

    // Sets an environment variable for this rendering only.
    void setEnvironment(const char *name, const QByteArray &value)
    {
        // Keeps unset apart from empty: qgetenv gives an empty array for both, but a variable that
        // was not set must be removed again, not left empty.
        const std::optional<QByteArray> previous =
            qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
        qputenv(name, value);
        // The closure keeps the pointer `name`, not a copy of the text, so it must stay valid
        // until the scene is destroyed.
        restores.push_back([name, previous] { previous ? qputenv(name, *previous) : qunsetenv(name); });
    }
    std::vector<std::function<void()>> restores;

    // The caller owns the returned window and must delete it before the scene, whose engine it
    // runs on. Null means failure, with the messages added to `errors`.
    QQuickWindow *create(const QString &url, const QVariantMap &properties)
    {
        // Meant for local addresses such as qrc, which are loaded by the time the constructor
        // returns, so isReady() can be asked at once.
        QQmlComponent component(engine.get(), QUrl(url));
        // A component with errors must not be instantiated (Qt 6.4 crashes on it).
        QObject *object = component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
        if (!object) {
            for (const QQmlError &error : component.errors())
                errors.append(error.toString());
            return nullptr;
        }
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window) {
            errors.append(url + QStringLiteral(": the root object is not a window"));
            delete object;
        }
        return window;
    }
};

void settle(int milliseconds)
{
    // Runs events instead of sleeping, so that timers, animations and deferred work go on. Each
    // pass returns when nothing is pending or after about 10 milliseconds, and passes repeat until
    // the time is up.
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QStringList save(QQuickWindow *window, const QString &outputFolder, const QString &name)
{
    if (outputFolder.isEmpty())
        return {};
    const QImage image = window->grabWindow();
    const QString path = QDir(outputFolder).filePath(name + QStringLiteral(".png"));
    // A failed grab and a failed write give the same message; success is an empty list, which the
    // callers can append as it is.
    if (image.isNull() || !image.save(path))
        return {QStringLiteral("cannot save %1").arg(path)};
    return {};
}

// One state of the whole window: how its scene is prepared before and after the window loads.
struct WindowState {
    // The order of these fields matters: windowStates() fills them by position, and those left out
    // at the end keep the defaults given here.
    QString name;
    bool onboardingDone = true;
    QSize size{430, 900};
    bool turkish = false;
    std::function<void(Scene &)> beforeLoad = {};
    std::function<void(Scene &, QQuickWindow &)> afterLoad = {};
};

ResultHistoryModel historyEntry(const QString &corrected, std::int64_t createdOn)
{
    ResultHistoryModel entry = ResultHistoryModel::created(corrected, corrected, {});
    // Replaces the creation time, in seconds since 1970: fillHistory gives fixed times,
    // fillAgedHistory counts back from now.
    entry.createdOn = createdOn;
    return entry;
}

void fillHistory(Scene &scene)
{
    // The samples differ in what a row has to cope with: line breaks, a blank line, a very short
    // text and letters outside ASCII.
    const QStringList texts = {
        QStringLiteral("We met at the station and walked to the old bridge."),
        QStringLiteral("Their going to the park tomorrow.\nThey will bring sandwiches."),
        QStringLiteral("Dear team,\n\nthank you for the quick answer. The report is attached."),
        QStringLiteral("A short note."),
        QStringLiteral("Yarın sabah toplantıda görüşürüz; sunumu ben hazırlayacağım ve herkese göndereceğim."),
    };
    // Entries are an hour apart and added oldest first: i = 0 gives 1'700'000'000 and i = 4 gives
    // 1'700'014'400.
    for (qsizetype i = 0; i < texts.size(); ++i)
        scene.history.add(historyEntry(texts.at(i), 1'700'000'000 + i * 3600));
}

// Outreach addresses as a configured installation has them, and a catalogue already loaded.
void configureOutreach(Scene &scene)
{
    scene.setEnvironment(AppInfo::storeAppPageURL, "https://store.example.org/app/");
    scene.setEnvironment(AppInfo::appStoreIdentifier, "id1234567890");
    scene.setEnvironment(AppInfo::developerPageURL, "https://store.example.org/developer/makers");
    scene.setEnvironment(AppInfo::supportMailAddress, "support@makers.example.org");
    // The Scene constructor cleared this cache before, and the next scene clears it again, so
    // these entries last for one rendering. One name contains tags, which lets the picture show
    // how a row displays them.
    OtherAppsCatalogue::cache() = {
        {QStringLiteral("id100"), QStringLiteral("Pocket Dictionary"), QString()},
        {QStringLiteral("id200"), QStringLiteral("Habit Tracker <b>Pro</b>"), QString()},
        {QStringLiteral("id300"), QStringLiteral("A very long application name that goes on and on to show how the row wraps it"), QString()},
    };
}

void openSettings(Scene &scene)
{
    // Comes first, so that the addresses and the catalogue are in place when the settings are
    // switched on.
    configureOutreach(scene);
    scene.mainViewModel.setShowSettings(true);
}

QObject *settingsViewModel(QQuickWindow &window, const char *property)
{
    // Finds the view by its objectName. The result is null when the view is not there or the
    // property holds no object, and callers then skip their step.
    auto *view = window.findChild<QQuickItem *>(QStringLiteral("settingsView"));
    return view ? view->property(property).value<QObject *>() : nullptr;
}

// Entries made a moment, hours, days, weeks and a year ago, so every kind of phrase shows.
void fillAgedHistory(Scene &scene)
{
    fillHistory(scene);
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    // Seconds back from now, oldest first, from 400 days to 30 seconds. Ages and texts are paired
    // by index, so a text added below needs an age here.
    const std::int64_t ages[] = {400 * 86400, 9 * 86400, 3 * 86400, 2 * 3600, 30};
    const QStringList texts = {
        QStringLiteral("Last year's letter to the landlord about the heating."),
        QStringLiteral("Notes from the workshop:\n- bring the slides\n- book the room"),
        QStringLiteral("Bu akşam yemeğe geliyor musun? Haber verirsen sevinirim."),
        QStringLiteral("The meeting was moved to Thursday afternoon, please update your calendars accordingly "
                       "and let me know if the new time does not work for you."),
        QStringLiteral("Thank you for your help!"),
    };
    for (qsizetype i = 0; i < texts.size(); ++i)
        scene.history.add(historyEntry(texts.at(i), now - ages[i]));
}

void openHistorySheet(Scene &, QQuickWindow &window)
{
    // The block belongs to the loaded window, so this can only serve as an afterLoad step.
    if (auto *block = window.findChild<QQuickItem *>(QStringLiteral("lastHistory")))
        block->setProperty("seeAllTapped", true);
}

const QString sampleText = QStringLiteral(
    "Their going too the park tomorow, and they was very happy about it.\nWe should of told them earlier.");

QList<WindowState> windowStates()
{
    // Each name becomes the start of an image file name, followed by -dark or -light, so it must
    // be unique or a later state would overwrite an earlier picture.
    return {
        {QStringLiteral("first-start"), false},
        {QStringLiteral("wide-window"), true, {1100, 760}, false, fillHistory},
        {QStringLiteral("wide-checking"), true, {1100, 760}, false, [](Scene &s) {
             fillHistory(s);
             // check() is given no text, so the text has to be set before it.
             s.mainViewModel.setText(sampleText);
             s.mainViewModel.check();
         }},
        {QStringLiteral("main-empty")},
        {QStringLiteral("main-text"), true, {430, 900}, false, [](Scene &s) { s.mainViewModel.setText(sampleText); }},
        {QStringLiteral("main-focused"), true, {430, 900}, false, [](Scene &s) { s.mainViewModel.setText(sampleText); },
         [](Scene &, QQuickWindow &window) {
             if (auto *editor = window.findChild<QQuickItem *>(QStringLiteral("spellCheckerEditor")))
                 editor->forceActiveFocus();
         }},
        {QStringLiteral("main-limit"), true, {430, 900}, false,
         [](Scene &s) { s.mainViewModel.setText(QString(1000, u'a').replace(40, 1, u'\n')); }},
        {QStringLiteral("main-checking"), true, {430, 900}, false, [](Scene &s) {
             fillHistory(s);
             s.mainViewModel.setText(sampleText);
             s.mainViewModel.check();
         }},
        {QStringLiteral("main-history"), true, {430, 900}, false, fillHistory},
        {QStringLiteral("main-history-tr"), true, {430, 900}, true, fillHistory},
        {QStringLiteral("main-result"), true, {430, 900}, false, [](Scene &s) {
             fillHistory(s);
             // The history must be filled by now, or there would be no entry for 1 to refer to.
             s.mainViewModel.openHistoryEntry(1);
         }},
        {QStringLiteral("main-settings"), true, {430, 900}, false, [](Scene &s) { s.mainViewModel.setShowSettings(true); }},
        {QStringLiteral("settings-configured"), true, {430, 900}, false, openSettings},
        {QStringLiteral("settings-configured-tr"), true, {430, 900}, true, openSettings},
        {QStringLiteral("settings-wide"), true, {1100, 760}, false, openSettings},
        {QStringLiteral("settings-scrolled"), true, {430, 900}, false, openSettings, [](Scene &, QQuickWindow &window) {
             if (auto *scroller = window.findChild<QQuickItem *>(QStringLiteral("settingsScroller")))
                 scroller->setProperty("contentY", 10000);
         }},
        {QStringLiteral("settings-key-refused"), true, {430, 900}, false, openSettings, [](Scene &, QQuickWindow &window) {
             // Called by name through the meta-object: saveKey must stay invokable with a single
             // QString, and a rename shows up at run time, not when building. The sample key holds
             // a space and a line break.
             if (QObject *service = settingsViewModel(window, "serviceViewModel"))
                 QMetaObject::invokeMethod(service, "saveKey", Q_ARG(QString, QStringLiteral("sk-proj abc\ndef")));
         }},
        {QStringLiteral("settings-key-refused-tr"), true, {430, 900}, true, openSettings, [](Scene &, QQuickWindow &window) {
             if (QObject *service = settingsViewModel(window, "serviceViewModel"))
                 QMetaObject::invokeMethod(service, "saveKey", Q_ARG(QString, QStringLiteral("sk-proj abc\ndef")));
         }},
        {QStringLiteral("settings-share"), true, {430, 900}, false, openSettings, [](Scene &, QQuickWindow &window) {
             // The name must match a declared property: setProperty with an unknown name merely
             // adds a dynamic one, and no share view would open.
             if (QObject *viewModel = settingsViewModel(window, "viewModel"))
                 viewModel->setProperty("showShare", true);
         }},
        {QStringLiteral("settings-mail"), true, {430, 900}, false, openSettings, [](Scene &, QQuickWindow &window) {
             if (QObject *viewModel = settingsViewModel(window, "viewModel"))
                 viewModel->setProperty("showEmail", true);
         }},
        {QStringLiteral("settings-mail-tr"), true, {430, 900}, true, openSettings, [](Scene &, QQuickWindow &window) {
             if (QObject *viewModel = settingsViewModel(window, "viewModel"))
                 viewModel->setProperty("showEmail", true);
         }},
        {QStringLiteral("main-see-all"), true, {430, 900}, false, fillAgedHistory, openHistorySheet},
        {QStringLiteral("history-tr"), true, {430, 900}, true, fillAgedHistory, openHistorySheet},
        {QStringLiteral("history-wide"), true, {1100, 760}, false, fillAgedHistory, openHistorySheet},
        {QStringLiteral("history-narrow-tr"), true, {320, 600}, true, fillAgedHistory, openHistorySheet},
        {QStringLiteral("history-empty"), true, {430, 900}, false, {}, openHistorySheet},
    };
}

QStringList renderWindow(const WindowState &state, bool dark, const QString &outputFolder)
{
    // Declared before the scene so that it outlives the window's texts, and installed before any
    // QML loads so that they are translated from the start. Its destructor also takes it out of
    // the application, so the next state starts without it.
    std::unique_ptr<QTranslator> turkish;
    if (state.turkish) {
        turkish = std::make_unique<QTranslator>();
        if (turkish->load(QStringLiteral(":/i18n/quelmark_tr.qm")))
            QCoreApplication::installTranslator(turkish.get());
    }
    Scene scene(state.onboardingDone);
    // No QML exists yet, so the window's first bindings already see the prepared stores and view
    // model.
    if (state.beforeLoad)
        state.beforeLoad(scene);
    // Declared after the scene and therefore destroyed first, while the engine is still there.
    std::unique_ptr<QQuickWindow> window(scene.create(QStringLiteral("qrc:/Quelmark/Main.qml"), {}));
    if (!window)
        return scene.errors;
    // Looked up after the load, because qmlTypeId knows a type only once its module is registered.
    // The singleton belongs to this engine, so the setting ends with the scene.
    if (QObject *colors = scene.engine->singletonInstance<QObject *>(
            qmlTypeId("TamoKit", 1, 0, "NamedColors")))
        colors->setProperty("dark", dark);
    window->resize(state.size);
    // Runs at the final size and in the final colours, and before settle(), so that what it opens
    // has time to appear.
    if (state.afterLoad)
        state.afterLoad(scene, *window);
    // 900 milliseconds give transitions time to come to rest before the picture; without a
    // picture, 50 let events run so that warnings can surface.
    settle(outputFolder.isEmpty() ? 50 : 900);
    scene.errors += save(window.get(), outputFolder,
                         state.name + (dark ? QStringLiteral("-dark") : QStringLiteral("-light")));
    // Copied before the window and scene are destroyed, so warnings raised while they go are not
    // included.
    return scene.errors;
}

} // namespace

QStringList ScreenRenderer::renderGalleryState(const QString &state, bool dark, const QString &outputFolder)
{
    Scene scene(true);
    // The state and the palette go in as initial properties, set before the first bindings are
    // evaluated, so no lookup of the colours is needed as in renderWindow.
    std::unique_ptr<QQuickWindow> window(scene.create(
        QStringLiteral("qrc:/Quelmark/ScreenGallery.qml"),
        {{QStringLiteral("screenState"), state}, {QStringLiteral("dark"), dark}}));
    if (!window)
        return scene.errors;
    settle(outputFolder.isEmpty() ? 50 : 900);
    scene.errors += save(window.get(), outputFolder,
                         state + (dark ? QStringLiteral("-dark") : QStringLiteral("-light")));
    return scene.errors;
}

QStringList ScreenRenderer::galleryStateNames()
{
    // Loads the gallery without a chosen state just to read its list. The names live in the QML
    // alone, so a state added there is rendered without a change here.
    Scene scene(true);
    std::unique_ptr<QQuickWindow> window(scene.create(QStringLiteral("qrc:/Quelmark/ScreenGallery.qml"), {}));
    // renderAll turns this empty list into an error of its own.
    if (!window)
        return {};
    return window->property("stateNames").toStringList();
}

QStringList ScreenRenderer::renderAll(const QString &outputFolder)
{
    QStringList errors;
    if (!outputFolder.isEmpty())
        QDir().mkpath(outputFolder);
    for (const WindowState &state : windowStates()) {
        // Each palette gets a complete new scene, so nothing a state changed in its stores carries
        // over to the next picture.
        for (const bool dark : {false, true})
            errors += renderWindow(state, dark, outputFolder);
    }
    const QStringList states = galleryStateNames();
    if (states.isEmpty())
        errors.append(QStringLiteral("ScreenGallery lists no states"));
    for (const QString &state : states) {
        for (const bool dark : {false, true})
            errors += renderGalleryState(state, dark, outputFolder);
    }
    // QML shared by several states repeats its warnings in each of them. The first of each text
    // stays, in order, so a message does not tell how many states it came from.
    errors.removeDuplicates();
    return errors;
}
