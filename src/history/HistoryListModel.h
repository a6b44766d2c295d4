#pragma once

#include "history/HistoryEntrySummary.h"
#include "history/ResultHistoryManager.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTimeZone>
#include <QTimer>

#include <cstdint>
#include <functional>

// The history's rows, newest first: each entry's id, its preview on one line, how long ago it was
// made and its position. Follows the manager's changes as they come (a row inserted, removed or
// changed), and what another process merged in with as few row changes as it takes.
//
// It starts with the newest rows only (up to `newestRows`), read without the history's whole
// order, which is what the start of the app can afford; fetchMore() (or listEveryRow()) lists every
// row. Every row then costs only its place in the list: what a row shows is read when a view asks
// for it.
class HistoryListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(
        ResultHistoryManager *historyManager READ historyManager WRITE setHistoryManager NOTIFY historyManagerChanged)
public:
    enum Role { EntryIdRole = Qt::UserRole + 1, PreviewRole, TimeAgoRole, PositionRole };
    using Clock = std::function<QDateTime()>;
    // About a screenful of rows, listed before anything asks for more.
    static constexpr int newestRows = 16;

    explicit HistoryListModel(QObject *parent = nullptr);

    ResultHistoryManager *historyManager() const { return m_history; }
    void setHistoryManager(ResultHistoryManager *manager);

    // Lists every row of the history from now on (reads its order, not its entries).
    void listEveryRow();
    bool listsEveryRow() const { return m_everyRow; }

    // What "now", the time zone and the interface language are for the phrases; the system's by default.
    void setClock(Clock clock, const QTimeZone &zone);
    void setLanguageCode(const QString &languageCode);

    // The dataset's handle of the entry a row shows (see ResultHistoryDataset::handleAt()); 0
    // while only the newest rows are listed.
    std::uint64_t handleAt(int row) const { return m_everyRow ? m_handles.value(row) : 0; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // More rows while only the newest are listed and there may be more; fetching lists them all.
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    void historyManagerChanged();

private:
    void connectTo(ResultHistoryManager *manager);
    void inserted(int position);
    void removed(int position);
    void replaced(int position);
    void reset();

    // While only the newest rows are listed: the rows shown are those read now; rows at the end
    // come or go and rows that differ are announced as changed.
    QList<HistoryEntrySummary> readNewest() const;
    void followNewest(const QList<HistoryEntrySummary> &now);
    // While every row is listed: rows that went are removed, new ones inserted, the others kept.
    void followEveryRow();
    QList<std::uint64_t> handlesNow() const;
    // The history's position of a row: the same number, except while rows are being moved.
    qsizetype entryIndex(int row) const;
    // The rows from this one on moved by a row: the positions they show changed.
    void positionsMovedFrom(int row);
    void refreshPhrases();

    QPointer<ResultHistoryManager> m_history;
    QList<QMetaObject::Connection> m_connections;
    bool m_everyRow = false;
    QList<HistoryEntrySummary> m_newest; // the rows, while only the newest are listed
    QList<std::uint64_t> m_handles; // the rows, while every row is listed
    // A row being inserted or removed: until the view is told, rows at or past it are one off.
    enum class Moving { nothing, inserting, removing, following };
    Moving m_moving = Moving::nothing;
    qsizetype m_movingAt = 0;
    QHash<std::uint64_t, qsizetype> m_following; // while following: where each row's entry now is
    // While the rows change, nothing more is fetched: a view that asks in the middle of a change
    // (a proxy that lost a row) would have the rows change under the change.
    bool m_changing = false;
    Clock m_clock;
    QTimeZone m_zone = QTimeZone::systemTimeZone();
    QString m_languageCode;
    QTimer m_phraseTimer; // "2 minutes ago" grows older while the rows are shown
};
