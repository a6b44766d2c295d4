#include "checking/TextDraftKeeper.h"

#include "text/Graphemes.h"
#include "checking/MainViewModel.h"
#include "platform/PreferencesStore.h"

TextDraftKeeper::TextDraftKeeper(MainViewModel &viewModel, PreferencesStore &preferences, QObject *parent)
    : QObject(parent)
    , m_viewModel(viewModel)
    , m_preferences(preferences)
{
    // The text is kept as the single element of a list: the store has no plain string values.
    if (const auto stored = m_preferences.blobList(draftKey); stored && !stored->isEmpty()) {
        // Whatever the file holds, the field never starts beyond its limit.
        m_written = Graphemes::prefix(QString::fromUtf8(stored->first()), MainViewModel::textLimit);
        m_viewModel.setText(m_written);
    }
    m_pendingWrite.setSingleShot(true);
    m_pendingWrite.setInterval(writeDelayMs);
    connect(&m_pendingWrite, &QTimer::timeout, this, &TextDraftKeeper::write);
    connect(&m_viewModel, &MainViewModel::textChanged, &m_pendingWrite, qOverload<>(&QTimer::start));
}

TextDraftKeeper::~TextDraftKeeper()
{
    flush();
}

void TextDraftKeeper::flush()
{
    if (m_pendingWrite.isActive()) {
        m_pendingWrite.stop();
        write();
    }
}

void TextDraftKeeper::write()
{
    const QString text = m_viewModel.text();
    if (text == m_written)
        return;
    if (text.isEmpty())
        m_preferences.remove(draftKey);
    else
        m_preferences.setBlobList(draftKey, {text.toUtf8()});
    m_written = text;
}
