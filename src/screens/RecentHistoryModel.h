#pragma once

#include "history/ResultHistoryManager.h"
#include "history/HistoryListModel.h"

#include <QPointer>
#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

// The newest entries of a history store as list rows (the main screen shows two): the first
// `limit` rows of the history's list model, which reads no more of the history than its newest
// rows. Each row is the entry's position in the store, its id and the start of its corrected
// text on one line. Follows every change of the store.
class RecentHistoryModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        ResultHistoryManager *historyManager READ historyManager WRITE setHistoryManager NOTIFY historyManagerChanged)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        PositionRole = HistoryListModel::PositionRole,
        EntryIdRole = HistoryListModel::EntryIdRole,
        PreviewRole = HistoryListModel::PreviewRole,
    };
    // A row is one line of a content column at most 600 pixels wide: even a line of the narrowest
    // letters is full before this many characters. Laying out more would only cost time.
    static constexpr int rowPreviewCharacters = 120;

    explicit RecentHistoryModel(QObject *parent = nullptr);

    ResultHistoryManager *historyManager() const { return m_rows->historyManager(); }
    void setHistoryManager(ResultHistoryManager *manager);
    int limit() const { return m_limit; }
    void setLimit(int limit);
    // Announced once the history's change is complete, not row by row.
    int count() const { return rowCount(); }

    // A row's index, as a list model names it.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override
    {
        return QSortFilterProxyModel::index(row, column, parent);
    }
    QVariant data(const QModelIndex &index, int role) const override;
    // Only what the limit leaves room for is fetched.
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    void historyManagerChanged();
    void limitChanged();
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    // A row that came or went above the limit moves the rows below it across the limit.
    void followRowsMoved(int first);
    void refilter();
    void followCount();

    HistoryListModel *m_rows; // a child: it goes after every connection to it is gone
    QMetaObject::Connection m_changeConnection;
    int m_limit = 2;
    int m_count = 0;
    bool m_refiltering = false;
};
