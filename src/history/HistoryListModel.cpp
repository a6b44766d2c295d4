/*
 * Turns the history manager's change signals into row changes that a view can follow. Until
 * listEveryRow() runs, the rows are summaries copied into m_newest and compared with a fresh read
 * after a change; from then on they are handles in m_handles, and data() reads each summary from
 * the dataset on demand. The dataset has already changed when a signal arrives, so m_moving tells
 * entryIndex() how to map the rows a view still knows to the dataset's positions. The functions
 * that start a row change hold a Changing guard, which keeps canFetchMore() false until they
 * return.
 */
#include "history/HistoryListModel.h"

#include "history/DateUtils.h"
#include "history/ResultHistoryManager.h"

#include <QLocale>

#include <algorithm>

namespace {
// A phrase that counts minutes is at most about half a minute behind.
constexpr int phraseRefreshMilliseconds = 30 * 1000;

// Marks the rows as changing for as long as it lives.
class Changing {
public:
    explicit Changing(bool &flag)
        : m_flag(flag)
        , m_was(std::exchange(flag, true))
    {
    }
    // Puts back the earlier value instead of false, so a guard that ends inside another one leaves
    // the flag set.
    ~Changing() { m_flag = m_was; }
    Changing(const Changing &) = delete;
    Changing &operator=(const Changing &) = delete;

private:
    bool &m_flag;
    bool m_was;
};
} // namespace

// The C locale names no language, so English stands in for it; otherwise the part before the
// underscore is taken, "de" from "de_AT", which is the form DateUtils compares with its plural
// languages.
HistoryListModel::HistoryListModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
    , m_languageCode(QLocale().language() == QLocale::C ? QStringLiteral("en")
                                                        : QLocale().name().section(QLatin1Char('_'), 0, 0))
{
    m_phraseTimer.setInterval(phraseRefreshMilliseconds);
    connect(&m_phraseTimer, &QTimer::timeout, this, &HistoryListModel::refreshPhrases);
    m_phraseTimer.start();
}

void HistoryListModel::setHistoryManager(ResultHistoryManager *manager)
{
    if (manager == m_history)
        return;
    // Without this, the previous manager's signals would go on changing rows that now belong to
    // another history.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    const Changing changing(m_changing);
    beginResetModel();
    m_history = manager;
    m_newest.clear();
    m_handles.clear();
    if (manager) {
        // The mode outlives the manager: a model that already lists every row goes on doing so
        // with the new one.
        if (m_everyRow)
            m_handles = handlesNow();
        else
            m_newest = readNewest();
        connectTo(manager);
    }
    endResetModel();
    emit historyManagerChanged();
}

void HistoryListModel::connectTo(ResultHistoryManager *manager)
{
    m_connections = {
        connect(manager, &ResultHistoryManager::entryInserted, this, &HistoryListModel::inserted),
        connect(manager, &ResultHistoryManager::entryRemoved, this, &HistoryListModel::removed),
        connect(manager, &ResultHistoryManager::entryReplaced, this, &HistoryListModel::replaced),
        connect(manager, &ResultHistoryManager::datasetReset, this, &HistoryListModel::reset),
        // How long ago each entry was made is read again with every change, as well as every half minute.
        connect(manager, &ResultHistoryManager::datasetChanged, this, &HistoryListModel::refreshPhrases),
    };
}

// Switches from summaries to handles without a reset, and for good. With 16 rows shown and 40
// entries stored, rows 0 to 15 stay and rows 16 to 39 are announced as inserted. With no manager
// only the mode changes, and setHistoryManager() reads the handles later.
void HistoryListModel::listEveryRow()
{
    const Changing changing(m_changing);
    if (m_everyRow)
        return;
    m_everyRow = true;
    if (!m_history)
        return;
    // The newest rows stay as they are (a view keeps them); the rest come after them.
    const QList<HistoryEntrySummary> shown = std::exchange(m_newest, {});
    const QList<std::uint64_t> now = handlesNow();
    if (now.size() < shown.size()) { // never expected: the rows shown are the newest ones
        beginResetModel();
        m_handles = now;
        endResetModel();
        return;
    }
    // Only as many handles as the view has rows, so that rowCount() still gives the old count when
    // beginInsertRows() is called.
    m_handles = now.first(shown.size());
    if (now.size() > shown.size()) {
        beginInsertRows({}, int(shown.size()), int(now.size()) - 1);
        m_handles = now;
        endInsertRows();
    }
    // The summaries were read earlier and may differ from what the dataset holds now; one
    // difference is enough to have all the former rows asked again.
    const ResultHistoryDataset &entries = m_history->dataset();
    for (qsizetype row = 0; row < shown.size(); ++row) {
        if (!(entries.summaryAt(row) == shown[row])) {
            emit dataChanged(index(0), index(int(shown.size()) - 1));
            break;
        }
    }
}

// Fewer than 16 rows are the whole history already. Exactly 16 may be all of it too; fetching then
// adds no row, and m_everyRow ends the asking.
bool HistoryListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_history && !m_everyRow && !m_changing && m_newest.size() >= newestRows;
}

void HistoryListModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        listEveryRow();
}

void HistoryListModel::inserted(int position)
{
    const Changing changing(m_changing);
    if (m_everyRow) {
        // A position outside the rows means they are out of step with the dataset; comparing all
        // handles brings them back. A position equal to the size is valid and appends.
        if (position < 0 || position > m_handles.size()) {
            followEveryRow();
            return;
        }
        const std::uint64_t handle = m_history->dataset().handleAt(position);
        // Set before beginInsertRows(), because a view may ask for data from within it, while the
        // dataset has the new entry and the rows do not.
        m_moving = Moving::inserting;
        m_movingAt = position;
        beginInsertRows({}, position, position);
        m_handles.insert(position, handle);
        // Rows and dataset agree again, and this must be so before endInsertRows() lets views read
        // the new row.
        m_moving = Moving::nothing;
        endInsertRows();
        positionsMovedFrom(position + 1);
        return;
    }
    const QList<HistoryEntrySummary> now = readNewest();
    // A full list of 16 grows to 17 here, and followNewest() then takes off row 16. An entry
    // inserted at position 16 or later gets no row.
    if (position >= 0 && position <= m_newest.size() && position < newestRows) {
        beginInsertRows({}, position, position);
        m_newest.insert(position, now.value(position));
        endInsertRows();
        positionsMovedFrom(position + 1);
    }
    followNewest(now); // the row pushed past the newest ones leaves
}

void HistoryListModel::removed(int position)
{
    const Changing changing(m_changing);
    if (m_everyRow) {
        if (position < 0 || position >= m_handles.size()) {
            followEveryRow();
            return;
        }
        m_moving = Moving::removing;
        m_movingAt = position;
        beginRemoveRows({}, position, position);
        m_handles.removeAt(position);
        m_moving = Moving::nothing;
        endRemoveRows();
        positionsMovedFrom(position);
        return;
    }
    // A removal below the newest rows changes none of them.
    if (position < 0 || position >= m_newest.size())
        return;
    const QList<HistoryEntrySummary> now = readNewest();
    beginRemoveRows({}, position, position);
    m_newest.removeAt(position);
    endRemoveRows();
    positionsMovedFrom(position);
    followNewest(now); // the next row moves up among the newest ones
}

void HistoryListModel::replaced(int position)
{
    const Changing changing(m_changing);
    if (m_everyRow) {
        // The rows hold no content in this mode, so announcing the change is enough: data() reads
        // the new summary from the dataset.
        if (position < 0 || position >= m_handles.size())
            followEveryRow();
        else
            emit dataChanged(index(position), index(position));
        return;
    }
    if (position >= 0 && position < m_newest.size())
        followNewest(readNewest());
}

void HistoryListModel::reset()
{
    const Changing changing(m_changing);
    if (m_everyRow) {
        followEveryRow();
        return;
    }
    QList<HistoryEntrySummary> now = readNewest();
    if (std::ranges::equal(now, m_newest))
        return; // an unchanged head of the list keeps its delegates
    beginResetModel();
    m_newest = std::move(now);
    endResetModel();
}

QList<HistoryEntrySummary> HistoryListModel::readNewest() const
{
    return m_history ? m_history->dataset().newest(newestRows) : QList<HistoryEntrySummary>();
}

// Trims first, so that the loop can index `now` for each row left, then updates in place, then
// appends. After a removal from a full list, m_newest has 15 rows and `now` 16, so row 15 is
// inserted.
void HistoryListModel::followNewest(const QList<HistoryEntrySummary> &now)
{
    if (m_newest.size() > now.size()) {
        beginRemoveRows({}, int(now.size()), int(m_newest.size()) - 1);
        m_newest.resize(now.size());
        endRemoveRows();
    }
    qsizetype firstChanged = -1;
    qsizetype lastChanged = -1;
    for (qsizetype row = 0; row < m_newest.size(); ++row) {
        if (m_newest[row] == now[row])
            continue;
        m_newest[row] = now[row];
        if (firstChanged < 0)
            firstChanged = row;
        lastChanged = row;
    }
    // One announcement spans all the differences: if rows 2 and 5 changed, rows 2 to 5 are asked
    // again.
    if (firstChanged >= 0)
        emit dataChanged(index(int(firstChanged)), index(int(lastChanged)));
    if (now.size() > m_newest.size()) {
        beginInsertRows({}, int(m_newest.size()), int(now.size()) - 1);
        // The rows before the inserted ones already equal those in `now`, so taking the whole list
        // only adds the new end.
        m_newest = now;
        endInsertRows();
    }
}

QList<std::uint64_t> HistoryListModel::handlesNow() const
{
    QList<std::uint64_t> handles;
    if (!m_history)
        return handles;
    const ResultHistoryDataset &entries = m_history->dataset();
    const qsizetype size = entries.size();
    handles.reserve(size);
    for (qsizetype i = 0; i < size; ++i)
        handles.append(entries.handleAt(i));
    return handles;
}

