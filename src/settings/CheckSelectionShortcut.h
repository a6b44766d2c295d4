#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PreferencesStore;

// The key combination that checks the text selected in any application, as the user set it in
// settings (saved in the preferences), and what became of it on this desktop: held for the whole
// display, taken by another program, held by the desktop itself, or left to the desktop's keyboard
// settings to bind to the command. The desktop integration holds the combination and reports back.
class CheckSelectionShortcut : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app holds the one shortcut.")
    // Qt's portable form ("Meta+Shift+K"); empty when the user cleared it.
    Q_PROPERTY(QString sequence READ sequence NOTIFY sequenceChanged)
    Q_PROPERTY(bool isDefault READ isDefault NOTIFY sequenceChanged)
    // While the settings record a new combination the old one is let go, so that pressing it
    // reaches the recorder instead of starting a check.
    Q_PROPERTY(bool recording READ recording WRITE setRecording NOTIFY recordingChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    // What the settings say about the state, in plain words with a way on.
    Q_PROPERTY(QString stateText READ stateText NOTIFY stateChanged)
    Q_PROPERTY(QString command READ command CONSTANT)
public:
    enum State {
        // Not applied yet.
        Pending,
        // Held for the whole display while the app runs.
        Held,
        // Another program already holds the combination.
        Taken,
        // The keyboard has no key for it.
        NoSuchKey,
        // The desktop holds it for us (its global-shortcut service); `desktopTrigger` is its key.
        HeldByDesktop,
        // The desktop lets no app hold a key: the user binds the command in its keyboard settings.
        BoundInDesktopSettings,
        // The user cleared it.
        Off,
    };
    Q_ENUM(State)

    static inline const QString preferenceKey = QStringLiteral("checkSelectionShortcut");
    // Super+Shift+K: GNOME, KDE Plasma, Xfce and Cinnamon bind nothing to Super+Shift with a
    // letter key, and applications leave the Super key to the desktop.
    static inline const QString defaultSequence = QStringLiteral("Meta+Shift+K");
    static inline const QString checkSelectionCommand = QStringLiteral("quelmark --check-selection");

    explicit CheckSelectionShortcut(PreferencesStore &preferences, QObject *parent = nullptr);

    QString sequence() const { return m_sequence; }
    QKeySequence keySequence() const { return QKeySequence(m_sequence, QKeySequence::PortableText); }
    bool isDefault() const { return m_sequence == defaultSequence; }
    bool recording() const { return m_recording; }
    void setRecording(bool recording);
    State state() const { return m_state; }
    QString desktopTrigger() const { return m_desktopTrigger; }
    QString stateText() const;
    static QString command() { return checkSelectionCommand; }

    // The combination a key press makes (`key` and `modifiers` as a key event gives them), in the
    // portable form; empty while only modifiers are down, or when the press cannot be a shortcut
    // of the whole desktop (a plain key without Ctrl, Alt or Super, except the function keys).
    Q_INVOKABLE static QString combinationOf(int key, int modifiers);
    // What the recorder shows while modifiers alone are down ("Ctrl+Alt+"), in the desktop's words.
    Q_INVOKABLE static QString heldModifiers(int modifiers);

    // Saves the combination (portable form) and ends recording; a text that is no combination is refused.
    Q_INVOKABLE bool setSequence(const QString &portable);
    Q_INVOKABLE void clear();
    Q_INVOKABLE void restoreDefault();

    // What the desktop made of the combination; `desktopTrigger` is the desktop's own description
    // of the key it chose, with HeldByDesktop.
    void setState(State state, const QString &desktopTrigger = {});

signals:
    void sequenceChanged();
    void recordingChanged();
    void stateChanged();

private:
    void save(const QString &portable);

    PreferencesStore &m_preferences;
    QString m_sequence;
    bool m_recording = false;
    State m_state = Pending;
    QString m_desktopTrigger;
};
