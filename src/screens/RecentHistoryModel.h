#pragma once

#include "ResultHistoryManagerForeign.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The newest entries of a history store as list rows (the main screen shows two): each row is
// the entry's position in the store, its id and its corrected text on one line. Follows every
// change of the store.
class RecentHistoryModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ResultHistoryManager *historyManager READ historyManager WRITE setHistoryManager NOTIFY historyManagerChanged)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { PositionRole = Qt::UserRole + 1, EntryIdRole, PreviewRole };
    // A row is one line of a content column at most 600 pixels wide: even a line of the narrowest
    // letters is full before this many characters. Laying out more would only cost time.
    static constexpr int rowPreviewCharacters = 120;

    explicit RecentHistoryModel(QObject *parent = nullptr);

    ResultHistoryManager *historyManager() const { return m_historyManager; }
    void setHistoryManager(ResultHistoryManager *manager);
    int limit() const { return m_limit; }
    void setLimit(int limit);
    int count() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void historyManagerChanged();
    void limitChanged();
    void countChanged();

private:
    struct Row {
        QString entryId;
        QString preview;
        bool operator==(const Row &) const = default;
    };
    void rebuild();

    QPointer<ResultHistoryManager> m_historyManager;
    QMetaObject::Connection m_datasetConnection;
    int m_limit = 2;
    QList<Row> m_rows;
};
