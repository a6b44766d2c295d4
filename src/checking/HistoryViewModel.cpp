#include "checking/HistoryViewModel.h"

#include "history/ResultHistoryManager.h"

#include <QScopedValueRollback>

HistoryViewModel::HistoryViewModel(QObject *parent)
    : QIdentityProxyModel(parent)
    , m_rows(new HistoryListModel(this))
{
    m_rows->listEveryRow();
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
    m_rows->setHistoryManager(manager);
    emit historyManagerChanged();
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
    m_selectedHistory = history->dataset().at(row);
    emit selectedHistoryChanged();
    setShowResult(true);
}

void HistoryViewModel::deleteRow(int row)
{
    if (ResultHistoryManager *history = historyManager())
        history->deleteAt({row});
}
