#pragma once

#include "history/HistoryListModel.h"
#include "history/ResultHistoryModel.h"
#include "text/WordSearch.h"
#include "platform/Presentation.h"

#include <QSet>
#include <QSortFilterProxyModel>
#include <QPointer>

#include <optional>
#include <QtQml/qqmlregistration.h>

class ResultHistoryManager;

// The history screen's state: every entry of the history as a row (its preview on one line and
// how long ago it was made), newest first, and which entry to reopen. The rows are the history's
// list model, every row listed: what a row shows is read only when a view asks for it, so a long
// history costs what is on screen. Follows every change of the history, also what another
// process merged in, keeping the rows that stayed.
//
// With search words set, only the entries holding every word are rows (found through the
// history's full-text index as the words change), and each row says where its words are: in the
// preview, or else in an excerpt of the text that holds them.
class HistoryViewModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        ResultHistoryManager *historyManager READ historyManager WRITE setHistoryManager NOTIFY historyManagerChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool showResult READ showResult WRITE setShowResult NOTIFY showResultChanged)
    // Where a reopened entry is shown: the window's one result screen; unset, a presentation of its own.
    Q_PROPERTY(Presentation *resultPresentation READ resultPresentation WRITE setResultPresentation NOTIFY
                   resultPresentationChanged)
    Q_PROPERTY(bool hasSelectedHistory READ hasSelectedHistory NOTIFY selectedHistoryChanged)
    Q_PROPERTY(QString selectedCorrected READ selectedCorrected NOTIFY selectedHistoryChanged)
    Q_PROPERTY(QString selectedHistoryId READ selectedHistoryId NOTIFY selectedHistoryChanged)
    // What the user typed into the search field; blank lists every entry.
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY searchTextChanged)
public:
    enum Role {
        EntryIdRole = HistoryListModel::EntryIdRole,
        PreviewRole = HistoryListModel::PreviewRole,
        TimeAgoRole = HistoryListModel::TimeAgoRole,
        // Where the searched words are in the preview: a list of {start, length}.
        PreviewMatchesRole = Qt::UserRole + 100,
        // When the preview holds none of them: the piece of the entry's text around the first
        // one (empty otherwise), and where they are in it.
        ExcerptRole,
        ExcerptMatchesRole,
    };
    // About two lines of a row.
    static constexpr qsizetype excerptCharacters = 120;
    using Clock = HistoryListModel::Clock;

    explicit HistoryViewModel(QObject *parent = nullptr);

    ResultHistoryManager *historyManager() const { return m_rows->historyManager(); }
    void setHistoryManager(ResultHistoryManager *manager);
    int count() const { return rowCount(); }

    // The result screen is up on the entry this screen reopened.
    bool showResult() const { return m_presentedHere; }
    // True presents the selected entry (nothing without one); false takes down what this screen put up.
    void setShowResult(bool value);
    Presentation *resultPresentation() const { return m_resultPresentation; }
    void setResultPresentation(Presentation *presentation);
    const std::optional<ResultHistoryModel> &selectedHistory() const { return m_selectedHistory; }
    bool hasSelectedHistory() const { return m_selectedHistory.has_value(); }
    QString selectedCorrected() const { return m_selectedHistory ? m_selectedHistory->corrected : QString(); }
    QString selectedHistoryId() const { return m_selectedHistory ? m_selectedHistory->idText() : QString(); }

    // What "now", the time zone and the interface language are for the phrases; the system's by default.
    void setClock(Clock clock, const QTimeZone &zone) { m_rows->setClock(std::move(clock), zone); }
    void setLanguageCode(const QString &languageCode) { m_rows->setLanguageCode(languageCode); }

    // Reopens the entry of a row: it becomes the selected history, and the result is shown.
    Q_INVOKABLE void open(int row);
    // Deletes the entry of a row from the history.
    Q_INVOKABLE void deleteRow(int row);

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    // Anything but blanks typed: only the entries holding the words are rows (none for text
    // without words).
    bool isSearching() const { return !m_searchText.trimmed().isEmpty(); }

    // A row's index, as a list model names it.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override
    {
        return QSortFilterProxyModel::index(row, column, parent);
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

signals:
    void historyManagerChanged();
    void countChanged();
    void showResultChanged();
    void resultPresentationChanged();
    void selectedHistoryChanged();
    void searchTextChanged();

private:
    void followCount();
    // Asks the history again which entries hold the words, and shows those.
    void runSearch();
    // The dataset position of a row.
    qsizetype entryPosition(int row) const { return mapToSource(index(row)).row(); }
    void setPresentedHere(bool presented);

    HistoryListModel *m_rows; // a child: it goes after every connection to it is gone
    int m_count = 0;
    Presentation m_ownResultPresentation;
    QPointer<Presentation> m_resultPresentation; // set in the constructor
    bool m_presentedHere = false;
    bool m_presenting = false;
    std::optional<ResultHistoryModel> m_selectedHistory;
    QString m_searchText;
    WordSearch m_search{{}};
    QSet<std::uint64_t> m_matches; // handles of the entries found
};
