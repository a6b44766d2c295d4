#include "MainScreenContext.h"

#include <QQmlEngine>

namespace {
MainScreenContext *qmlInstance = nullptr;
}

MainScreenContext::MainScreenContext(MainViewModel &viewModel, ResultHistoryManager &historyManager, QObject *parent)
    : QObject(parent), m_viewModel(viewModel), m_historyManager(historyManager)
{
}

void MainScreenContext::setInstance(MainScreenContext *context)
{
    qmlInstance = context;
}

MainScreenContext *MainScreenContext::create(QQmlEngine *, QJSEngine *)
{
    Q_ASSERT_X(qmlInstance, "MainScreenContext", "setInstance must run before the UI loads");
    QQmlEngine::setObjectOwnership(qmlInstance, QQmlEngine::CppOwnership);
    return qmlInstance;
}
