#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class MainViewModel;
class PreferencesStore;

// Keeps the text being written on the main screen across restarts, in one preference: restores it
// when made, and writes it back a moment after it stops changing and when destroyed, so that the
// text typed just before the window closed is kept too.
class TextDraftKeeper : public QObject {
    Q_OBJECT
public:
    static inline const QString draftKey = QStringLiteral("draftText");
    // Typing bursts are written once, this long after the last change.
    static constexpr int writeDelayMs = 500;

    TextDraftKeeper(MainViewModel &viewModel, PreferencesStore &preferences, QObject *parent = nullptr);
    ~TextDraftKeeper() override;

    // Writes a change that is still waiting for its moment.
    void flush();

private:
    void write();

    MainViewModel &m_viewModel;
    PreferencesStore &m_preferences;
    QTimer m_pendingWrite;
    QString m_written;
};
