#pragma once

#include "checking/MainViewModel.h"
#include "checking/ResultViewModel.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QTimer>

#include <chrono>
#include <functional>
#include <QtQml/qqmlregistration.h>

class DesktopNotifier;
class PasteBack;

// What happens when the desktop asks for a check of the text selected in another application
// (or on the clipboard): the text is read, checked as the main screen checks (and recorded in
// the history the same way), reviewed in the compact window, and put back where it was selected.
// The window shows while isShown; its review works on the entry `entryId` once the check made it.
class SelectionCheck : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application builds the selection's check.")
    Q_PROPERTY(bool isShown READ isShown NOTIFY isShownChanged)
    // The check of the selected text, as the main screen's: its progress, failure and offline notice.
    Q_PROPERTY(MainViewModel *check READ check CONSTANT)
    // The entry the last check recorded; empty until it has.
    Q_PROPERTY(QString entryId READ entryId NOTIFY entryIdChanged)
    // That entry as the result screen shows it: its review, then its text as reviewed. Made anew
    // for each check; null until the check recorded its entry.
    Q_PROPERTY(ResultViewModel *result READ result NOTIFY entryIdChanged)
    // A message for the window: nothing was selected (where no notification server took it),
    // the text was only copied, or it was shortened to the limit.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    // Replace pastes into the window the text came from; otherwise it only copies.
    Q_PROPERTY(bool pastesIntoWindow READ pastesIntoWindow NOTIFY pastesIntoWindowChanged)

public:
    // How long the window says there is nothing to check (where no notification server does)
    // before it goes by itself, as a notification would.
    static constexpr std::chrono::seconds nothingToCheckTime{6};

    enum class Source { selection, clipboard };
    // The text of the primary selection or of the clipboard; empty when it holds none.
    using TextReader = std::function<QString(Source)>;

    struct Desktop {
        TextReader read;
        DesktopNotifier &notifier;
        PasteBack &pasteBack;
    };

    SelectionCheck(OpenAIServiceProtocol &service, ResultHistoryManager &history, PreferencesStore &preferences,
                   Desktop desktop, QObject *parent = nullptr);

    // The primary selection's text, or else the clipboard's.
    void checkSelection() { request(Source::selection); }
    // The clipboard's text only.
    void checkClipboard() { request(Source::clipboard); }

    bool isShown() const { return m_shown; }
    MainViewModel *check() { return &m_check; }
    QString entryId() const { return m_entryId; }
    ResultViewModel *result() const { return m_result; }
    // Teaches the offline check a word from the review, as the result screen does.
    void setDictionaryAdder(ResultViewModel::DictionaryAdder adder) { m_addToDictionary = std::move(adder); }
    QString notice() const { return m_notice; }
    bool pastesIntoWindow() const;

    // Checks the same text again (after a failure).
    Q_INVOKABLE void retry();
    // Stops a running check and closes the window.
    Q_INVOKABLE void close();
    // Closes the window and puts the text in place of the selection; where that is impossible,
    // copies it and says so.
    Q_INVOKABLE void replace(const QString &text);
    // Puts the text on the clipboard and closes the window.
    Q_INVOKABLE void copy(const QString &text);
    // Opens the entry in the main window, with its tools, and closes this one.
    Q_INVOKABLE void openInQuelmark();
    // The way to the settings, from a failure that concerns them.
    Q_INVOKABLE void openSettings();

signals:
    void isShownChanged();
    void entryIdChanged();
    void noticeChanged();
    void pastesIntoWindowChanged();
    // A request brought the window up (again): it comes to the front, near the pointer.
    void presented();
    void openEntryRequested(const QString &entryId);
    void settingsRequested();

private:
    void request(Source source);
    void setShown(bool shown);
    void setEntryId(const QString &id);
    void setNotice(const QString &notice);

    Desktop m_desktop;
    OpenAIServiceProtocol &m_service;
    ResultHistoryManager &m_history;
    ResultViewModel::DictionaryAdder m_addToDictionary;
    MainViewModel m_check;
    QPointer<ResultViewModel> m_result;
    bool m_shown = false;
    QString m_entryId;
    QString m_notice;
    QTimer m_nothingToCheck;
};
