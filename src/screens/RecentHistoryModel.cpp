#include "RecentHistoryModel.h"

#include "text/Graphemes.h"

#include <QUuid>

RecentHistoryModel::RecentHistoryModel(QObject *parent) : QAbstractListModel(parent) {}

void RecentHistoryModel::setHistoryManager(ResultHistoryManager *manager)
{
    if (manager == m_historyManager)
        return;
    disconnect(m_datasetConnection);
    m_historyManager = manager;
    if (manager)
        m_datasetConnection = connect(manager, &ResultHistoryManager::datasetChanged, this, &RecentHistoryModel::rebuild);
    rebuild();
    emit historyManagerChanged();
}

void RecentHistoryModel::setLimit(int limit)
{
    limit = std::max(limit, 0);
    if (limit == m_limit)
        return;
    m_limit = limit;
    rebuild();
    emit limitChanged();
}

void RecentHistoryModel::rebuild()
{
    QList<Row> rows;
    if (m_historyManager) {
        // Only the rows shown are read: the start does not wait for a long history.
        for (const HistoryEntrySummary &summary : m_historyManager->dataset().newest(m_limit))
            rows.append({summary.id.toString(QUuid::WithoutBraces).toUpper(),
                         Graphemes::prefix(summary.preview, rowPreviewCharacters)});
    }
    if (rows == m_rows)
        return; // an unchanged head of the list keeps its delegates
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

int RecentHistoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RecentHistoryModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case PositionRole:
        return index.row(); // the rows are the head of the store's list
    case EntryIdRole:
        return row.entryId;
    case PreviewRole:
    case Qt::DisplayRole:
        return row.preview;
    default:
        return {};
    }
}

QHash<int, QByteArray> RecentHistoryModel::roleNames() const
{
    return {{PositionRole, "position"}, {EntryIdRole, "entryId"}, {PreviewRole, "preview"}};
}
