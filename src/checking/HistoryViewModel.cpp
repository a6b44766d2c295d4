#include "checking/HistoryViewModel.h"

#include "history/DateUtils.h"
#include "history/ResultHistoryManager.h"

#include <QLocale>

#include <algorithm>

namespace {
constexpr int phraseRefreshMilliseconds = 30 * 1000;
}

HistoryViewModel::HistoryViewModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
    , m_languageCode(QLocale().language() == QLocale::C ? QStringLiteral("en")
                                                        : QLocale().name().section(QLatin1Char('_'), 0, 0))
{
    m_phraseTimer.setInterval(phraseRefreshMilliseconds);
    connect(&m_phraseTimer, &QTimer::timeout, this, &HistoryViewModel::refreshPhrases);
    m_phraseTimer.start();
}

void HistoryViewModel::setHistoryManager(ResultHistoryManager *manager)
{
    if (manager == m_history)
        return;
    disconnect(m_connection);
    beginResetModel();
    m_history = manager;
    m_handles.clear();
    if (manager) {
        const ResultHistoryDataset &entries = manager->dataset();
        const qsizetype size = entries.size();
        m_handles.reserve(size);
        for (qsizetype i = 0; i < size; ++i)
            m_handles.append(entries.handleAt(i));
        m_connection = connect(manager, &ResultHistoryManager::datasetChanged, this, &HistoryViewModel::follow);
    }
    endResetModel();
    emit countChanged();
    emit historyManagerChanged();
}

void HistoryViewModel::follow()
{
    QList<std::uint64_t> now;
    if (m_history) {
        const ResultHistoryDataset &entries = m_history->dataset();
        const qsizetype size = entries.size();
        now.reserve(size);
        for (qsizetype i = 0; i < size; ++i)
            now.append(entries.handleAt(i));
    }
    const int before = count();
    // Rows never change order; they only come and go. While they are moved one by one, a view
    // that asks about a row gets that row's entry, wherever the history now has it.
    m_isFollowing = true;
    m_following.clear();
    m_following.reserve(now.size());
    for (qsizetype i = 0; i < now.size(); ++i)
        m_following.insert(now[i], i);
    for (qsizetype row = m_handles.size() - 1; row >= 0; --row) {
        if (!m_following.contains(m_handles[row])) {
            beginRemoveRows({}, int(row), int(row));
            m_handles.removeAt(row);
            endRemoveRows();
        }
    }
    for (qsizetype row = 0; row < now.size(); ++row) {
        if (row < m_handles.size() && m_handles[row] == now[row])
            continue;
        beginInsertRows({}, int(row), int(row));
        m_handles.insert(row, now[row]);
        endInsertRows();
    }
    m_isFollowing = false;
    m_following.clear();
    // (std::ranges::equal: Qt 6.4's own list comparison hands memcmp a null pointer for empty lists)
    if (!std::ranges::equal(m_handles, now)) { // never expected: rows do not move; start over rather than show wrong rows
        beginResetModel();
        m_handles = now;
        endResetModel();
    }
    // An entry may have changed in place; only the rows on screen ask again.
    if (!m_handles.isEmpty())
        emit dataChanged(index(0), index(int(m_handles.size()) - 1), {EntryIdRole, PreviewRole, TimeAgoRole});
    if (count() != before)
        emit countChanged();
}

void HistoryViewModel::refreshPhrases()
{
    if (!m_handles.isEmpty())
        emit dataChanged(index(0), index(int(m_handles.size()) - 1), {TimeAgoRole});
}

void HistoryViewModel::setShowResult(bool value)
{
    if (value == m_showResult)
        return;
    m_showResult = value;
    emit showResultChanged();
}

void HistoryViewModel::setClock(Clock clock, const QTimeZone &zone)
{
    m_clock = std::move(clock);
    m_zone = zone;
    refreshPhrases();
}

void HistoryViewModel::setLanguageCode(const QString &languageCode)
{
    m_languageCode = languageCode;
    refreshPhrases();
}

void HistoryViewModel::open(int row)
{
    if (!m_history || row < 0 || row >= count())
        return;
    m_selectedHistory = m_history->dataset().at(row);
    emit selectedHistoryChanged();
    setShowResult(true);
}

void HistoryViewModel::deleteRow(int row)
{
    if (m_history)
        m_history->deleteAt({row});
}

int HistoryViewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant HistoryViewModel::data(const QModelIndex &index, int role) const
{
    if (!m_history || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const qsizetype entry = entryIndex(index.row());
    if (entry < 0)
        return {}; // a row on its way out
    const HistoryEntrySummary summary = m_history->dataset().summaryAt(entry);
    switch (role) {
    case EntryIdRole:
        return summary.id.toString(QUuid::WithoutBraces).toUpper();
    case PreviewRole:
    case Qt::DisplayRole:
        return summary.preview;
    case TimeAgoRole:
        return DateUtils::timeAgo(summary.createdOn, m_clock(), m_zone, m_languageCode);
    default:
        return {};
    }
}

qsizetype HistoryViewModel::entryIndex(int row) const
{
    if (!m_isFollowing)
        return row;
    return m_following.value(m_handles[row], -1);
}

QHash<int, QByteArray> HistoryViewModel::roleNames() const
{
    return {{EntryIdRole, "entryId"}, {PreviewRole, "preview"}, {TimeAgoRole, "timeAgo"}};
}
