#include "lsp/ModelRun.h"

#include "checking/MainViewModel.h"
#include "checking/ResultToolCatalogue.h"
#include "checking/ResultToolsViewModel.h"
#include "checking/ResultViewModel.h"
#include "core/CoreComposition.h"
#include "platform/MemoryClipboard.h"
#include "platform/SqlitePreferencesStore.h"

#include <QCoreApplication>

#include <QTimer>

ModelRun::ModelRun(CoreComposition &core, QObject *parent)
    : QObject(parent)
    , m_core(core)
{
}

ModelRun::~ModelRun() = default;

QString ModelRun::withWayOn(const FailureNotice &failure)
{
    // The window offers its settings screen here; the editor gets where the key is set.
    return failure.concernsSettings() ? failure.message() + QLatin1Char(' ') + FailureNotice::settingsHint()
                                      : failure.message();
}

void ModelRun::failOrCancel(const QString &message)
{
    if (m_cancelled || message.isEmpty())
        emit cancelled();
    else
        emit failed(message);
}

void ModelRun::check(const QString &text)
{
    m_check = std::make_unique<MainViewModel>(m_core.assistant, m_core.history, m_core.preferences);
    m_check->setText(text);
    connect(m_check.get(), &MainViewModel::checkFinished, this, [this](bool recorded) {
        const auto &entry = m_check->selectedResult();
        if (recorded && entry && !entry->steps.isEmpty()) {
            emit checked(entry->steps.last().issues.value_or(QList<SpellIssue>()));
            return;
        }
        failOrCancel(withWayOn(*m_check->failure()));
    });
    if (!m_check->check()) {
        // Only a blank text sends nothing; it has nothing to find.
        QTimer::singleShot(0, this, [this] { emit checked({}); });
    }
}

void ModelRun::runTool(const QString &text, const ResultTool &tool, const QString &option)
{
    // The text becomes an entry of its own, as entered, which the tool's step is then added to.
    ResultHistoryStepModel entered;
    entered.text = text;
    entered.process = QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Orjinal"));
    const ResultHistoryModel entry = ResultHistoryModel::created(text, text, {entered});
    m_core.history.add(entry);

    m_tool = std::make_unique<ResultViewModel>(entry, m_core.assistant, m_core.history);
    MemoryClipboard clipboard;
    ResultToolsViewModel tools(m_tool->isRunning(), clipboard, m_core.analytics, m_core.speech, m_core.notifications);
    tools.setText(m_tool->text());
    bool sent = false;
    tools.setReturnResult([&](const ResultToolResponseModel &request) {
        sent = true;
        m_tool->runTool(request);
    });
    connect(m_tool.get(), &ResultViewModel::toolFinished, this, [this](bool stepAdded) {
        if (stepAdded && !m_tool->result().steps.isEmpty()) {
            emit answered(m_tool->result().steps.last().text);
            return;
        }
        failOrCancel(withWayOn(*m_tool->failure()));
    });
    tools.run(tool.id, option);
    if (!sent) {
        const QString message = tools.showExpandAlert()
            ? QCoreApplication::translate("Localizable", "The text is too long for expansion.")
            : QString();
        QTimer::singleShot(0, this, [this, message] { failOrCancel(message); });
    }
}

void ModelRun::cancel()
{
    m_cancelled = true;
    if (m_check)
        m_check->cancel();
    if (m_tool)
        m_tool->cancel();
}
