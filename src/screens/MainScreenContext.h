#pragma once

#include "PublishedSingleton.h"

#include "checking/MainViewModel.h"
#include "history/ResultHistoryManager.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The objects the main screen works with, built once by the application (tests bring their own):
// its view model, which lives as long as the app, and the history store it shows.
class MainScreenContext : public QObject, public PublishedSingleton<MainScreenContext> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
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
