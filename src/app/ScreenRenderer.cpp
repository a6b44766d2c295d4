#include "ScreenRenderer.h"

#include "AppComposition.h"

#include "screens/GeneralUtils.h"
#include "screens/MainScreenContext.h"
#include "QuelmarkApp.h"
#include "screens/ResultScreenContext.h"
#include "SettingsScreenContext.h"
#include "TamoKit/TamoKitConfiguration.h"
#include "assistant/OpenAIServiceProtocol.h"
#include "checking/MainViewModel.h"
#include "history/ResultHistoryManager.h"
#include "offline/OfflineCheckSettings.h"
#include "platform/AnalyticsSink.h"
#include "platform/Clipboard.h"
#include "platform/LanguageIdentifier.h"
#include "platform/SpeechSynthesizer.h"
#include "platform/SqlitePreferencesStore.h"
#include "platform/AppInfo.h"
#include "platform/PrivateFileSecretStore.h"
#include "platform/RecordedStoreReview.h"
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
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <optional>
#include <vector>
#include <memory>

namespace {

// An assistant that answers every request with one scripted outcome, or never (the default), so
// that a started check or tool stays on screen.
class ScriptedAssistant final : public OpenAIServiceProtocol {
public:
    std::optional<TextOutcome> textOutcome;

    void sendText(const QString &, const QList<ChatMessage> &, const QString &, std::function<void(TextOutcome)> done,
                  Arriving /*arriving*/) override
    {
        if (textOutcome)
            QTimer::singleShot(0, [done, outcome = *textOutcome] { done(outcome); });
    }
    void sendStructured(const QString &, const QString &, const OpenAITextFormat::Format &,
                        std::function<void(StructuredOutcome)> done, Arriving /*arriving*/) override
    {
        // A failed structured answer leads to the plain request, or ends with the same failure.
        if (textOutcome)
            QTimer::singleShot(0, [done, outcome = *textOutcome] {
                done(outcome ? StructuredOutcome(std::unexpected(ServiceFailure(OpenAIError::invalidResponse())))
                             : StructuredOutcome(std::unexpected(outcome.error())));
            });
    }
    void cancelCurrentTask() override {}
};

// Silent stand-ins for the platform parts the result screen's tools reach.
class SilentSpeech final : public SpeechSynthesizer {
public:
    QStringList voiceLanguages() const override { return {QStringLiteral("en-US")}; }
    void speak(const Utterance &) override {}
    bool isSpeaking() const override { return false; }
    void stopImmediately() override {}
    void setEndHandler(EndHandler) override {}
};
class NoLanguage final : public LanguageIdentifier {
public:
    std::optional<QString> dominantLanguage(const QString &) const override { return std::nullopt; }
};
class NoAnalytics final : public AnalyticsSink {
public:
    void logEvent(const QString &, const QMap<QString, QString> &) override {}
};

// What the rendered paste button pastes: a text longer than the field takes. Rendering never
// reads or writes the desktop's clipboard.
class SampleClipboard final : public Clipboard {
public:
    QString text() const override { return QStringLiteral("A pasted paragraph that goes on and on. ").repeated(40); }
    void setText(const QString &) override {}
};

// Everything one rendering needs: its own engine, app object and preferences.
struct Scene {
    QTemporaryDir folder; // throwaway preferences and review records, never the user's
    SqlitePreferencesStore preferences{folder.filePath(QStringLiteral("Preferences.sqlite"))};
    RecordedStoreReview storeReview{folder.filePath(QStringLiteral("review-requests.log"))};
    ScriptedAssistant assistant;
    SampleClipboard clipboard;
    NoAnalytics analytics;
    // The settings screen on throwaway stores too; nothing leaves the renderer.
    PrivateFileSecretStore secretStore{folder.filePath(QStringLiteral("secrets"))};
    PrivateFileSecretStore privateFile{folder.filePath(QStringLiteral("config"))};
    std::unique_ptr<CoreComposition> core;
    std::unique_ptr<AppComposition> parts;
    std::unique_ptr<QQmlEngine> engine;
    QStringList errors;

