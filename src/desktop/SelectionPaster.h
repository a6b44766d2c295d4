#pragma once

#include "ClipboardLoan.h"
#include "PasteBack.h"
#include "X11Display.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

// Pastes a text over the selection of another window. On X11: the text goes on the clipboard
// (lent, see ClipboardLoan), the window that had the keyboard gets it back, and Ctrl+V is typed
// into it through XTest (Ctrl+Shift+V in a terminal). Elsewhere (Wayland forbids typing into
// another window) the text is only copied.
class SelectionPaster : public QObject, public PasteBack {
    Q_OBJECT
public:
    // How long the window may take to have the keyboard again. Past that, nothing is typed (the
    // keys would go to whichever window has it): the text stays on the clipboard to paste by hand.
    static constexpr std::chrono::milliseconds focusWait{3000};

    explicit SelectionPaster(QObject *parent = nullptr);

    void rememberTarget() override;
    bool pastesIntoWindow() const override { return m_display && m_target != 0; }
    void replace(const QString &text) override;
    void copy(const QString &text) override;

    // The window remembered last; 0 when none (or not on X11).
    X11Display::Window target() const { return m_target; }
    ClipboardLoan &loan() { return m_loan; }

signals:
    // The paste keys went to the window (the paste itself follows when it asks for the text).
    void pasted();
    // The clipboard holds what it held before the paste.
    void clipboardRestored();

private:
    void pasteOnceFocused();

    std::optional<X11Display> m_display;
    X11Display::Window m_target = 0;
    ClipboardLoan m_loan;
    QTimer m_focusPoll;
    QElapsedTimer m_waiting;
};
