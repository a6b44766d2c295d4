#include "RecentHistoryModel.h"

#include "text/Graphemes.h"

#include <algorithm>

RecentHistoryModel::RecentHistoryModel(QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_rows(new HistoryListModel(this))
{
    setSourceModel(m_rows);
    connect(m_rows, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first) { followRowsMoved(first); });
    connect(m_rows, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first) { followRowsMoved(first); });
}

void RecentHistoryModel::setHistoryManager(ResultHistoryManager *manager)
{
    if (manager == historyManager())
        return;
    disconnect(m_changeConnection);
    m_rows->setHistoryManager(manager);
    if (manager) {
        // The count is told once the history has made its whole change (a delete of several rows
        // is one change of the count).
        m_changeConnection
            = connect(manager, &ResultHistoryManager::datasetChanged, this, &RecentHistoryModel::followCount);
    }
    fetchMore({}); // a limit past the rows read at first lists more
    followCount();
    emit historyManagerChanged();
}

void RecentHistoryModel::setLimit(int limit)
{
    limit = std::max(limit, 0);
    if (limit == m_limit)
        return;
    m_limit = limit;
    refilter();
    fetchMore({});
    followCount();
    emit limitChanged();
}

bool RecentHistoryModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return !sourceParent.isValid() && sourceRow < m_limit;
}

void RecentHistoryModel::followRowsMoved(int first)
{
    if (first < m_limit)
        refilter();
}

void RecentHistoryModel::refilter()
{
    m_refiltering = true;
    invalidateFilter();
    m_refiltering = false;
}

bool RecentHistoryModel::canFetchMore(const QModelIndex &parent) const
{
    // More only when the rows to choose from are fewer than the limit, and not in the middle of
    // choosing them: a view that asks while rows come and go would have them change under the change.
    return !parent.isValid() && !m_refiltering && m_rows->rowCount() < m_limit && m_rows->canFetchMore({});
}

void RecentHistoryModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        m_rows->fetchMore({});
}

void RecentHistoryModel::followCount()
{
    if (rowCount() == m_count)
        return;
    m_count = rowCount();
    emit countChanged();
}

QVariant RecentHistoryModel::data(const QModelIndex &index, int role) const
{
    QVariant value = QSortFilterProxyModel::data(index, role);
    if (value.isValid() && (role == PreviewRole || role == Qt::DisplayRole))
        return Graphemes::prefix(value.toString(), rowPreviewCharacters);
    return value;
}
