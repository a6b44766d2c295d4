#pragma once

#include "checking/MainViewModel.h"
#include "history/ResultHistoryManager.h"

#include <QObject>

// The objects the main screen works with, built once by the application (tests bring their own):
// its view model, which lives as long as the app, and the history store it shows.
class MainScreenContext : public QObject {
    Q_OBJECT
    Q_PROPERTY(MainViewModel *viewModel READ viewModel CONSTANT)
    Q_PROPERTY(ResultHistoryManager *historyManager READ historyManager CONSTANT)
public:
    MainScreenContext(MainViewModel &viewModel, ResultHistoryManager &historyManager, QObject *parent = nullptr);

    MainViewModel *viewModel() const { return &m_viewModel; }
    ResultHistoryManager *historyManager() const { return &m_historyManager; }

private:
    MainViewModel &m_viewModel;
    ResultHistoryManager &m_historyManager;
};
