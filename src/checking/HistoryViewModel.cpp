#include "checking/HistoryViewModel.h"

#include "history/ResultHistoryManager.h"

HistoryViewModel::HistoryViewModel(QObject *parent)
    : QIdentityProxyModel(parent)
    , m_rows(new HistoryListModel(this))
{
    m_rows->listEveryRow();
    setSourceModel(m_rows);
    connect(this, &QAbstractItemModel::rowsInserted, this, &HistoryViewModel::followCount);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &HistoryViewModel::followCount);
    connect(this, &QAbstractItemModel::modelReset, this, &HistoryViewModel::followCount);
}

void HistoryViewModel::setHistoryManager(ResultHistoryManager *manager)
{
    if (manager == historyManager())
        return;
    m_rows->setHistoryManager(manager);
    emit historyManagerChanged();
}

void HistoryViewModel::followCount()
{
    if (rowCount() == m_count)
        return;
    m_count = rowCount();
    emit countChanged();
}

void HistoryViewModel::setShowResult(bool value)
{
    if (value == m_showResult)
        return;
    m_showResult = value;
    emit showResultChanged();
}

void HistoryViewModel::open(int row)
{
    ResultHistoryManager *history = historyManager();
    if (!history || row < 0 || row >= count())
        return;
    m_selectedHistory = history->dataset().at(row);
    emit selectedHistoryChanged();
    setShowResult(true);
}

void HistoryViewModel::deleteRow(int row)
{
    if (ResultHistoryManager *history = historyManager())
        history->deleteAt({row});
}
