#include "SelectionCheck.h"

#include "DesktopNotifier.h"
#include "PasteBack.h"
#include "history/ResultHistoryManager.h"
#include "text/Graphemes.h"

SelectionCheck::SelectionCheck(OpenAIServiceProtocol &service, ResultHistoryManager &history,
                               PreferencesStore &preferences, Desktop desktop, QObject *parent)
    : QObject(parent)
    , m_desktop(std::move(desktop))
    , m_service(service)
    , m_history(history)
    , m_check(service, history, preferences)
{
    m_nothingToCheck.setSingleShot(true);
    m_nothingToCheck.setInterval(nothingToCheckTime);
    connect(&m_nothingToCheck, &QTimer::timeout, this, &SelectionCheck::close);
    connect(&m_check, &MainViewModel::checkFinished, this, [this](bool recorded) {
        if (recorded)
            setEntryId(m_check.selectedResultId());
    });
}

bool SelectionCheck::pastesIntoWindow() const
{
    return m_desktop.pasteBack.pastesIntoWindow();
}

void SelectionCheck::request(Source source)
{
    QString text = m_desktop.read(source);
    if (source == Source::selection && MainViewModel::isBlank(text))
        text = m_desktop.read(Source::clipboard);
    m_check.cancel();
    m_nothingToCheck.stop();
    setEntryId({});
    setNotice({});
    if (MainViewModel::isBlank(text)) {
        const QString summary = tr("Nothing to check");
        const QString body = source == Source::selection ? tr("Select some text first, then check it again.")
                                                         : tr("Copy some text first, then check it again.");
        if (m_desktop.notifier.notify(summary, body)) {
            setShown(false);
            return;
        }
        // No notification server: the window says it, for a moment.
        setNotice(body);
        setShown(true);
        emit presented();
        m_nothingToCheck.start();
        return;
    }
    // Before the window takes the keyboard: the window with the selection has it now.
    m_desktop.pasteBack.rememberTarget();
    emit pastesIntoWindowChanged();
    // Cut to the limit as a paste into the text field is.
    const QString kept = Graphemes::prefix(text, MainViewModel::textLimit);
    if (kept.size() < text.size())
        setNotice(tr("The selected text was shortened to %1 characters.").arg(MainViewModel::textLimit));
    m_check.setText(kept);
    setShown(true);
    emit presented();
    m_check.check();
}

void SelectionCheck::retry()
{
    if (m_check.isRunning())
        return;
    setEntryId({});
    m_check.check();
}

void SelectionCheck::close()
{
    m_nothingToCheck.stop();
    m_check.cancel();
    setShown(false);
}

void SelectionCheck::replace(const QString &text)
{
    if (!pastesIntoWindow()) {
        m_desktop.pasteBack.copy(text);
        setNotice(tr("Copied: press Ctrl+V to replace the selection."));
        return;
    }
    // The window goes first, so that the keyboard can go back to the other one.
    setShown(false);
    m_desktop.pasteBack.replace(text);
}

void SelectionCheck::copy(const QString &text)
{
    m_desktop.pasteBack.copy(text);
    setShown(false);
}

void SelectionCheck::openInQuelmark()
{
    if (m_entryId.isEmpty())
        return;
    const QString id = m_entryId;
    setShown(false);
    emit openEntryRequested(id);
}

void SelectionCheck::openSettings()
{
    setShown(false);
    emit settingsRequested();
}

void SelectionCheck::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit isShownChanged();
}

void SelectionCheck::setEntryId(const QString &id)
{
    if (id == m_entryId)
        return;
    m_entryId = id;
    // The window lets go of the last result when this is announced; it goes after that.
    if (m_result)
        m_result->deleteLater();
    m_result = nullptr;
    if (!id.isEmpty()) {
        if (const EntryRead entry = m_history.entryWithId(QUuid::fromString(id))) {
            m_result = new ResultViewModel(*entry, m_service, m_history, this);
            m_result->setDictionaryAdder(m_addToDictionary);
        }
    }
    emit entryIdChanged();
}

void SelectionCheck::setNotice(const QString &notice)
{
    if (notice == m_notice)
        return;
    m_notice = notice;
    emit noticeChanged();
}
