/*
 * Keeps references to two objects it does not own; both must outlive it.
 */
#include "MainScreenContext.h"

#include <QQmlEngine>

MainScreenContext::MainScreenContext(MainViewModel &viewModel, ResultHistoryManager &historyManager, QObject *parent)
    : QObject(parent)
    , m_viewModel(viewModel)
    , m_historyManager(historyManager)
{
}
