#pragma once

#include "X11Display.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

class QMimeData;

// Lends the clipboard to one text for one paste: keeps what the clipboard held (every format it
// offers), puts the text there, and gives the earlier content back once the paste has taken it.
// On X11 a paste is seen as it happens: the pasting window asks our clipboard owner for the text
// (a selection request). Where nothing asks (the paste went nowhere), the content comes back after
// `fallback`. Copying something else meanwhile ends the loan: what was copied last stays.
class ClipboardLoan : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // How long after the last request for the text the earlier content comes back: a window may
    // ask for a few formats one after another.
    static constexpr std::chrono::milliseconds settle{100};
    static constexpr std::chrono::milliseconds fallback{2000};

    // Without a display, requests cannot be seen and only the fallback gives the content back.
    explicit ClipboardLoan(std::optional<X11Display> display, QObject *parent = nullptr);
    ~ClipboardLoan() override;

    void lend(const QString &text);
    bool isLent() const { return m_kept != nullptr || m_keptEmpty; }
    // Gives the earlier content back now.
    void giveBack();
    // Ends the loan with the text left on the clipboard.
    void keepText();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // The pasting window asked for the text.
    void taken();
    // The clipboard holds its earlier content again.
    void givenBack();

private:
    std::optional<X11Display> m_display;
    std::uint32_t m_clipboardAtom = 0;
    QList<std::uint32_t> m_formatQueries; // TARGETS, TIMESTAMP, ...: asking what is there is no paste
    std::unique_ptr<QMimeData> m_kept;
    bool m_keptEmpty = false;
    bool m_settingOurs = false;
    QTimer m_giveBack;
};
