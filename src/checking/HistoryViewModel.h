#pragma once

#include "history/ResultHistoryManager.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <QTimeZone>

#include <cstdint>
#include <functional>
#include <optional>


// The history screen's state: every entry of the history as a row (its preview on one line and
// how long ago it was made), newest first, and which entry to reopen. Rows are read only when a
// view asks for them, so a long history costs what is on screen. Follows every change of the
// history, also what another process merged in, keeping the rows that stayed.
class HistoryViewModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(ResultHistoryManager *historyManager READ historyManager WRITE setHistoryManager NOTIFY historyManagerChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool showResult READ showResult WRITE setShowResult NOTIFY showResultChanged)
    Q_PROPERTY(bool hasSelectedHistory READ hasSelectedHistory NOTIFY selectedHistoryChanged)
    Q_PROPERTY(QString selectedCorrected READ selectedCorrected NOTIFY selectedHistoryChanged)
    Q_PROPERTY(QString selectedHistoryId READ selectedHistoryId NOTIFY selectedHistoryChanged)
public:
    enum Role { EntryIdRole = Qt::UserRole + 1, PreviewRole, TimeAgoRole };
    using Clock = std::function<QDateTime()>;

    explicit HistoryViewModel(QObject *parent = nullptr);

    ResultHistoryManager *historyManager() const { return m_history; }
    void setHistoryManager(ResultHistoryManager *manager);
    int count() const { return int(m_handles.size()); }

    bool showResult() const { return m_showResult; }
    void setShowResult(bool value);
    const std::optional<ResultHistoryModel> &selectedHistory() const { return m_selectedHistory; }
    bool hasSelectedHistory() const { return m_selectedHistory.has_value(); }
    QString selectedCorrected() const { return m_selectedHistory ? m_selectedHistory->corrected : QString(); }
    QString selectedHistoryId() const { return m_selectedHistory ? m_selectedHistory->idText() : QString(); }

    // What "now", the time zone and the interface language are for the phrases; the system's by default.
    void setClock(Clock clock, const QTimeZone &zone);
    void setLanguageCode(const QString &languageCode);

    // Reopens the entry of a row: it becomes the selected history, and the result is shown.
    Q_INVOKABLE void open(int row);
    // Deletes the entry of a row from the history.
    Q_INVOKABLE void deleteRow(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void historyManagerChanged();
    void countChanged();
    void showResultChanged();
    void selectedHistoryChanged();

private:
    // Brings the rows in line with the history: rows that went are removed, new ones inserted,
    // the others kept (a view keeps its place) and refreshed.
    void follow();
    void refreshPhrases();
    // The history's position of a row: the same number, except while follow() moves rows.
    qsizetype entryIndex(int row) const;

    QPointer<ResultHistoryManager> m_history;
    QMetaObject::Connection m_connection;
    QList<std::uint64_t> m_handles; // the rows as the view knows them
    bool m_isFollowing = false;
    QHash<std::uint64_t, qsizetype> m_following; // while following: where each row's entry now is
    bool m_showResult = false;
    std::optional<ResultHistoryModel> m_selectedHistory;
    Clock m_clock;
    QTimeZone m_zone = QTimeZone::systemTimeZone();
    QString m_languageCode;
    QTimer m_phraseTimer; // "2 minutes ago" grows older while the screen is open
};
