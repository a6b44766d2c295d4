#include "ClipboardLoan.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

#include <xcb/xcb.h>

namespace {

// Every format the clipboard offers now, read at once: its owner may be gone when it comes back.
std::unique_ptr<QMimeData> copyOf(const QMimeData *source)
{
    auto copy = std::make_unique<QMimeData>();
    if (!source)
        return copy;
    const QStringList formats = source->formats();
    for (const QString &format : formats)
        copy->setData(format, source->data(format));
    return copy;
}

} // namespace

ClipboardLoan::ClipboardLoan(std::optional<X11Display> display, QObject *parent)
    : QObject(parent)
    , m_display(display)
{
    m_giveBack.setSingleShot(true);
    connect(&m_giveBack, &QTimer::timeout, this, &ClipboardLoan::giveBack);
    if (m_display) {
        m_clipboardAtom = m_display->internAtom("CLIPBOARD");
        for (const char *query : {"TARGETS", "TIMESTAMP", "MULTIPLE", "SAVE_TARGETS"})
            m_formatQueries.append(m_display->internAtom(query));
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    // Something else copied while the text was lent: that is what the user wants there now.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        if (isLent() && !m_settingOurs)
            keepText();
    });
}

ClipboardLoan::~ClipboardLoan()
{
    if (m_display && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void ClipboardLoan::lend(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!isLent()) {
        const QMimeData *current = clipboard->mimeData(QClipboard::Clipboard);
        m_kept = copyOf(current);
        m_keptEmpty = m_kept->formats().isEmpty();
        if (m_keptEmpty)
            m_kept.reset();
    }
    m_settingOurs = true;
    clipboard->setText(text, QClipboard::Clipboard);
    m_settingOurs = false;
    m_giveBack.start(fallback);
}

bool ClipboardLoan::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!isLent() || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_SELECTION_REQUEST)
        return false;
    const auto *request = reinterpret_cast<const xcb_selection_request_event_t *>(event);
    if (request->selection != m_clipboardAtom || m_formatQueries.contains(request->target))
        return false;
    // Qt answers this request right after this filter; the earlier content comes back once the
    // window has had the formats it asks for.
    emit taken();
    m_giveBack.start(settle);
    return false;
}

void ClipboardLoan::giveBack()
{
    if (!isLent())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    m_settingOurs = true;
    if (m_kept)
        clipboard->setMimeData(m_kept.release(), QClipboard::Clipboard);
    else
        clipboard->clear(QClipboard::Clipboard);
    m_settingOurs = false;
    keepText();
    emit givenBack();
}

void ClipboardLoan::keepText()
{
    m_giveBack.stop();
    m_kept.reset();
    m_keptEmpty = false;
}