// Removes what is gone, then inserts what is missing. If the rows are A, B, D and the history now
// has A, C, D, row 1 (B) is removed, then C is inserted at row 1 because D stands there.
void HistoryListModel::followEveryRow()
{
    const QList<std::uint64_t> now = handlesNow();
    // Rows never change order; they only come and go. While they are moved one by one, a view
    // that asks about a row gets that row's entry, wherever the history now has it.
    m_moving = Moving::following;
    m_following.clear();
    m_following.reserve(now.size());
    for (qsizetype i = 0; i < now.size(); ++i)
        m_following.insert(now[i], i);
    // From the end, so that a removal does not shift the rows still to be checked.
    for (qsizetype row = m_handles.size() - 1; row >= 0; --row) {
        if (!m_following.contains(m_handles[row])) {
            beginRemoveRows({}, int(row), int(row));
            m_handles.removeAt(row);
            endRemoveRows();
        }
    }
    // Going up, the rows before this one already match `now`, so a mismatch is taken as an entry
    // missing at this place.
    for (qsizetype row = 0; row < now.size(); ++row) {
        if (row < m_handles.size() && m_handles[row] == now[row])
            continue;
        beginInsertRows({}, int(row), int(row));
        m_handles.insert(row, now[row]);
        endInsertRows();
    }
    m_moving = Moving::nothing;
    m_following.clear();
    // (std::ranges::equal: Qt 6.4's own list comparison hands memcmp a null pointer for empty lists)
    if (!std::ranges::equal(m_handles,
                            now)) { // never expected: rows do not move; start over rather than show wrong rows
        beginResetModel();
        m_handles = now;
        endResetModel();
    }
    // An entry may have changed in place; only the rows on screen ask again.
    if (!m_handles.isEmpty())
        emit dataChanged(index(0), index(int(m_handles.size()) - 1));
}

// With an insertion at 2, rows 0 and 1 keep their positions and the old row 2 is found at entry 3.
// With a removal at 2, row 2 has no entry any more (-1) and row 3 is found at entry 2. While
// following, the row's handle is looked up, and one that has left the history gives -1.
qsizetype HistoryListModel::entryIndex(int row) const
{
    switch (m_moving) {
    case Moving::inserting:
        return row < m_movingAt ? row : row + 1;
    case Moving::removing:
        return row < m_movingAt ? row : row == m_movingAt ? -1 : row - 1;
    case Moving::following:
        return m_following.value(m_handles[row], -1);
    case Moving::nothing:
        break;
    }
    return row;
}

// Announces the position alone, so a view need not read the other roles again. When the last row
// was removed or a row was added at the end, `row` equals the row count and there is nothing to
// announce.
void HistoryListModel::positionsMovedFrom(int row)
{
    if (const int rows = rowCount(); row < rows)
        emit dataChanged(index(row), index(rows - 1), {PositionRole});
}

void HistoryListModel::refreshPhrases()
{
    if (const int rows = rowCount(); rows > 0)
        emit dataChanged(index(0), index(rows - 1), {TimeAgoRole});
}

// The clock is called for each phrase data() builds, so it must hold a function; calling an empty
// one throws.
void HistoryListModel::setClock(Clock clock, const QTimeZone &zone)
{
    m_clock = std::move(clock);
    m_zone = zone;
    refreshPhrases();
}

void HistoryListModel::setLanguageCode(const QString &languageCode)
{
    m_languageCode = languageCode;
    refreshPhrases();
}

int HistoryListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a row has no rows of its own.
    if (parent.isValid())
        return 0;
    return int(m_everyRow ? m_handles.size() : m_newest.size());
}

QVariant HistoryListModel::data(const QModelIndex &index, int role) const
{
    // checkIndex() also turns away rows past the end, which keeps the lookups by row below and in
    // entryIndex() within their lists.
    if (!m_history || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    HistoryEntrySummary summary;
    if (m_everyRow) {
        const qsizetype entry = entryIndex(index.row());
        if (entry < 0)
            return {}; // a row on its way out
        summary = m_history->dataset().summaryAt(entry);
    } else {
        summary = m_newest.at(index.row());
    }
    switch (role) {
    case EntryIdRole:
        // Capitals and hyphens without braces; code that compares ids as text needs the same form.
        return summary.id.toString(QUuid::WithoutBraces).toUpper();
    case PreviewRole:
    case Qt::DisplayRole:
        return summary.preview;
    case TimeAgoRole:
        return DateUtils::timeAgo(summary.createdOn, m_clock(), m_zone, m_languageCode);
    case PositionRole:
        // The row as the view knows it, even while entryIndex() maps it to another entry position.
        return index.row();
    default:
        return {};
    }
}

QHash<int, QByteArray> HistoryListModel::roleNames() const
{
    return {{EntryIdRole, "entryId"}, {PreviewRole, "preview"}, {TimeAgoRole, "timeAgo"}, {PositionRole, "position"}};
}
