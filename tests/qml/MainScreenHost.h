#pragma once
// Drives and inspects the main and result screens for the QML tests, over the app's parts as the
// window builds them (AppComposition) on a stand-in platform: a real OpenAIService that talks to
// a stand-in server on 127.0.0.1, a real history in a temporary SQLite file, the real (offscreen)
// clipboard, a speech output driven by hand and a recording analytics sink.

#include "AppComposition.h"
#include "StandInPlatform.h"

#include <QObject>
#include <QQuickItem>

class MainScreenHost : public QObject {
    Q_OBJECT
public:
    MainScreenHost(AppComposition &parts, StandInPlatform &platform);

    // Back to a fresh start: empty text and history, no flags, nothing selected, no queued answers.
    Q_INVOKABLE void reset();
    // Adds entries at the front of the history, the last given ending up first.
    Q_INVOKABLE void addEntries(const QStringList &correctedTexts);
    Q_INVOKABLE QString entryId(int position) const;
    Q_INVOKABLE int historyCount() const { return int(m_parts.core.history.dataset().size()); }
    // The corrected texts as the history file holds them, newest first.
    Q_INVOKABLE QStringList storedCorrectedTexts();
    Q_INVOKABLE QString selectedCorrected() const;
    // The next check's answer, sent after `delayMs`.
    Q_INVOKABLE void answerNextCheck(const QString &corrected, int delayMs);
    Q_INVOKABLE int requestCount() const { return int(m_platform.server.requests().size()); }
    // The clipboard; `repeat` copies of `text` (a several-megabyte clipboard is built here, not in JS).
    Q_INVOKABLE void setClipboard(const QString &text, int repeat = 1);
    Q_INVOKABLE void clearClipboard();
    // What a screen reader finds in the item's window: the name of every node of the
    // accessibility tree (Qt's own interfaces, as the desktop bridge reads them), depth first.
    Q_INVOKABLE QStringList accessibleNames(QQuickItem *anyItem) const;
    Q_INVOKABLE QString clipboardText() const;

    // A checked entry at the front of the history: its two steps, the second with these issues
    // (a JSON array of {original, replacement, occurrence, type, explanation}); returns its id.
    Q_INVOKABLE QString addCheckedEntry(const QString &orjinal, const QString &corrected, const QString &issuesJson);
    // The entry as the history file holds it: its steps' texts, in order.
    Q_INVOKABLE QStringList storedStepTexts(const QString &id) const;
    // Answers of the stand-in server for the next requests.
    Q_INVOKABLE void answerText(const QString &text, int delayMs = 0);
    Q_INVOKABLE void answerStatus(int status, const QString &retryAfter = {});
    Q_INVOKABLE void answerNever();
    // Who was asked what: the "tool" of every analytics event, the texts read aloud.
    Q_INVOKABLE QStringList loggedTools() const;
    Q_INVOKABLE QStringList spokenTexts() const;
    Q_INVOKABLE int speechStops() const { return m_platform.synthesizer->stopCount; }
    Q_INVOKABLE void finishSpeaking() { m_platform.synthesizer->finishCurrent(); }

private:
    AppComposition &m_parts;
    StandInPlatform &m_platform;
};
