#include "MainScreenHost.h"

#include "platform/SystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <chrono>

MainScreenHost::MainScreenHost() = default;

void MainScreenHost::reset()
{
    m_viewModel.setText({});
    m_viewModel.setShowResult(false);
    m_viewModel.setShowResultByHistory(false);
    m_viewModel.setShowSettings(false);
    m_viewModel.setSelectedResult(std::nullopt);
    QList<qsizetype> all;
    for (qsizetype i = 0; i < m_history.dataset().size(); ++i)
        all.append(i);
    m_history.deleteAt(all);
    clearClipboard();
}

void MainScreenHost::addEntries(const QStringList &correctedTexts)
{
    for (const QString &text : correctedTexts)
        m_history.add(ResultHistoryModel::created(text, text, {}));
}

QString MainScreenHost::entryId(int position) const
{
    return m_history.dataset().at(position).idText();
}

QStringList MainScreenHost::storedCorrectedTexts()
{
    QStringList texts;
    for (const ResultHistoryModel &entry : m_history.load(m_history.key()))
        texts.append(entry.corrected);
    return texts;
}

QString MainScreenHost::selectedCorrected() const
{
    return m_viewModel.selectedResult() ? m_viewModel.selectedResult()->corrected : QString();
}

void MainScreenHost::answerNextCheck(const QString &corrected, int delayMs)
{
    const nlohmann::ordered_json result = {
        {"language", "en"}, {"corrected", corrected.toStdString()}, {"issues", nlohmann::ordered_json::array()}};
    m_server.enqueue(StandInAnswer::json(ResponsesBody::withText(QString::fromStdString(result.dump())))
                         .after(std::chrono::milliseconds(delayMs)));
}

void MainScreenHost::setClipboard(const QString &text, int repeat)
{
    SystemClipboard::shared().setText(text.repeated(repeat));
}

void MainScreenHost::clearClipboard()
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}
