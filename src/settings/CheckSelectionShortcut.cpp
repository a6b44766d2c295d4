#include "CheckSelectionShortcut.h"

#include "platform/PreferencesStore.h"

namespace {

constexpr Qt::KeyboardModifiers shortcutModifiers
    = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool isModifierOrLock(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_unknown:
    case 0:
        return true;
    default:
        return false;
    }
}

QString shown(const QString &portable)
{
    return QKeySequence(portable, QKeySequence::PortableText).toString(QKeySequence::NativeText);
}

} // namespace

CheckSelectionShortcut::CheckSelectionShortcut(PreferencesStore &preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_sequence(defaultSequence)
{
    // One text: the combination, or an empty one once the user cleared it.
    if (const auto saved = m_preferences.blobList(preferenceKey); saved && saved->size() == 1) {
        const QString text = QString::fromUtf8(saved->first());
        if (text.isEmpty() || !QKeySequence(text, QKeySequence::PortableText).isEmpty())
            m_sequence = text;
    }
}

void CheckSelectionShortcut::setRecording(bool recording)
{
    if (recording == m_recording)
        return;
    m_recording = recording;
    emit recordingChanged();
}

QString CheckSelectionShortcut::stateText() const
{
    switch (m_state) {
    case Pending:
        return {};
    case Held:
        return tr("Press %1 in any application to check the text selected there.").arg(shown(m_sequence));
    case Taken:
        return tr("Another program already uses %1. Record a different combination.").arg(shown(m_sequence));
    case NoSuchKey:
        return tr("This keyboard has no key for %1. Record a different combination.").arg(shown(m_sequence));
    case HeldByDesktop:
        return m_desktopTrigger.isEmpty()
            ? tr("The desktop has not given this shortcut a key yet. Give it one in the desktop's keyboard settings.")
            : tr("The desktop holds this shortcut: %1. Change it in the desktop's keyboard settings.")
                  .arg(m_desktopTrigger);
    case BoundInDesktopSettings:
        return tr("This desktop does not let applications hold a shortcut of their own. Bind this command to a key "
                  "in its keyboard settings:");
    case Off:
        return tr("No shortcut is set. Record one to check selected text from any application.");
    }
    return {};
}

QString CheckSelectionShortcut::combinationOf(int key, int modifiers)
{
    if (isModifierOrLock(key))
        return {};
    Qt::KeyboardModifiers held = Qt::KeyboardModifiers::fromInt(modifiers) & shortcutModifiers;
    if (key == Qt::Key_Backtab) {
        key = Qt::Key_Tab;
        held |= Qt::ShiftModifier;
    }
    const bool functionKey = key >= Qt::Key_F1 && key <= Qt::Key_F35;
    if (!functionKey && !(held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return {};
    return QKeySequence(QKeyCombination(held, Qt::Key(key))).toString(QKeySequence::PortableText);
}

QString CheckSelectionShortcut::heldModifiers(int modifiers)
{
    const Qt::KeyboardModifiers held = Qt::KeyboardModifiers::fromInt(modifiers) & shortcutModifiers;
    if (!held)
        return {};
    // The modifiers as a combination shows them, each followed by "+": one with a key, less the key.
    return QKeySequence(QKeyCombination(held, Qt::Key_A)).toString(QKeySequence::NativeText).chopped(1);
}

bool CheckSelectionShortcut::setSequence(const QString &portable)
{
    const QKeySequence sequence(portable, QKeySequence::PortableText);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        return false;
    save(sequence.toString(QKeySequence::PortableText));
    return true;
}

void CheckSelectionShortcut::clear()
{
    save(QString());
}

void CheckSelectionShortcut::restoreDefault()
{
    save(defaultSequence);
}

void CheckSelectionShortcut::setState(State state, const QString &desktopTrigger)
{
    if (state == m_state && desktopTrigger == m_desktopTrigger)
        return;
    m_state = state;
    m_desktopTrigger = desktopTrigger;
    emit stateChanged();
}

void CheckSelectionShortcut::save(const QString &portable)
{
    setRecording(false);
    if (portable == m_sequence)
        return;
    m_sequence = portable;
    m_preferences.setBlobList(preferenceKey, {portable.toUtf8()});
    emit sequenceChanged();
    // The text names the combination; the desktop side reports the new state once it applied it.
    emit stateChanged();
}
