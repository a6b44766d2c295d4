#pragma once

#include "checking/ArrivingText.h"
#include "checking/FailureNotice.h"
#include "history/ResultHistoryModel.h"
#include "platform/Presentation.h"
#include "platform/RunningRequest.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <QtQml/qqmlregistration.h>

class OfflineCheckSettings;
class OfflineSpellChecker;
class OpenAIServiceProtocol;
class PreferencesStore;
class ResultHistoryManager;

// State and the one action of the main screen: the text being edited and its check.
class MainViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application builds the main screen's view model.")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int textCount READ textCount NOTIFY textCountChanged)
    Q_PROPERTY(int textLimit READ textLimitValue CONSTANT)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
    // False while the text is blank (nothing to check) or a check is already running.
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY canCheckChanged)
    Q_PROPERTY(bool showResult READ showResult WRITE setShowResult NOTIFY showResultChanged)
    Q_PROPERTY(bool showSettings READ showSettings WRITE setShowSettings NOTIFY showSettingsChanged)
    Q_PROPERTY(bool showResultByHistory READ showResultByHistory WRITE setShowResultByHistory NOTIFY
                   showResultByHistoryChanged)
    // The screens this one presents, as the views bind to them (the flags above read them).
    Q_PROPERTY(Presentation *settingsPresentation READ settingsPresentation CONSTANT)
    Q_PROPERTY(Presentation *resultPresentation READ resultPresentation CONSTANT)
    Q_PROPERTY(bool hasSelectedResult READ hasSelectedResult NOTIFY selectedResultChanged)
    Q_PROPERTY(QString selectedResultId READ selectedResultId NOTIFY selectedResultChanged)
    Q_PROPERTY(FailureNotice *failure READ failure CONSTANT)
    // The corrected text while the service is still writing it.
    Q_PROPERTY(ArrivingText *arrivingText READ arrivingText CONSTANT)
    // Shown once per run when a check went offline for want of a key; empty otherwise.
    Q_PROPERTY(QString offlineNotice READ offlineNotice NOTIFY offlineNoticeChanged)

public:
    using Clock = std::function<QDateTime()>;

    static constexpr auto queryCountKey = "queryCount";
    // The most user-perceived characters a text to check may hold.
    static constexpr int textLimit = 1000;
    // The check step of an entry checked on this computer carries this sub-process; a step's title
    // shows it translated, as the other stored operation names.
    static constexpr auto offlineSubProcess = QT_TRANSLATE_NOOP("Localizable", "Offline");

    MainViewModel(OpenAIServiceProtocol &service, ResultHistoryManager &history, PreferencesStore &preferences,
                  Clock clock = {}, QObject *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    int textCount() const { return m_textCount; }
    int textLimitValue() const { return textLimit; }
    // A text of nothing but white space and line breaks is nothing to check.
    static bool isBlank(QStringView text);
    bool canCheck() const { return !isRunning() && !isBlank(m_text); }

    bool isRunning() const { return m_check.isRunning(); }
    // The result screen is up on the entry a check just made.
    bool showResult() const { return m_resultOpener == ResultOpener::check; }
    void setShowResult(bool value) { setResultShown(ResultOpener::check, value); }
    bool showSettings() const { return m_settings.isPresented(); }
    void setShowSettings(bool value) { m_settings.setPresented(value); }
    // The result screen is up on a recent entry the user opened.
    bool showResultByHistory() const { return m_resultOpener == ResultOpener::recentRow; }
    void setShowResultByHistory(bool value) { setResultShown(ResultOpener::recentRow, value); }

    Presentation *settingsPresentation() { return &m_settings; }
    // The result screen of an entry, its id the payload: the one result screen over the main screen,
    // whoever opens it (a check, a recent row, the history screen).
    Presentation *resultPresentation() { return &m_result; }

    const std::optional<ResultHistoryModel> &selectedResult() const { return m_selectedResult; }
    void setSelectedResult(std::optional<ResultHistoryModel> entry);
    bool hasSelectedResult() const { return m_selectedResult.has_value(); }
    QString selectedResultId() const;

    // Starts a check of the current text and returns at once: true when a check started. A blank
    // text, or a check already running, sends nothing.
    Q_INVOKABLE bool check();
    // Stops the running check through the service: the text stays and nothing is recorded.
    Q_INVOKABLE void cancel();

    // The last check's failure, until it is dismissed or a new check starts.
    FailureNotice *failure() { return &m_failure; }
    ArrivingText *arrivingText() { return &m_arriving; }

    // Lets checks run offline when the settings say so; without this every check asks the model.
    void setOfflineChecking(OfflineSpellChecker *checker, OfflineCheckSettings *settings);
    // Every check of this view model stays offline, whatever the settings say.
    void setForceOffline(bool offline) { m_forceOffline = offline; }
    // The language offline checks use; empty: the text's own.
    void setOfflineLanguage(const QString &languageTag) { m_offlineLanguage = languageTag; }

    QString offlineNotice() const { return m_offlineNotice; }
    Q_INVOKABLE void dismissOfflineNotice();

    // A recent entry was tapped: it becomes the selected result and the result screen opens on it.
    Q_INVOKABLE void openHistoryEntry(int position);

signals:
    void textChanged();
    void textCountChanged();
    void isRunningChanged();
    void canCheckChanged();
    void showResultChanged();
    void showSettingsChanged();
    void showResultByHistoryChanged();
    void selectedResultChanged();
    void offlineNoticeChanged();
    // Emitted once when a check ends: with the new entry recorded, or without one.
    void checkFinished(bool recorded);

private:
    // Who brought the result screen up; none once it is down or another opener took it over.
    enum class ResultOpener { none, check, recentRow };
    void setResultShown(ResultOpener opener, bool shown);
    void setResultOpener(ResultOpener opener);

    // Runs `change` and announces `canCheck` when the change turned it.
    template <typename Change> void updatingCanCheck(Change change);
    void checkWithModel(const QString &sent, const RunningRequest::Token &check);
    void checkOffline(const QString &sent, bool becauseNoKey, const RunningRequest::Token &check);
    void record(const QString &sentText, const QString &corrected, std::optional<QList<SpellIssue>> issues,
                std::optional<QString> subProcess = std::nullopt);

    OpenAIServiceProtocol &m_service;
    ResultHistoryManager &m_history;
    PreferencesStore &m_preferences;
    Clock m_clock;

    QString m_text;
    int m_textCount = 0;
    Presentation m_settings;
    Presentation m_result;
    ResultOpener m_resultOpener = ResultOpener::none;
    bool m_presentingResult = false;
    std::optional<ResultHistoryModel> m_selectedResult;
    FailureNotice m_failure;
    ArrivingText m_arriving;

    OfflineSpellChecker *m_offlineChecker = nullptr;
    OfflineCheckSettings *m_offlineSettings = nullptr;
    bool m_forceOffline = false;
    QString m_offlineLanguage;
    bool m_offlineNoticeGiven = false;
    QString m_offlineNotice;
    // Last, so that it is the first to go: an answer arriving while the rest is destroyed is dropped.
    RunningRequest m_check;
};
