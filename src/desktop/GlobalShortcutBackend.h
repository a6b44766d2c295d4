#pragma once

#include "settings/CheckSelectionShortcut.h"

#include <QKeySequence>
#include <QObject>
#include <QString>

// One way of having a key combination for the whole desktop: the X server's key grab, the
// desktop's global-shortcut service, or none (the user binds the command in the desktop's settings).
class GlobalShortcutBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Holds `combination` from now on, letting go of the one held before; an empty one holds nothing.
    // The outcome arrives as applied(), at once or later.
    virtual void hold(const QKeySequence &combination) = 0;

signals:
    // The user pressed the combination.
    void activated();
    // What became of the last combination asked for; `desktopTrigger` with HeldByDesktop.
    void applied(CheckSelectionShortcut::State state, const QString &desktopTrigger = {});
};
