#include "checking/HistoryViewModel.h"

#include "history/ResultHistoryManager.h"

#include <QScopedValueRollback>

HistoryViewModel::HistoryViewModel(QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_rows(new HistoryListModel(this))
{
    m_rows->listEveryRow();
    // Only a change of which entry a row shows can change whether it is found; the phrases that
    // age every half minute do not make the rows be filtered again.
    setFilterRole(EntryIdRole);
    setSourceModel(m_rows);
    setResultPresentation(nullptr);
    connect(this, &QAbstractItemModel::rowsInserted, this, &HistoryViewModel::followCount);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &HistoryViewModel::followCount);
    connect(this, &QAbstractItemModel::modelReset, this, &HistoryViewModel::followCount);
}

void HistoryViewModel::setHistoryManager(ResultHistoryManager *manager)
{
    if (manager == historyManager())
        return;
    if (ResultHistoryManager *previous = historyManager())
        disconnect(previous, nullptr, this, nullptr);
    m_rows->setHistoryManager(manager);
    if (manager) {
        // New or changed entries may hold the words; an old history being indexed finds more.
        connect(manager, &ResultHistoryManager::datasetChanged, this, [this] {
            if (isSearching())
                runSearch();
        });
        connect(manager, &ResultHistoryManager::indexingChanged, this, [this] {
            if (isSearching())
                runSearch();
        });
    }
    runSearch();
    emit historyManagerChanged();
}

void HistoryViewModel::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    m_search = WordSearch(WordSearch::wordsOf(text));
    runSearch();
    emit searchTextChanged();
}

void HistoryViewModel::runSearch()
{
    QSet<std::uint64_t> matches;
    ResultHistoryManager *history = historyManager();
    if (history && isSearching()) {
        for (const qsizetype position : history->search(m_searchText))
            matches.insert(history->dataset().handleAt(position));
    }
    m_matches = std::move(matches);
    invalidateFilter();
    // The rows that stayed may mark other words now.
    if (const int rows = rowCount(); rows > 0)
        emit dataChanged(index(0), index(rows - 1), {PreviewMatchesRole, ExcerptRole, ExcerptMatchesRole});
}

bool HistoryViewModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    Q_UNUSED(sourceParent);
    return !isSearching() || m_matches.contains(m_rows->handleAt(sourceRow));
}

namespace {
QVariantList rangesForQml(const QList<WordSearch::Range> &ranges)
{
    QVariantList list;
    for (const WordSearch::Range &range : ranges)
        list.append(QVariantMap{{QStringLiteral("start"), range.start}, {QStringLiteral("length"), range.length}});
    return list;
}
} // namespace

QVariant HistoryViewModel::data(const QModelIndex &index, int role) const
{
    if (role != PreviewMatchesRole && role != ExcerptRole && role != ExcerptMatchesRole)
        return QSortFilterProxyModel::data(index, role);
    if (!isSearching() || !index.isValid())
        return role == ExcerptRole ? QVariant(QString()) : QVariant(QVariantList());
    const QString preview = QSortFilterProxyModel::data(index, PreviewRole).toString();
    const QList<WordSearch::Range> inPreview = m_search.matches(preview);
    if (role == PreviewMatchesRole)
        return rangesForQml(inPreview);
    if (!inPreview.isEmpty())
        return role == ExcerptRole ? QVariant(QString()) : QVariant(QVariantList());
    // The words are further on in the corrected text, or in another of the entry's texts.
    WordSearch::Excerpt excerpt;
    if (ResultHistoryManager *history = historyManager()) {
        // The first line that holds one, of the texts in the order a search reads them.
        const QStringList lines = history->dataset().at(mapToSource(index).row()).searchText().split(u'\n');
        for (const QString &line : lines) {
            excerpt = m_search.excerptOf(line, excerptCharacters);
            if (!excerpt.text.isEmpty())
                break;
        }
    }
    return role == ExcerptRole ? QVariant(excerpt.text) : QVariant(rangesForQml(excerpt.matches));
}

QHash<int, QByteArray> HistoryViewModel::roleNames() const
{
    QHash<int, QByteArray> names = QSortFilterProxyModel::roleNames();
    names.insert(PreviewMatchesRole, "previewMatches");
    names.insert(ExcerptRole, "excerpt");
    names.insert(ExcerptMatchesRole, "excerptMatches");
    return names;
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
    if (!m_resultPresentation)
        return;
    if (!value) {
        if (m_presentedHere)
            m_resultPresentation->dismiss();
        return;
    }
    if (!hasSelectedHistory())
        return;
    const QScopedValueRollback presenting(m_presenting, true);
    setPresentedHere(true);
    m_resultPresentation->present(selectedHistoryId());
}

void HistoryViewModel::setResultPresentation(Presentation *presentation)
{
    if (!presentation)
        presentation = &m_ownResultPresentation;
    if (presentation == m_resultPresentation)
        return;
    if (m_resultPresentation)
        disconnect(m_resultPresentation, nullptr, this, nullptr);
    setPresentedHere(false);
    m_resultPresentation = presentation;
    // Taken down, or brought up on another entry by someone else: no longer this screen's.
    connect(presentation, &Presentation::isPresentedChanged, this, [this] {
        if (!m_resultPresentation->isPresented())
            setPresentedHere(false);
    });
    connect(presentation, &Presentation::payloadChanged, this, [this] {
        if (!m_presenting)
            setPresentedHere(false);
    });
    emit resultPresentationChanged();
}

void HistoryViewModel::setPresentedHere(bool presented)
{
    if (presented == m_presentedHere)
        return;
    m_presentedHere = presented;
    emit showResultChanged();
}

void HistoryViewModel::open(int row)
{
    ResultHistoryManager *history = historyManager();
    if (!history || row < 0 || row >= count())
        return;
    m_selectedHistory = history->dataset().at(entryPosition(row));
    emit selectedHistoryChanged();
    setShowResult(true);
}

void HistoryViewModel::deleteRow(int row)
{
    ResultHistoryManager *history = historyManager();
    if (history) // a row outside the list is logged as such, never taken for another entry
        history->deleteAt({row >= 0 && row < count() ? entryPosition(row) : -1});
}
