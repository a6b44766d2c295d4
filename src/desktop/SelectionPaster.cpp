#include "SelectionPaster.h"

#include "TerminalWindowClasses.h"
#include "platform/LogCategories.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

constexpr X11Display::KeySym controlKey = 0xffe3; // XK_Control_L
constexpr X11Display::KeySym shiftKey = 0xffe1; // XK_Shift_L
constexpr X11Display::KeySym vKey = 0x0076; // XK_v

} // namespace

SelectionPaster::SelectionPaster(QObject *parent)
    : QObject(parent)
    , m_display(X11Display::ofApplication())
    , m_loan(m_display)
{
    m_focusPoll.setInterval(5);
    connect(&m_focusPoll, &QTimer::timeout, this, &SelectionPaster::pasteOnceFocused);
    connect(&m_loan, &ClipboardLoan::givenBack, this, &SelectionPaster::clipboardRestored);
}

void SelectionPaster::rememberTarget()
{
    m_target = m_display ? m_display->activeWindow() : 0;
}

void SelectionPaster::copy(const QString &text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void SelectionPaster::replace(const QString &text)
{
    if (!m_display || m_target == 0) {
        copy(text);
        return;
    }
    m_loan.lend(text);
    m_display->activate(m_target);
    m_waiting.start();
    m_focusPoll.start();
    pasteOnceFocused();
}

void SelectionPaster::pasteOnceFocused()
{
    if (!m_focusPoll.isActive() || !m_display)
        return;
    const X11Display &display = *m_display;
    const bool focused = display.hasFocus(m_target);
    if (!focused && m_waiting.elapsed() < focusWait.count())
        return;
    m_focusPoll.stop();
    if (!focused) {
        qCWarning(lcDesktop,
                  "The window the text came from did not take the keyboard back; the text stays on the clipboard");
        m_loan.keepText();
        return;
    }
    const X11Display::WindowClass windowClass = display.windowClass(m_target);
    const bool terminal = TerminalWindowClasses::isTerminal(windowClass.instanceName, windowClass.className);
    const bool typed = display.typeChord(terminal ? QList<X11Display::KeySym>{controlKey, shiftKey, vKey}
                                                  : QList<X11Display::KeySym>{controlKey, vKey});
    if (typed)
        emit pasted();
    else
        // Nothing can type the paste: the text stays on the clipboard, to paste by hand.
        m_loan.keepText();
}
