/*
 * Forwards the selected entry of the view model in use, reading it anew on each call and keeping
 * no copy, so resultChanged only tells QML to read again.
 */
#include "SelectedResultPreview.h"

void SelectedResultPreview::setViewModel(MainViewModel *viewModel)
{
    if (viewModel == m_viewModel)
        return;
    disconnect(m_connection);
    m_viewModel = viewModel;
    if (viewModel)
        m_connection = connect(viewModel, &MainViewModel::selectedResultChanged, this, &SelectedResultPreview::resultChanged);
    emit viewModelChanged();
    emit resultChanged();
}

bool SelectedResultPreview::hasResult() const
{
    // The pointer is tested first because a QPointer turns null once the view model is destroyed.
    return m_viewModel && m_viewModel->selectedResult().has_value();
}

QString SelectedResultPreview::orjinal() const
{
    return hasResult() ? m_viewModel->selectedResult()->orjinal : QString();
}

QString SelectedResultPreview::corrected() const
{
    return hasResult() ? m_viewModel->selectedResult()->corrected : QString();
}