    explicit Scene(bool onboardingDone)
    {
        if (onboardingDone)
            preferences.setBool(QuelmarkApp::onboardingFlagKey, true);
        OtherAppsCatalogue::cache().clear(); // each rendering starts as a fresh process would
        core = std::make_unique<CoreComposition>(
            CorePlatform{preferences, secretStore, privateFile, std::make_shared<SilentSpeech>(),
                         std::make_shared<NoLanguage>(), analytics, &assistant, true});
        parts = std::make_unique<AppComposition>(
            *core,
            AppPlatform{storeReview, clipboard, [](const QUrl &) { return false; },
                        DesktopSession::withoutBus(QStringLiteral("offscreen")),
                        // Renderings never turn Run in background on; an entry would go nowhere.
                        AutostartEntry(QString(), QString())});
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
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
        const std::optional<QByteArray> previous
            = qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
        qputenv(name, value);
        restores.push_back([name, previous] { previous ? qputenv(name, *previous) : qunsetenv(name); });
    }
    std::vector<std::function<void()>> restores;

    QQuickWindow *create(const QString &url, const QVariantMap &properties)
    {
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
    if (image.isNull() || !image.save(path))
        return {QStringLiteral("cannot save %1").arg(path)};
    return {};
}

// One state of the whole window: how its scene is prepared before and after the window loads.
struct WindowState {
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
    entry.createdOn = createdOn;
    return entry;
}

void fillHistory(Scene &scene)
{
    const QStringList texts = {
        QStringLiteral("We met at the station and walked to the old bridge."),
        QStringLiteral("Their going to the park tomorrow.\nThey will bring sandwiches."),
        QStringLiteral("Dear team,\n\nthank you for the quick answer. The report is attached."),
        QStringLiteral("A short note."),
        QStringLiteral("Yarın sabah toplantıda görüşürüz; sunumu ben hazırlayacağım ve herkese göndereceğim."),
    };
    for (qsizetype i = 0; i < texts.size(); ++i)
        scene.core->history.add(historyEntry(texts.at(i), 1'700'000'000 + i * 3600));
}

// Outreach addresses as a configured installation has them, and a catalogue already loaded.
void configureOutreach(Scene &scene)
{
    scene.setEnvironment(AppInfo::storeAppPageURL, "https://store.example.org/app/");
    scene.setEnvironment(AppInfo::appStoreIdentifier, "id1234567890");
    scene.setEnvironment(AppInfo::developerPageURL, "https://store.example.org/developer/makers");
    scene.setEnvironment(AppInfo::supportMailAddress, "support@makers.example.org");
    OtherAppsCatalogue::cache() = {
        {QStringLiteral("id100"), QStringLiteral("Pocket Dictionary"), QString()},
        {QStringLiteral("id200"), QStringLiteral("Habit Tracker <b>Pro</b>"), QString()},
        {QStringLiteral("id300"),
         QStringLiteral("A very long application name that goes on and on to show how the row wraps it"), QString()},
    };
}

void openSettings(Scene &scene)
{
    configureOutreach(scene);
    scene.parts->mainViewModel.setShowSettings(true);
}

QObject *settingsViewModel(QQuickWindow &window, const char *property)
{
    auto *view = window.findChild<QQuickItem *>(QStringLiteral("settingsView"));
    return view ? view->property(property).value<QObject *>() : nullptr;
}

// Entries made a moment, hours, days, weeks and a year ago, so every kind of phrase shows.
void fillAgedHistory(Scene &scene)
{
    fillHistory(scene);
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    const std::int64_t ages[] = {400 * 86400LL, 9 * 86400LL, 3 * 86400LL, 2 * 3600LL, 30};
    const QStringList texts = {
        QStringLiteral("Last year's letter to the landlord about the heating."),
        QStringLiteral("Notes from the workshop:\n- bring the slides\n- book the room"),
        QStringLiteral("Bu akşam yemeğe geliyor musun? Haber verirsen sevinirim."),
        QStringLiteral("The meeting was moved to Thursday afternoon, please update your calendars accordingly "
                       "and let me know if the new time does not work for you."),
        // Emoji with a skin tone and a family joined by zero-width joiners draw whole and in colour.
        QStringLiteral("Thank you for your help! \U0001F44D\U0001F3FD \U0001F468\u200D\U0001F469\u200D\U0001F467"),
    };
    for (qsizetype i = 0; i < texts.size(); ++i)
        scene.core->history.add(historyEntry(texts.at(i), now - ages[i]));
}

void openHistorySheet(Scene &, QQuickWindow &window)
{
    if (auto *block = window.findChild<QQuickItem *>(QStringLiteral("lastHistory")))
        block->setProperty("seeAllTapped", true);
}

// The history sheet searched for words that the rows hold in their previews and in earlier steps.
void searchHistory(Scene &scene, QQuickWindow &window)
{
    openHistorySheet(scene, window);
    settle(400);
    if (auto *field = window.findChild<QQuickItem *>(QStringLiteral("historySearchField")))
        field->setProperty("text", QStringLiteral("the"));
    settle(100);
}

// The list of keyboard shortcuts (F1), over the main screen.
void showShortcuts(Scene &, QQuickWindow &window)
{
    if (auto *presentation = window.findChild<QObject *>(QStringLiteral("shortcutsPresentation")))
        QMetaObject::invokeMethod(presentation, "present");
}

const QString sampleText = QStringLiteral(
    "Their going too the park tomorow, and they was very happy about it.\nWe should of told them earlier.");

SpellIssue reviewIssue(const char *original, const char *replacement, SpellIssue::Kind kind, const char *explanation)
{
    return SpellIssue{QString::fromUtf8(original), QString::fromUtf8(replacement), 1, kind,
                      QString::fromUtf8(explanation)};
}

// A fresh check of sampleText with its issues, presented as after the check.
ResultHistoryModel checkedSample(Scene &scene, const QString &orjinal, const QString &corrected,
                                 QList<SpellIssue> issues, const QList<ResultHistoryStepModel> &extraSteps = {})
{
    ResultHistoryStepModel entered{orjinal, QStringLiteral("Orjinal"), std::nullopt, std::nullopt};
    ResultHistoryStepModel checked{corrected, QStringLiteral("Spell Check"), std::nullopt, std::move(issues)};
    QList<ResultHistoryStepModel> steps{entered, checked};
    steps += extraSteps;
    ResultHistoryModel entry = ResultHistoryModel::created(orjinal, corrected, steps);
    scene.core->history.add(entry);
    scene.parts->mainViewModel.setSelectedResult(entry);
    scene.parts->mainViewModel.setShowResult(true);
    return entry;
}

const QString sampleCorrected = QStringLiteral(
    "They're going to the park tomorrow, and they were very happy about it.\nWe should have told them earlier.");

void presentReview(Scene &scene)
{
    checkedSample(
        scene, sampleText, sampleCorrected,
        {
            reviewIssue("Their", "They're", SpellIssue::Kind::grammar,
                        "“Their” shows ownership; “they're” is short for “they are”."),
            reviewIssue("too", "to", SpellIssue::Kind::wordChoice, "“Too” means “also”; the direction is “to”."),
            reviewIssue("tomorow", "tomorrow", SpellIssue::Kind::spelling, "“Tomorrow” is written with a double r."),
            reviewIssue("was", "were", SpellIssue::Kind::grammar, "A plural subject takes “were”."),
            reviewIssue("should of", "should have", SpellIssue::Kind::grammar,
                        "“Should of” is a mishearing of “should've”."),
        });
}

// A check that stayed on this computer: its review can teach the dictionary, and the tools that
// need the model are off.
void presentOfflineReview(Scene &scene)
{
    scene.preferences.setBool(QString::fromLatin1(OfflineCheckSettings::alwaysOfflineKey), true);
    const QString entered = QStringLiteral("Teh Quelmarkers met at the libary to discus the plan.");
    const QString corrected = QStringLiteral("The Quelmarkers met at the library to discuss the plan.");
    const QList<SpellIssue> issues{
        reviewIssue("Teh", "The", SpellIssue::Kind::spelling, "“Teh” is not in the English dictionary."),
        reviewIssue("Quelmarkers", "Markers", SpellIssue::Kind::spelling,
                    "“Quelmarkers” is not in the English dictionary."),
        reviewIssue("libary", "library", SpellIssue::Kind::spelling, "“libary” is not in the English dictionary."),
        reviewIssue("discus", "discuss", SpellIssue::Kind::spelling, "“discus” is not in the English dictionary."),
    };
    ResultHistoryStepModel enteredStep{entered, QStringLiteral("Orjinal"), std::nullopt, std::nullopt};
    ResultHistoryStepModel checked{corrected, QStringLiteral("Spell Check"),
                                   QString::fromLatin1(MainViewModel::offlineSubProcess), issues};
    ResultHistoryModel entry = ResultHistoryModel::created(entered, corrected, {enteredStep, checked});
    scene.core->history.add(entry);
    scene.parts->mainViewModel.setSelectedResult(entry);
    scene.parts->mainViewModel.setShowResult(true);
}

void presentSteps(Scene &scene)
{
    checkedSample(
        scene, sampleText, sampleCorrected, {},
        {
            ResultHistoryStepModel{
                QStringLiteral(
                    "They are heading to the park tomorrow and are delighted; we ought to have told them sooner."),
                QStringLiteral("Rewrite"), QString(), std::nullopt},
            ResultHistoryStepModel{
                QStringLiteral("Yarın parka gidiyorlar ve bundan çok mutlular. Onlara daha önce söylemeliydik."),
                QStringLiteral("Translate"), QStringLiteral("Turkish"), std::nullopt},
        });
}

// The result screen's own objects, once the window has loaded.
// Searched through the visual tree: delegates of a repeater are not QObject children of the window.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem *resultScreenItem(QQuickWindow &window, const char *name)
{
    return findItem(window.contentItem(), QString::fromUtf8(name));
}

void clickTool(QQuickWindow &window, const char *label)
{
    settle(400); // the cover has slid in
    if (QQuickItem *tile = resultScreenItem(window, (QByteArray("tool_") + label).constData()))
        QMetaObject::invokeMethod(tile, "clicked");
}

// Runs a QML function of the named item (one without arguments).
void invoke(QQuickWindow &window, const char *itemName, const char *function)
{
    if (QQuickItem *item = window.findChild<QQuickItem *>(QLatin1String(itemName)))
        QMetaObject::invokeMethod(item, function);
}

// The named control takes the focus as Tab gives it, so that its focus ring shows.
void tabTo(QQuickWindow &window, const char *itemName)
{
    if (QQuickItem *item = window.findChild<QQuickItem *>(QLatin1String(itemName)))
        item->forceActiveFocus(Qt::TabFocusReason);
}

void pasteTooMuch(Scene &, QQuickWindow &window)
{
    invoke(window, "mainTextField", "pasteAtEnd");
}

// The feedback composer after Send found no mail program (the renderer opens nothing): the
// typed text stays, with the reason and the Copy button.
void mailWithoutMailProgram(Scene &, QQuickWindow &window)
{
    if (QObject *viewModel = settingsViewModel(window, "viewModel"))
        viewModel->setProperty("showEmail", true);
    settle(400); // the sheet has slid in
    if (QQuickItem *body = findItem(window.contentItem(), QStringLiteral("mailBody")))
        body->setProperty("text",
                          QStringLiteral("I use the app every day for my letters. Could it also keep a list "
                                         "of words I never want corrected?"));
    if (QQuickItem *send = findItem(window.contentItem(), QStringLiteral("mailSendButton")))
        QMetaObject::invokeMethod(send, "clicked");
}

// The result screen's "Before" pane takes the focus as Tab gives it, so that its focus ring shows.
void focusBeforePane(Scene &, QQuickWindow &window)
{
    settle(400); // the cover has slid in
    if (QQuickItem *pane = resultScreenItem(window, "resultBeforeField"))
        QMetaObject::invokeMethod(pane, "focusEditor", Q_ARG(QVariant, int(Qt::TabFocusReason)));
}

// The About page from its settings row, slid in.
void openAbout(Scene &, QQuickWindow &window)
{
    if (QObject *viewModel = settingsViewModel(window, "viewModel"))
        QMetaObject::invokeMethod(viewModel, "itemTapped", Q_ARG(int, 5));
    settle(400);
}

// The About page with its last credit focused as Tab leaves it, which scrolls the credits to it.
void focusLastCredit(Scene &scene, QQuickWindow &window)
{
    openAbout(scene, window);
    QQuickItem *last = nullptr;
    for (int i = 0; QQuickItem *credit = findItem(window.contentItem(), QStringLiteral("credit%1").arg(i)); ++i)
        last = credit;
    if (last)
        last->forceActiveFocus(Qt::TabFocusReason);
}

// The licence's full text on its sheet over the About page.
void openLicense(Scene &scene, QQuickWindow &window)
{
    openAbout(scene, window);
    if (QQuickItem *button = findItem(window.contentItem(), QStringLiteral("licenseButton")))
        QMetaObject::invokeMethod(button, "clicked");
}

void blankWithHint(Scene &s)
{
    s.parts->mainViewModel.setText(QStringLiteral("   \n\n   "));
}

QList<WindowState> windowStates()
{
    return {
        {QStringLiteral("first-start"), false},
        {QStringLiteral("wide-window"), true, {1100, 760}, false, fillHistory},
        {QStringLiteral("wide-checking"),
         true,
         {1100, 760},
         false,
         [](Scene &s) {
             fillHistory(s);
             s.parts->mainViewModel.setText(sampleText);
             s.parts->mainViewModel.check();
         }},
        {QStringLiteral("main-empty")},
        {QStringLiteral("main-text"),
         true,
         {430, 900},
         false,
         [](Scene &s) { s.parts->mainViewModel.setText(sampleText); }},
        {QStringLiteral("main-focused"),
         true,
         {430, 900},
         false,
         [](Scene &s) { s.parts->mainViewModel.setText(sampleText); },
         [](Scene &, QQuickWindow &window) {
             if (auto *editor = window.findChild<QQuickItem *>(QStringLiteral("spellCheckerEditor")))
                 editor->forceActiveFocus();
         }},
        {QStringLiteral("main-limit"),
         true,
         {430, 900},
         false,
         [](Scene &s) { s.parts->mainViewModel.setText(QString(1000, u'a').replace(40, 1, u'\n')); }},
        {QStringLiteral("main-checking"),
         true,
         {430, 900},
         false,
         [](Scene &s) {
             fillHistory(s);
             s.parts->mainViewModel.setText(sampleText);
             s.parts->mainViewModel.check();
         }},
        {QStringLiteral("main-history"), true, {430, 900}, false, fillHistory},
        {QStringLiteral("main-history-tr"), true, {430, 900}, true, fillHistory},
        {QStringLiteral("main-result"),
         true,
         {430, 900},
         false,
         [](Scene &s) {
             fillHistory(s);
             s.parts->mainViewModel.openHistoryEntry(1);
         }},
        {QStringLiteral("main-failure"),
         true,
         {430, 900},
         false,
         [](Scene &s) {
             fillHistory(s);
             s.assistant.textOutcome = std::unexpected(ServiceFailure(OpenAIError::unauthorized()));
             s.parts->mainViewModel.setText(sampleText);
             s.parts->mainViewModel.check();
         }},
        {QStringLiteral("main-failure-tr"),
         true,
         {430, 900},
         true,
         [](Scene &s) {
             s.assistant.textOutcome = std::unexpected(ServiceFailure(OpenAIError::rateLimited(20)));
             s.parts->mainViewModel.setText(sampleText);
             s.parts->mainViewModel.check();
         }},
        {QStringLiteral("result-review"), true, {430, 900}, false, presentReview},
        {QStringLiteral("result-review-tr"), true, {430, 900}, true, presentReview},
        {QStringLiteral("result-offline"), true, {430, 900}, false, presentOfflineReview},
        {QStringLiteral("result-review-wide"), true, {1100, 760}, false, presentReview},
        {QStringLiteral("result-review-small"), true, {320, 520}, false, presentReview},
        {QStringLiteral("result-review-long"),
         true,
         {430, 900},
         false,
         [](Scene &s) {
             const QString longText = QStringLiteral("The report covers the first quarter. ").repeated(40)
                 + QStringLiteral("Its findings are clear: <b>sales</b> & costs grew, and the the team agreed.");
             checkedSample(s, longText, longText,
                           {reviewIssue("the the", "the", SpellIssue::Kind::clarity, "A word is repeated.")});
         }},
        {QStringLiteral("result-steps"), true, {430, 900}, false, presentSteps},
        {QStringLiteral("result-steps-tr"), true, {430, 900}, true, presentSteps},
        {QStringLiteral("result-steps-wide"), true, {1100, 760}, false, presentSteps},
        {QStringLiteral("result-first-step"),
         true,
         {430, 900},
         false,
         presentSteps,
         [](Scene &, QQuickWindow &window) {
             settle(400);
             for (int i = 0; i < 3; ++i)
                 if (QQuickItem *arrow = resultScreenItem(window, "previousStep"))
                     QMetaObject::invokeMethod(arrow, "clicked");
         }},
        {QStringLiteral("result-before"),
         true,
         {430, 900},
         false,
         presentSteps,
         [](Scene &, QQuickWindow &window) {
             settle(400);
             if (QQuickItem *segment = resultScreenItem(window, "segment0"))
                 QMetaObject::invokeMethod(segment, "clicked");
         }},
        {QStringLiteral("result-picker"),
         true,
         {430, 900},
         false,
         presentSteps,
         [](Scene &, QQuickWindow &window) { clickTool(window, "Translate"); }},
        {QStringLiteral("result-picker-tr"),
         true,
         {430, 900},
         true,
         presentSteps,
         [](Scene &, QQuickWindow &window) { clickTool(window, "Change Tone"); }},
        {QStringLiteral("result-share"),
         true,
         {430, 900},
         false,
         presentSteps,
         [](Scene &, QQuickWindow &window) { clickTool(window, "Share"); }},
        {QStringLiteral("result-copied"),
         true,
         {430, 900},
         false,
         presentSteps,
         [](Scene &, QQuickWindow &window) { clickTool(window, "Copy"); }},
        {QStringLiteral("result-expand-refused"),
         true,
         {430, 900},
         true,
         [](Scene &s) { checkedSample(s, sampleText, QStringLiteral("Çok uzun bir metin. ").repeated(60), {}); },
         [](Scene &, QQuickWindow &window) { clickTool(window, "Expand"); }},
        {QStringLiteral("result-speaking"),
         true,
         {430, 900},
         false,
         presentSteps,
         [](Scene &, QQuickWindow &window) { clickTool(window, "Text-to-Speech"); }},
        {QStringLiteral("result-running"),
         true,
         {430, 900},
         false,
         presentSteps,
         [](Scene &, QQuickWindow &window) { clickTool(window, "Summarize"); }},
        {QStringLiteral("result-analysis"),
         true,
         {430, 900},
         false,
         [](Scene &s) {
             s.assistant.textOutcome
                 = QStringLiteral("Grade level: 7\nReading ease: 68 (plain English)\n"
                                  "Sentences are short and words are common; the text reads easily.");
             presentSteps(s);
         },
         [](Scene &, QQuickWindow &window) { clickTool(window, "Readability Analysis"); }},
        {QStringLiteral("result-failure"),
         true,
         {430, 900},
         false,
         [](Scene &s) {
             s.assistant.textOutcome = std::unexpected(ServiceFailure(OpenAIError::unauthorized()));
             presentSteps(s);
         },
         [](Scene &, QQuickWindow &window) { clickTool(window, "Rewrite"); }},
        {QStringLiteral("result-failure-tr"),
         true,
         {430, 900},
         true,
         [](Scene &s) {
             s.assistant.textOutcome = std::unexpected(
                 ServiceFailure(TransportError{QNetworkReply::HostNotFoundError, QStringLiteral("Host not found")}));
             presentSteps(s);
         },
         [](Scene &, QQuickWindow &window) { clickTool(window, "Rewrite"); }},
        {QStringLiteral("main-settings"),
         true,
         {430, 900},
         false,
         [](Scene &s) { s.parts->mainViewModel.setShowSettings(true); }},
        {QStringLiteral("settings-configured"), true, {430, 900}, false, openSettings},
        {QStringLiteral("settings-configured-tr"), true, {430, 900}, true, openSettings},
        {QStringLiteral("settings-wide"), true, {1100, 760}, false, openSettings},
        {QStringLiteral("settings-scrolled"),
         true,
         {430, 900},
         false,
         openSettings,
         [](Scene &, QQuickWindow &window) {
             if (auto *scroller = window.findChild<QQuickItem *>(QStringLiteral("settingsScroller")))
                 scroller->setProperty("contentY", 10000);
         }},
        {QStringLiteral("settings-key-refused"),
         true,
         {430, 900},
         false,
         openSettings,
         [](Scene &, QQuickWindow &window) {
             if (QObject *service = settingsViewModel(window, "serviceViewModel"))
                 QMetaObject::invokeMethod(service, "saveKey", Q_ARG(QString, QStringLiteral("sk-proj abc\ndef")));
         }},
        {QStringLiteral("settings-key-refused-tr"),
         true,
         {430, 900},
         true,
         openSettings,
         [](Scene &, QQuickWindow &window) {
             if (QObject *service = settingsViewModel(window, "serviceViewModel"))
                 QMetaObject::invokeMethod(service, "saveKey", Q_ARG(QString, QStringLiteral("sk-proj abc\ndef")));
         }},
        {QStringLiteral("settings-share"),
         true,
         {430, 900},
         false,
         openSettings,
         [](Scene &, QQuickWindow &window) {
             if (QObject *viewModel = settingsViewModel(window, "viewModel"))
                 viewModel->setProperty("showShare", true);
         }},
        {QStringLiteral("settings-mail"),
         true,
         {430, 900},
         false,
         openSettings,
         [](Scene &, QQuickWindow &window) {
             if (QObject *viewModel = settingsViewModel(window, "viewModel"))
                 viewModel->setProperty("showEmail", true);
         }},
        {QStringLiteral("settings-mail-tr"),
         true,
         {430, 900},
         true,
         openSettings,
         [](Scene &, QQuickWindow &window) {
             if (QObject *viewModel = settingsViewModel(window, "viewModel"))
                 viewModel->setProperty("showEmail", true);
         }},
        {QStringLiteral("settings-mail-failed"), true, {430, 900}, false, openSettings, mailWithoutMailProgram},
        {QStringLiteral("settings-mail-failed-tr"), true, {320, 600}, true, openSettings, mailWithoutMailProgram},
        {QStringLiteral("about"), true, {430, 900}, false, openSettings, openAbout},
        {QStringLiteral("about-tr"), true, {430, 900}, true, openSettings, openAbout},
        {QStringLiteral("about-credits"), true, {430, 900}, false, openSettings, focusLastCredit},
        {QStringLiteral("about-credits-narrow-tr"), true, {320, 600}, true, openSettings, focusLastCredit},
        {QStringLiteral("about-wide"), true, {1100, 760}, false, openSettings, openAbout},
        {QStringLiteral("about-license"), true, {430, 900}, false, openSettings, openLicense},
        {QStringLiteral("about-license-tr"), true, {430, 900}, true, openSettings, openLicense},
        {QStringLiteral("main-see-all"), true, {430, 900}, false, fillAgedHistory, openHistorySheet},
        {QStringLiteral("history-tr"), true, {430, 900}, true, fillAgedHistory, openHistorySheet},
        {QStringLiteral("history-wide"), true, {1100, 760}, false, fillAgedHistory, openHistorySheet},
        {QStringLiteral("history-narrow-tr"), true, {320, 600}, true, fillAgedHistory, openHistorySheet},
        {QStringLiteral("history-empty"), true, {430, 900}, false, {}, openHistorySheet},
        {QStringLiteral("main-focus-settings"),
         true,
         {430, 900},
         false,
         fillHistory,
         [](Scene &, QQuickWindow &window) { tabTo(window, "settingsButton"); }},
        {QStringLiteral("main-focus-check"),
         true,
         {430, 900},
         false,
         [](Scene &s) { s.parts->mainViewModel.setText(sampleText); },
         [](Scene &, QQuickWindow &window) { tabTo(window, "checkButton"); }},
        {QStringLiteral("main-focus-see-all"),
         true,
         {430, 900},
         false,
         fillHistory,
         [](Scene &, QQuickWindow &window) { tabTo(window, "seeAllButton"); }},
        {QStringLiteral("main-shortened"), true, {430, 900}, false, fillHistory, pasteTooMuch},
        {QStringLiteral("main-shortened-tr"), true, {430, 900}, true, fillHistory, pasteTooMuch},
        {QStringLiteral("main-shortened-narrow"), true, {320, 520}, false, {}, pasteTooMuch},
        {QStringLiteral("main-blank-hint"),
         true,
         {430, 900},
         false,
         blankWithHint,
         [](Scene &, QQuickWindow &window) { invoke(window, "mainView", "showCheckHint"); }},
        {QStringLiteral("main-blank-hint-tr"),
         true,
         {430, 900},
         true,
         blankWithHint,
         [](Scene &, QQuickWindow &window) { invoke(window, "mainView", "showCheckHint"); }},
        {QStringLiteral("wide-shortened"), true, {1100, 760}, false, fillHistory, pasteTooMuch},
        // A desktop window: the main column centred, the result screen's texts side by side.
        {QStringLiteral("wide-first-start"), false, {1200, 800}},
        {QStringLiteral("wide-main"), true, {1200, 800}, false, fillHistory},
        {QStringLiteral("wide-result-analysis"),
         true,
         {1200, 800},
         true,
         [](Scene &s) {
             s.assistant.textOutcome = QStringLiteral("Okunabilirlik düzeyi: 7\nCümleler kısa, sözcükler yaygın.");
             presentSteps(s);
         },
         [](Scene &, QQuickWindow &window) { clickTool(window, "Readability Analysis"); }},
        {QStringLiteral("wide-main-tr"), true, {1200, 800}, true, fillHistory},
        {QStringLiteral("wide-result-review"), true, {1200, 800}, false, presentReview},
        {QStringLiteral("wide-result-review-tr"), true, {1200, 800}, true, presentReview},
        {QStringLiteral("wide-result-offline"), true, {1200, 800}, false, presentOfflineReview},
        {QStringLiteral("wide-result-steps"), true, {1200, 800}, false, presentSteps},
        {QStringLiteral("wide-result-steps-tr"), true, {1200, 800}, true, presentSteps},
        {QStringLiteral("wide-result-focus-before"), true, {1200, 800}, false, presentSteps, focusBeforePane},
        {QStringLiteral("wide-result-picker"),
         true,
         {1200, 800},
         false,
         presentSteps,
         [](Scene &, QQuickWindow &window) { clickTool(window, "Translate"); }},
        // Between a phone and a desktop: one column, the tools in two rows.
        {QStringLiteral("medium-result-steps"), true, {800, 800}, false, presentSteps},
        {QStringLiteral("medium-result-steps-tr"), true, {800, 800}, true, presentSteps},
        {QStringLiteral("wide-history-tr"), true, {1200, 800}, true, fillAgedHistory, openHistorySheet},
        {QStringLiteral("wide-settings-tr"), true, {1200, 800}, true, openSettings},
        {QStringLiteral("history-search"), true, {430, 900}, false, fillAgedHistory, searchHistory},
        {QStringLiteral("history-search-wide-tr"), true, {1100, 760}, true, fillAgedHistory, searchHistory},
        {QStringLiteral("shortcuts"), true, {430, 900}, false, fillHistory, showShortcuts},
        {QStringLiteral("shortcuts-tr"), true, {430, 900}, true, fillHistory, showShortcuts},
    };
}

QStringList renderWindow(const WindowState &state, bool dark, const QString &outputFolder)
{
    std::unique_ptr<QTranslator> turkish;
    if (state.turkish) {
        turkish = std::make_unique<QTranslator>();
        if (turkish->load(QStringLiteral(":/i18n/quelmark_tr.qm")))
            QCoreApplication::installTranslator(turkish.get());
    }
    Scene scene(state.onboardingDone);
    if (state.beforeLoad)
        state.beforeLoad(scene);
    std::unique_ptr<QQuickWindow> window(scene.create(QStringLiteral("qrc:/Quelmark/App/Main.qml"), {}));
    if (!window)
        return scene.errors;
    if (QObject *colors = scene.engine->singletonInstance<QObject *>(qmlTypeId("TamoKit", 1, 0, "NamedColors")))
        colors->setProperty("dark", dark);
    window->resize(state.size);
    if (state.afterLoad)
        state.afterLoad(scene, *window);
    settle(outputFolder.isEmpty() ? 50 : 900);
    scene.errors
        += save(window.get(), outputFolder, state.name + (dark ? QStringLiteral("-dark") : QStringLiteral("-light")));
    return scene.errors;
}

} // namespace

QStringList ScreenRenderer::renderGalleryState(const QString &state, bool dark, const QString &outputFolder)
{
    // The kit as a host configures it, before its settings view sets the host's identifier; the
    // renderer opens nothing.
    TamoKitConfiguration &kit = TamoKitConfiguration::shared();
    kit.setHostIdentifier(QString());
    kit.storeAppPageURL = QStringLiteral("https://store.example.org/app/");
    kit.developerPageURL = QStringLiteral("https://store.example.org/developer/makers");
    kit.supportMailAddress = QStringLiteral("support@makers.example.org");
    kit.openURL = [](const QUrl &) { return false; };
    Scene scene(true);
    std::unique_ptr<QQuickWindow> window(
        scene.create(QStringLiteral("qrc:/Quelmark/App/ScreenGallery.qml"),
                     {{QStringLiteral("screenState"), state}, {QStringLiteral("dark"), dark}}));
    if (!window)
        return scene.errors;
    settle(outputFolder.isEmpty() ? 50 : 900);
    scene.errors
        += save(window.get(), outputFolder, state + (dark ? QStringLiteral("-dark") : QStringLiteral("-light")));
    return scene.errors;
}

QStringList ScreenRenderer::galleryStateNames()
{
    Scene scene(true);
    std::unique_ptr<QQuickWindow> window(scene.create(QStringLiteral("qrc:/Quelmark/App/ScreenGallery.qml"), {}));
    if (!window)
        return {};
    return window->property("stateNames").toStringList();
}

QStringList ScreenRenderer::renderAll(const QString &outputFolder, const QRegularExpression &states)
{
    QStringList errors;
    if (!outputFolder.isEmpty())
        QDir().mkpath(outputFolder);
    for (const WindowState &state : windowStates()) {
        if (!states.match(state.name).hasMatch())
            continue;
        for (const bool dark : {false, true})
            errors += renderWindow(state, dark, outputFolder);
    }
    const QStringList galleryStates = galleryStateNames();
    if (galleryStates.isEmpty())
        errors.append(QStringLiteral("ScreenGallery lists no states"));
    for (const QString &state : galleryStates) {
        if (!states.match(state).hasMatch())
            continue;
        for (const bool dark : {false, true})
            errors += renderGalleryState(state, dark, outputFolder);
    }
    errors.removeDuplicates();
    return errors;
}
